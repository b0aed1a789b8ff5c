#pragma once

#include "data/SearchText.h"

#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

// The scoring rules, written once over any way of matching a key (see GeneralMatch), so
// that the plain score and the prepared index cannot drift apart.
namespace quorvel::search {

inline constexpr qint64 kTriggerEquals = 10000;
inline constexpr qint64 kTriggerPrefix = 1000;
inline constexpr qint64 kTriggerWordPrefix = 500;
inline constexpr qint64 kTriggerContains = 100;
inline constexpr qint64 kKeywordEquals = 800;
inline constexpr qint64 kKeywordPrefix = 400;
inline constexpr qint64 kKeywordContains = 50;
// An emoji whose name starts with the query: below an exact chosen keyword, above every hit on
// a broader keyword, which is held below this; with an exact chosen keyword as well, ahead of
// the emoji that have only that.
inline constexpr qint64 kNameStarts = 700;
inline constexpr qint64 kBroadKeywordMost = kNameStarts - 1;

// Shorter names first, always within the name's own band: 0 to 99.
inline qint64 nameTerm(qint64 nameLength)
{
    return std::clamp<qint64>(100 - nameLength, 0, kKeywordEquals - kNameStarts - 1);
}

// The score of an emoji whose name starts with the query, from what its rules gave.
inline qint64 withName(qint64 ruleScore, bool byKeyword, qint64 nameLength)
{
    if (byKeyword && ruleScore == kKeywordEquals)
        return kKeywordEquals + nameTerm(nameLength);
    return std::max(ruleScore, kNameStarts + nameTerm(nameLength));
}

// A keyword's score once it is known whether the emoji's tags hold it.
inline qint64 keywordHit(qint64 score, bool chosen)
{
    return chosen ? score : std::min(score, kBroadKeywordMost);
}

// The first trigger rule that holds: equal, prefix, a word's prefix, containment.
template <typename Match> std::optional<qint64> triggerRule(const Match& m)
{
    if (m.equals())
        return kTriggerEquals;
    if (m.startsWith())
        return kTriggerPrefix + (100 - m.length());
    if (m.wordStartsWith())
        return kTriggerWordPrefix + (100 - m.length());
    if (m.contains())
        return kTriggerContains + (100 - m.length());
    return std::nullopt;
}

// The first keyword test that holds: equal, prefix, containment.
template <typename Match> std::optional<qint64> keywordRule(const Match& m)
{
    if (m.equals())
        return kKeywordEquals;
    if (m.startsWith())
        return kKeywordPrefix + (100 - m.length());
    if (m.contains())
        return kKeywordContains + (100 - m.length());
    return std::nullopt;
}

// A folded text of any kind against a folded query, on whole characters.
struct GeneralMatch {
    const FoldedText& key;
    const std::vector<FoldedText>* words; // a trigger's words; none for a keyword
    QStringView query;

    bool equals() const { return key.equals(query); }
    bool startsWith() const { return key.startsWith(query); }
    bool wordStartsWith() const
    {
        return std::any_of(words->begin(), words->end(), [this](const FoldedText& w) { return w.startsWith(query); });
    }
    bool contains() const { return key.contains(query); }
    qint64 length() const { return key.length(); }
};

} // namespace quorvel::search
