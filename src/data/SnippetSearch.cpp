#include "SnippetSearch.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quorvel {

namespace {
using search::FoldedText;

constexpr qint64 kTriggerEquals = 10000;
constexpr qint64 kTriggerPrefix = 1000;
constexpr qint64 kTriggerWordPrefix = 500;
constexpr qint64 kTriggerContains = 100;
constexpr qint64 kKeywordEquals = 800;
constexpr qint64 kKeywordPrefix = 400;
constexpr qint64 kKeywordContains = 50;
constexpr qint64 kBonusPerUse = 50;
constexpr qint64 kBonusUses = 10;

// The rule tables, over either way of matching a key (see the two Match types below).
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

// A folded text of any kind, matched on whole characters.
struct GeneralMatch {
    const FoldedText& key;
    const std::vector<FoldedText>* words;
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

// ASCII key and query: every position is a character boundary, so bytes compare directly.
struct AsciiMatch {
    const char* key;
    size_t size;
    const char* query;
    size_t querySize;
    bool queryHasUnderscore;

    bool equals() const { return size == querySize && std::memcmp(key, query, size) == 0; }
    bool startsWith() const { return startsAt(key); }
    bool wordStartsWith() const
    {
        // A word cannot hold "_", and a word at the start begins the key itself.
        if (queryHasUnderscore)
            return false;
        if (size > 0 && key[0] != '_' && startsWith())
            return true;
        const char* end = key + size;
        for (auto* p = static_cast<const char*>(std::memchr(key, '_', size)); p;
             p = static_cast<const char*>(std::memchr(p + 1, '_', static_cast<size_t>(end - p - 1)))) {
            if (startsAt(p + 1))
                return true;
        }
        return false;
    }
    bool contains() const { return querySize <= size && memmem(key, size, query, querySize) != nullptr; }
    qint64 length() const { return static_cast<qint64>(size); }

    bool startsAt(const char* at) const
    {
        return static_cast<size_t>(key + size - at) >= querySize && std::memcmp(at, query, querySize) == 0;
    }
};
} // namespace

qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords)
{
    if (query.isEmpty())
        return 0;
    const QString q = search::fold(query);
    const FoldedText t(trigger);
    const std::vector<FoldedText> words = search::triggerWords(t);
    if (const auto score = triggerRule(GeneralMatch { t, &words, q }))
        return *score;
    for (const QString& keyword : keywords) {
        const FoldedText k(keyword);
        if (const auto score = keywordRule(GeneralMatch { k, nullptr, q }))
            return *score;
    }
    return 0;
}

qint64 SearchIndex::usageBonus(qint64 count)
{
    return count >= 1 ? kBonusPerUse * std::min(count, kBonusUses) : 0;
}

void SearchIndex::rebuild(const QList<Snippet>& snippets)
{
    m_snippets = snippets;
    m_entries.clear();
    m_keywords.clear();
    m_general.clear();
    m_arena.clear();
    m_entries.reserve(static_cast<size_t>(snippets.size()));
    for (const Snippet& snippet : snippets) {
        Entry entry;
        entry.trigger = addKey(snippet.trigger, true);
        entry.mask = entry.trigger.mask;
        entry.firstKeyword = static_cast<qsizetype>(m_keywords.size());
        entry.keywordCount = snippet.keywords.size();
        for (const QString& keyword : snippet.keywords) {
            m_keywords.push_back(addKey(keyword, false));
            entry.mask |= m_keywords.back().mask;
        }
        m_entries.push_back(entry);
    }
}

SearchIndex::Key SearchIndex::addKey(const QString& text, bool withWords)
{
    FoldedText folded(text);
    Key key;
    key.mask = folded.mask();
    if (folded.isSimple()) {
        key.offset = static_cast<qsizetype>(m_arena.size());
        key.size = folded.folded().size();
        m_arena += folded.folded().toStdString();
        return key;
    }
    key.general = static_cast<qsizetype>(m_general.size());
    std::vector<FoldedText> words = withWords ? search::triggerWords(folded) : std::vector<FoldedText> {};
    m_general.push_back(GeneralKey { std::move(folded), std::move(words) });
    return key;
}

void SearchIndex::updateUsageBonuses(const QHash<QString, qint64>& usageCounts)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].bonus = usageBonus(usageCounts.value(m_snippets[static_cast<qsizetype>(i)].trigger, 0));
}

SearchIndex::Query SearchIndex::prepare(const QString& query)
{
    Query prepared;
    prepared.folded = search::fold(query);
    prepared.isAscii = search::isAscii(prepared.folded);
    if (prepared.isAscii)
        prepared.ascii = prepared.folded.toStdString();
    prepared.hasUnderscore = prepared.folded.contains(u'_');
    prepared.mask = search::characterMask(prepared.folded);
    return prepared;
}

template <typename Rule> bool SearchIndex::keyScore(const Key& key, const Query& query, Rule rule, qint64& score) const
{
    if ((key.mask & query.mask) != query.mask)
        return false;
    std::optional<qint64> result;
    if (key.general < 0) {
        // An ASCII key cannot hold a query with other characters.
        if (!query.isAscii)
            return false;
        result = rule(AsciiMatch { m_arena.data() + key.offset, static_cast<size_t>(key.size), query.ascii.data(),
            query.ascii.size(), query.hasUnderscore });
    } else {
        const GeneralKey& general = m_general[static_cast<size_t>(key.general)];
        result = rule(GeneralMatch { general.text, &general.words, query.folded });
    }
    if (result)
        score = *result;
    return result.has_value();
}

qint64 SearchIndex::score(const Entry& entry, const Query& query) const
{
    if ((entry.mask & query.mask) != query.mask)
        return 0;
    qint64 result = 0;
    if (keyScore(
            entry.trigger, query, [](const auto& m) { return triggerRule(m); }, result))
        return result;
    const auto first = m_keywords.begin() + entry.firstKeyword;
    for (auto key = first; key != first + entry.keywordCount; ++key) {
        if (keyScore(
                *key, query, [](const auto& m) { return keywordRule(m); }, result))
            return result;
    }
    return 0;
}

QList<Snippet> SearchIndex::search(const QString& query, qsizetype limit)
{
    if (query.isEmpty() || limit <= 0)
        return {};
    const Query prepared = prepare(query);
    m_ranked.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const qint64 points = score(m_entries[i], prepared);
        if (points >= 1)
            m_ranked.push_back({ points + m_entries[i].bonus, static_cast<qsizetype>(i) });
    }
    // The candidate index breaks ties, which makes this partial sort as stable as a full one.
    const auto kept = m_ranked.begin() + std::min<qsizetype>(limit, static_cast<qsizetype>(m_ranked.size()));
    std::partial_sort(m_ranked.begin(), kept, m_ranked.end(),
        [](const Ranked& a, const Ranked& b) { return a.total != b.total ? a.total > b.total : a.index < b.index; });
    QList<Snippet> results;
    results.reserve(kept - m_ranked.begin());
    for (auto it = m_ranked.begin(); it != kept; ++it)
        results.append(m_snippets[it->index]);
    return results;
}

} // namespace quorvel
