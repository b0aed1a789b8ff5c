#include "SearchIndex.h"

#include "data/SearchRules.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

namespace {
using search::FoldedText;
using search::GeneralMatch;

constexpr qint64 kBonusPerUse = 50;
constexpr qint64 kBonusUses = 10;
constexpr char kSeparator = '\0';

// Keys are short: a plain loop beats a library call until the text gets longer than this.
constexpr size_t kShortText = 32;

bool sameBytes(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// The first occurrence of query in text at or after from, or -1.
qsizetype find(const char* text, size_t size, const std::string& query, size_t from)
{
    const size_t n = query.size();
    if (n > size || from > size - n)
        return -1;
    const size_t lastStart = size - n;
    const char first = query[0];
    const char* const rest = query.data() + 1;
    if (lastStart < kShortText) {
        for (size_t i = from; i <= lastStart; ++i) {
            if (text[i] == first && sameBytes(text + i + 1, rest, n - 1))
                return static_cast<qsizetype>(i);
        }
        return -1;
    }
    const char* const last = text + lastStart;
    for (const char* p = text + from; p <= last; ++p) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(last - p) + 1));
        if (!p)
            return -1;
        if (sameBytes(p + 1, rest, n - 1))
            return p - text;
    }
    return -1;
}

// The trigger rules for ASCII, where every position is a character boundary. Every rule
// implies that the query occurs, so one search decides most keys.
std::optional<qint64> asciiTriggerScore(const char* key, size_t size, const std::string& query, bool hasUnderscore)
{
    const qsizetype at = find(key, size, query, 0);
    if (at < 0)
        return std::nullopt;
    const qint64 lengthTerm = 100 - static_cast<qint64>(size);
    if (at == 0)
        return size == query.size() ? search::kTriggerEquals : search::kTriggerPrefix + lengthTerm;
    // A word begins after "_"; a query holding "_" cannot lie inside one.
    for (qsizetype p = hasUnderscore ? -1 : at; p > 0; p = find(key, size, query, static_cast<size_t>(p) + 1)) {
        if (key[p - 1] == '_')
            return search::kTriggerWordPrefix + lengthTerm;
    }
    return search::kTriggerContains + lengthTerm;
}

qint64 asciiKeywordScore(qsizetype at, size_t size, size_t querySize)
{
    if (at == 0)
        return size == querySize ? search::kKeywordEquals : search::kKeywordPrefix + (100 - static_cast<qint64>(size));
    return search::kKeywordContains + (100 - static_cast<qint64>(size));
}

bool packable(const QString& keyword)
{
    return search::isAscii(keyword) && !keyword.contains(QLatin1String("\r\n")) && !keyword.contains(QChar(kSeparator));
}
} // namespace

qint64 SearchIndex::usageBonus(qint64 count)
{
    return count >= 1 ? kBonusPerUse * std::min(count, kBonusUses) : 0;
}

void SearchIndex::rebuild(const QList<Snippet>& snippets)
{
    m_snippets = snippets;
    m_entries.clear();
    m_filters.clear();
    m_keywords.clear();
    m_general.clear();
    m_arena.clear();
    m_entries.reserve(static_cast<size_t>(snippets.size()));
    m_filters.reserve(static_cast<size_t>(snippets.size()));
    for (const Snippet& snippet : snippets) {
        Entry entry;
        Filter filter;
        entry.trigger = addKey(snippet.trigger, true, filter, entry);
        addKeywords(snippet.keywords, entry, filter);
        m_entries.push_back(entry);
        m_filters.push_back(filter);
    }
}

void SearchIndex::addKeywords(const QStringList& keywords, Entry& entry, Filter& filter)
{
    entry.firstKeyword = static_cast<uint32_t>(m_keywords.size());
    entry.keywordCount = static_cast<uint32_t>(keywords.size());
    entry.packed = std::all_of(keywords.begin(), keywords.end(), packable);
    entry.packedOffset = static_cast<uint32_t>(m_arena.size());
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (entry.packed && i > 0)
            m_arena += kSeparator;
        m_keywords.push_back(addKey(keywords[i], false, filter, entry));
    }
    entry.packedSize = static_cast<uint32_t>(m_arena.size()) - entry.packedOffset;
}

SearchIndex::Key SearchIndex::addKey(const QString& text, bool isTrigger, Filter& filter, Entry& entry)
{
    FoldedText folded(text);
    Key key;
    key.mask = folded.mask();
    filter.mask |= key.mask;
    filter.pairs.add(folded.view());
    if (!isTrigger && !folded.view().isEmpty()) {
        entry.keywordStarts |= search::characterBit(folded.view().front());
        const bool first = entry.shortestKeyword == 0;
        entry.shortestKeyword = first ? folded.length() : std::min(entry.shortestKeyword, folded.length());
    }
    if (folded.isSimple()) {
        key.offset = static_cast<uint32_t>(m_arena.size());
        key.size = static_cast<uint32_t>(folded.folded().size());
        for (const QChar c : folded.view())
            m_arena += static_cast<char>(c.unicode());
        return key;
    }
    key.general = static_cast<int32_t>(m_general.size());
    std::vector<FoldedText> words = isTrigger ? search::triggerWords(folded) : std::vector<FoldedText> {};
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
    prepared.hasNul = prepared.folded.contains(QChar(kSeparator));
    prepared.mask = search::characterMask(prepared.folded);
    prepared.firstBit = search::characterBit(prepared.folded.front());
    prepared.pairs.add(prepared.folded);
    return prepared;
}

std::optional<qint64> SearchIndex::triggerScore(const Key& key, const Query& query) const
{
    if ((key.mask & query.mask) != query.mask)
        return std::nullopt;
    if (key.general >= 0) {
        const GeneralKey& general = m_general[static_cast<size_t>(key.general)];
        return search::triggerRule(GeneralMatch { general.text, &general.words, query.folded });
    }
    if (!query.isAscii) // an ASCII key cannot hold other characters
        return std::nullopt;
    return asciiTriggerScore(m_arena.data() + key.offset, key.size, query.ascii, query.hasUnderscore);
}

std::optional<qint64> SearchIndex::keywordScore(const Key& key, const Query& query) const
{
    if ((key.mask & query.mask) != query.mask)
        return std::nullopt;
    if (key.general >= 0) {
        const GeneralKey& general = m_general[static_cast<size_t>(key.general)];
        return search::keywordRule(GeneralMatch { general.text, nullptr, query.folded });
    }
    if (!query.isAscii)
        return std::nullopt;
    const qsizetype at = find(m_arena.data() + key.offset, key.size, query.ascii, 0);
    if (at < 0)
        return std::nullopt;
    return asciiKeywordScore(at, key.size, query.ascii.size());
}

// The first occurrence in the packed keywords lies in the first keyword that holds the
// query, which is the one that decides.
std::optional<qint64> SearchIndex::packedKeywordScore(const Entry& entry, const Query& query) const
{
    const qsizetype at = find(m_arena.data() + entry.packedOffset, entry.packedSize, query.ascii, 0);
    if (at < 0)
        return std::nullopt;
    const uint32_t position = entry.packedOffset + static_cast<uint32_t>(at);
    const auto first = m_keywords.begin() + entry.firstKeyword;
    const auto key = std::find_if(first, first + entry.keywordCount,
        [position](const Key& k) { return position >= k.offset && position < k.offset + k.size; });
    return asciiKeywordScore(position - key->offset, key->size, query.ascii.size());
}

qint64 SearchIndex::keywordBound(const Entry& entry, const Query& query)
{
    if (entry.shortestKeyword == 0)
        return 0; // no keyword holds anything
    if (entry.keywordStarts & query.firstBit)
        return search::kKeywordEquals;
    return search::kKeywordContains + (100 - entry.shortestKeyword);
}

qint64 SearchIndex::score(const Entry& entry, const Query& query, qint64 floor) const
{
    if (const std::optional<qint64> byTrigger = triggerScore(entry.trigger, query))
        return *byTrigger;
    if (keywordBound(entry, query) < floor)
        return 0;
    if (entry.packed && query.isAscii && !query.hasNul)
        return packedKeywordScore(entry, query).value_or(0);
    const auto first = m_keywords.begin() + entry.firstKeyword;
    for (auto key = first; key != first + entry.keywordCount; ++key) {
        if (const std::optional<qint64> byKeyword = keywordScore(*key, query))
            return *byKeyword;
    }
    return 0;
}

QList<Snippet> SearchIndex::search(const QString& query, qsizetype limit)
{
    if (query.isEmpty() || limit <= 0)
        return {};
    const Query prepared = prepare(query);
    const auto limitSize = static_cast<size_t>(limit);
    // Higher totals first; at equal totals the earlier candidate, as a stable sort has it.
    const auto better
        = [](const Ranked& a, const Ranked& b) { return a.total != b.total ? a.total > b.total : a.index < b.index; };
    m_best.clear();
    const size_t count = m_entries.size();
    const Filter* const filters = m_filters.data();
    const Filter probe { prepared.mask, prepared.pairs }; // a local copy the loop can keep in registers
    for (size_t i = 0; i < count; ++i) {
        if (!filters[i].admits(probe))
            continue;
        const Entry& entry = m_entries[i];
        // A later candidate must beat the worst kept one outright to take its place.
        const bool full = m_best.size() == limitSize;
        const qint64 floor = full ? std::max<qint64>(1, m_best.front().total - entry.bonus + 1) : 1;
        const qint64 points = score(entry, prepared, floor);
        if (points < floor)
            continue;
        if (full) {
            std::pop_heap(m_best.begin(), m_best.end(), better);
            m_best.pop_back();
        }
        m_best.push_back({ points + entry.bonus, static_cast<qsizetype>(i) });
        std::push_heap(m_best.begin(), m_best.end(), better);
    }
    std::sort_heap(m_best.begin(), m_best.end(), better);
    QList<Snippet> results;
    results.reserve(static_cast<qsizetype>(m_best.size()));
    for (const Ranked& ranked : m_best)
        results.append(m_snippets[ranked.index]);
    return results;
}

} // namespace quorvel
