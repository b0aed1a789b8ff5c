#include "SnippetSearch.h"

#include "data/SearchIndex.h"
#include "data/SearchRules.h"
#include "data/SnippetListReader.h"

#include <QByteArray>

#include <algorithm>
#include <string>
#include <string_view>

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

// The best limit candidates so far, offered in candidate order: a higher total first, at
// equal totals the earlier one, as a stable sort by total has them.
class BestMatches final {
public:
    explicit BestMatches(qsizetype limit)
        : m_limit(static_cast<size_t>(std::max<qsizetype>(limit, 0)))
    {
    }
    // A later candidate takes a place only with more than the worst kept.
    bool wouldKeep(qint64 total) const
    {
        return m_kept.size() < m_limit || (m_limit > 0 && total > m_kept.front().total);
    }
    void keep(qint64 total, Snippet snippet)
    {
        if (m_kept.size() == m_limit) {
            std::pop_heap(m_kept.begin(), m_kept.end(), better);
            m_kept.pop_back();
        }
        m_kept.push_back({ total, m_offered++, std::move(snippet) });
        std::push_heap(m_kept.begin(), m_kept.end(), better);
    }
    std::vector<SearchIndex::Match> sorted()
    {
        std::sort_heap(m_kept.begin(), m_kept.end(), better);
        std::vector<SearchIndex::Match> matches;
        matches.reserve(m_kept.size());
        for (Kept& kept : m_kept)
            matches.push_back({ kept.total, std::move(kept.snippet) });
        return matches;
    }

private:
    struct Kept {
        qint64 total;
        size_t order;
        Snippet snippet;
    };
    // The worst kept is on top of the heap.
    static bool better(const Kept& a, const Kept& b) { return a.total != b.total ? a.total > b.total : a.order < b.order; }

    size_t m_limit;
    size_t m_offered = 0;
    std::vector<Kept> m_kept;
};

// A folded ASCII query in a folded ASCII key, where every position is a character boundary.
struct AsciiMatch {
    std::string_view key;
    std::string_view query;
    bool queryHasUnderscore;
    size_t at = key.find(query); // the first occurrence: every rule needs one

    bool equals() const { return at == 0 && key.size() == query.size(); }
    bool startsWith() const { return at == 0; }
    // A word begins after "_"; a query holding "_" cannot lie inside one.
    bool wordStartsWith() const
    {
        for (size_t p = queryHasUnderscore ? std::string_view::npos : at; p != std::string_view::npos;
             p = key.find(query, p + 1)) {
            if (p == 0 || key[p - 1] == '_')
                return true;
        }
        return false;
    }
    bool contains() const { return at != std::string_view::npos; }
    qint64 length() const { return static_cast<qint64>(key.size()); }
};

// Scores a user snippet as the list holds it, by the rules of foldedScore: a key of ASCII
// without escapes is folded and matched as bytes, any other decoded and folded as a string.
class RawScorer final {
public:
    explicit RawScorer(const QString& folded)
        : m_q(folded)
        , m_ascii(search::isAscii(folded) ? folded.toStdString() : std::string())
        , m_qIsAscii(search::isAscii(folded))
        , m_qHasUnderscore(folded.contains(u'_'))
    {
    }

    qint64 score(const formats::RawSnippet& snippet)
    {
        if (const std::optional<qint64> score = triggerScore(snippet.trigger))
            return *score;
        for (const formats::RawText& keyword : snippet.keywords) {
            if (const std::optional<qint64> score = keywordScore(keyword))
                return *score; // a user snippet's keywords all count fully
        }
        return 0;
    }

private:
    // Folds the key into m_key when it is ASCII without escapes.
    bool foldedAscii(const formats::RawText& key)
    {
        if (key.escaped)
            return false;
        m_key.resize(static_cast<size_t>(key.bytes.size()));
        for (size_t i = 0; i < m_key.size(); ++i) {
            const char c = key.bytes[static_cast<qsizetype>(i)];
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
            m_key[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c == ' ' ? '_' : c;
        }
        return true;
    }
    std::optional<qint64> triggerScore(const formats::RawText& trigger)
    {
        if (foldedAscii(trigger)) // an ASCII key cannot hold other characters
            return m_qIsAscii ? search::triggerRule(AsciiMatch { m_key, m_ascii, m_qHasUnderscore }) : std::nullopt;
        const FoldedText t(trigger.text());
        const std::vector<FoldedText> words = search::triggerWords(t);
        return search::triggerRule(GeneralMatch { t, &words, m_q });
    }
    std::optional<qint64> keywordScore(const formats::RawText& keyword)
    {
        if (foldedAscii(keyword))
            return m_qIsAscii ? search::keywordRule(AsciiMatch { m_key, m_ascii, m_qHasUnderscore }) : std::nullopt;
        const FoldedText k(keyword.text());
        return search::keywordRule(GeneralMatch { k, nullptr, m_q });
    }

    QString m_q;
    std::string m_ascii;
    bool m_qIsAscii;
    bool m_qHasUnderscore;
    std::string m_key; // reused
};

// The usage bonus of a trigger as the list holds it: one without escapes is looked up by its
// bytes, so that no string is made for it.
class RawBonus final {
public:
    explicit RawBonus(const QHash<QString, qint64>& usageCounts)
        : m_counts(usageCounts)
    {
        for (auto it = usageCounts.cbegin(); it != usageCounts.cend(); ++it) {
            // A trigger read from the list is valid text: a count under anything else is no one's.
            if (QStringView(it.key()).isValidUtf16())
                m_byBytes.insert(it.key().toUtf8(), it.value());
        }
    }
    qint64 of(const formats::RawText& trigger) const
    {
        if (m_counts.isEmpty())
            return 0;
        const qint64 count = trigger.escaped
            ? m_counts.value(trigger.text(), 0)
            : m_byBytes.value(QByteArray::fromRawData(trigger.bytes.data(), trigger.bytes.size()), 0);
        return SearchIndex::usageBonus(count);
    }

private:
    const QHash<QString, qint64>& m_counts;
    QHash<QByteArray, qint64> m_byBytes;
};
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

std::vector<SearchIndex::Match> scanMatches(std::span<const QList<Snippet>* const> candidates, const QString& query,
    qsizetype limit, const QHash<QString, qint64>& usageCounts)
{
    if (query.isEmpty() || limit <= 0)
        return {};
    const QString q = search::fold(query);
    const bool filtered = search::isAscii(q);
    BestMatches best(limit);
    for (const QList<Snippet>* list : candidates) {
        for (const Snippet& candidate : *list) {
            if (filtered && !mayMatch(candidate, q))
                continue;
            const qint64 score = foldedScore(q, candidate);
            if (score < 1)
                continue;
            const qint64 total = score + SearchIndex::usageBonus(usageCounts.value(candidate.trigger, 0));
            if (best.wouldKeep(total))
                best.keep(total, candidate);
        }
    }
    return best.sorted();
}

QList<Snippet> scanSearch(std::span<const QList<Snippet>* const> candidates, const QString& query, qsizetype limit,
    const QHash<QString, qint64>& usageCounts)
{
    return SearchIndex::merged(scanMatches(candidates, query, limit, usageCounts), {}, limit);
}

std::optional<ListMatches> searchSnippetList(
    QByteArrayView json, const QString& query, qsizetype limit, const QHash<QString, qint64>& usageCounts)
{
    const bool searching = !query.isEmpty() && limit > 0;
    RawScorer scorer(searching ? search::fold(query) : QString());
    const RawBonus bonus(usageCounts);
    BestMatches best(limit);
    ListMatches found;
    const bool plain = formats::visitSnippetList(json, [&](const formats::RawSnippet& snippet) {
        ++found.count;
        const qint64 score = searching ? scorer.score(snippet) : 0;
        if (score < 1)
            return;
        const qint64 total = score + bonus.of(snippet.trigger);
        if (best.wouldKeep(total))
            best.keep(total, snippet.snippet());
    });
    if (!plain)
        return std::nullopt;
    found.matches = best.sorted();
    return found;
}

} // namespace quorvel
