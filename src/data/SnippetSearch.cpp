#include "SnippetSearch.h"

#include "data/SearchIndex.h"
#include "data/SearchRules.h"

#include <algorithm>

namespace quorvel {

namespace {
using search::FoldedText;
using search::GeneralMatch;

// The trigger's rule, else the first matching keyword's, held down when it is a broad one.
qint64 ruleScore(const QString& q, const QString& trigger, const QStringList& keywords, qsizetype tagCount,
    bool* byKeyword = nullptr)
{
    const FoldedText t(trigger);
    const std::vector<FoldedText> words = search::triggerWords(t);
    if (const auto score = search::triggerRule(GeneralMatch { t, &words, q }))
        return *score;
    if (byKeyword)
        *byKeyword = true;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        const FoldedText k(keywords[i]);
        if (const auto score = search::keywordRule(GeneralMatch { k, nullptr, q }))
            return search::keywordHit(*score, tagCount < 0 || i < tagCount);
    }
    return 0;
}

qint64 foldedScore(const QString& q, const Snippet& snippet)
{
    bool byKeyword = false;
    const qint64 score = ruleScore(q, snippet.trigger, snippet.keywords, snippet.tagCount, &byKeyword);
    if (snippet.tagCount < 0)
        return score;
    const FoldedText name(snippet.name);
    return name.startsWith(q) ? search::withName(score, byKeyword, name.length()) : score;
}

// Whether an ASCII key could hold the folded ASCII query, without folding it: every rule
// needs the key to contain the query. A key with other characters may hold it.
bool mayHold(QStringView key, QStringView q)
{
    const auto folded = [](QChar c) {
        if (c >= u'A' && c <= u'Z')
            return QChar(c.unicode() + (u'a' - u'A'));
        return c == u' ' ? QChar(u'_') : c;
    };
    for (const QChar c : key) {
        if (c.unicode() >= 0x80)
            return true;
    }
    for (qsizetype at = 0; at + q.size() <= key.size(); ++at) {
        qsizetype i = 0;
        while (i < q.size() && folded(key[at + i]) == q[i])
            ++i;
        if (i == q.size())
            return true;
    }
    return false;
}

bool mayMatch(const Snippet& snippet, QStringView q)
{
    if (mayHold(snippet.trigger, q) || (snippet.tagCount >= 0 && mayHold(snippet.name, q)))
        return true;
    return std::any_of(
        snippet.keywords.cbegin(), snippet.keywords.cend(), [q](const QString& k) { return mayHold(k, q); });
}
} // namespace

qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords)
{
    if (query.isEmpty())
        return 0;
    return ruleScore(search::fold(query), trigger, keywords, -1);
}

qint64 matchScore(const QString& query, const Snippet& snippet)
{
    if (query.isEmpty())
        return 0;
    return foldedScore(search::fold(query), snippet);
}

QList<Snippet> scanSearch(std::span<const QList<Snippet>* const> candidates, const QString& query, qsizetype limit,
    const QHash<QString, qint64>& usageCounts)
{
    if (query.isEmpty() || limit <= 0)
        return {};
    const QString q = search::fold(query);
    const bool filtered = search::isAscii(q);
    std::vector<std::pair<qint64, const Snippet*>> kept; // total, candidate, in candidate order
    for (const QList<Snippet>* list : candidates) {
        for (const Snippet& candidate : *list) {
            if (filtered && !mayMatch(candidate, q))
                continue;
            const qint64 score = foldedScore(q, candidate);
            if (score >= 1)
                kept.emplace_back(score + SearchIndex::usageBonus(usageCounts.value(candidate.trigger, 0)), &candidate);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Snippet> results;
    for (size_t i = 0; i < kept.size() && results.size() < limit; ++i)
        results.append(*kept[i].second);
    return results;
}

} // namespace quorvel
