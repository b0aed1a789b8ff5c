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

// Entries scored per build step: a step stays a small fraction of a keystroke's budget.
constexpr size_t kEntriesPerStep = 512;

// Matches kept per short query: the results and the entries with a bonus passed over on the
// way fit many times over, and a walk that runs past them scans.
constexpr size_t kKeptMatches = 64;

// Keys of two ASCII units lie above every key of one unit.
constexpr uint32_t kPairKeys = 0x10000;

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
    clear();
    m_snippets = snippets;
    build(snippets);
}

void SearchIndex::rebuild(const SnippetColumns& snippets)
{
    clear();
    m_snippets = snippets;
    build(snippets);
}

void SearchIndex::clear()
{
    m_entries.clear();
    m_masks.clear();
    m_pairs.clear();
    m_keywords.clear();
    m_names.clear();
    m_general.clear();
    m_arena.clear();
    m_shortMatches.clear();
    m_characterCounts.clear();
    m_pendingKeys.clear();
    m_heldCharacters.clear();
    m_unitHolders.clear();
    m_nextPending = 0;
    m_nextEntry = 0;
    m_partial = {};
    m_bonused.clear();
    m_pairPostings.clear();
}

template <typename List> void SearchIndex::build(const List& snippets)
{
    m_entries.reserve(static_cast<size_t>(snippets.size()));
    m_masks.reserve(static_cast<size_t>(snippets.size()));
    m_pairs.reserve(static_cast<size_t>(snippets.size()));
    // Sized once: grown step by step, a big collection's would be up to twice their size.
    size_t keywords = 0;
    size_t units = 0;
    for (const Snippet& snippet : snippets) {
        keywords += static_cast<size_t>(snippet.keywords.size());
        units += static_cast<size_t>(snippet.trigger.size() + snippet.keywords.size());
        for (const QString& keyword : snippet.keywords)
            units += static_cast<size_t>(keyword.size());
        if (snippet.tagCount >= 0)
            units += static_cast<size_t>(snippet.name.size());
    }
    m_keywords.reserve(keywords);
    m_arena.reserve(units);
    for (const Snippet& snippet : snippets) {
        Entry entry;
        Filter filter;
        entry.trigger = addKey(snippet.trigger, KeyKind::Trigger, filter, entry);
        addKeywords(snippet.keywords, entry, filter);
        if (snippet.tagCount >= 0) {
            entry.broadFrom = static_cast<uint32_t>(snippet.tagCount);
            entry.hasName = true;
            entry.name = static_cast<uint32_t>(m_names.size());
            m_names.push_back(addKey(snippet.name, KeyKind::Name, filter, entry));
        }
        m_entries.push_back(entry);
        m_masks.push_back(filter.mask);
        m_pairs.push_back(filter.pairs);
    }
    m_pairPostings.finish();
    orderPendingCharacters();
    orderPendingPairs();
}

Snippet SearchIndex::snippetAt(qsizetype index) const
{
    return std::visit([index](const auto& snippets) { return Snippet(snippets.at(index)); }, m_snippets);
}

void SearchIndex::collectCharacters(QStringView folded)
{
    const auto entry = static_cast<uint32_t>(m_entries.size());
    for (const QChar c : folded) {
        if (c.unicode() < m_asciiCounts.size()) {
            ++m_asciiCounts[c.unicode()];
            continue;
        }
        ++m_characterCounts[c.unicode()];
        std::vector<uint32_t>& holders = m_unitHolders[c.unicode()];
        if (holders.empty() || holders.back() != entry)
            holders.push_back(entry);
    }
}

const std::vector<uint32_t>* SearchIndex::unitHolders(char16_t unit) const
{
    static const std::vector<uint32_t> none;
    if (unit < m_asciiCounts.size())
        return nullptr;
    const auto found = m_unitHolders.find(unit);
    return found == m_unitHolders.end() ? &none : &found->second;
}

void SearchIndex::orderPendingCharacters()
{
    std::vector<std::pair<uint32_t, char16_t>> byCount;
    for (size_t c = 0; c < m_asciiCounts.size(); ++c) {
        if (m_asciiCounts[c] > 0)
            byCount.emplace_back(m_asciiCounts[c], static_cast<char16_t>(c));
    }
    for (const auto& [character, count] : m_characterCounts)
        byCount.emplace_back(count, character);
    m_asciiCounts.fill(0);
    m_characterCounts.clear();
    std::sort(byCount.begin(), byCount.end(),
        [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    m_pendingKeys.reserve(byCount.size());
    for (const auto& held : byCount) {
        m_pendingKeys.push_back(held.second);
        m_heldCharacters.insert(held.second);
    }
}

void SearchIndex::orderPendingPairs()
{
    std::vector<std::pair<size_t, uint32_t>> bySize;
    for (char16_t first = 0; first < 128; ++first) {
        for (char16_t second = 0; second < 128; ++second) {
            const size_t held = m_pairPostings.asciiHolders(first, second).size();
            if (held > 0)
                bySize.emplace_back(held, kPairKeys + first * 128U + second);
        }
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& pair : bySize)
        m_pendingKeys.push_back(pair.second);
}

std::optional<uint32_t> SearchIndex::shortKey(QStringView folded)
{
    if (folded.size() == 1)
        return folded.front().unicode();
    if (folded.size() == 2 && folded[0].unicode() < 128 && folded[1].unicode() < 128)
        return kPairKeys + folded[0].unicode() * 128U + folded[1].unicode();
    return std::nullopt;
}

QString SearchIndex::shortText(uint32_t key)
{
    if (key < kPairKeys)
        return QString(QChar(static_cast<char16_t>(key)));
    const uint32_t pair = key - kPairKeys;
    const QChar units[] = { QChar(static_cast<char16_t>(pair / 128)), QChar(static_cast<char16_t>(pair % 128)) };
    return QString(units, 2);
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
        m_keywords.push_back(addKey(keywords[i], KeyKind::Keyword, filter, entry));
    }
    entry.packedSize = static_cast<uint32_t>(m_arena.size()) - entry.packedOffset;
}

SearchIndex::Key SearchIndex::addKey(const QString& text, KeyKind kind, Filter& filter, Entry& entry)
{
    const bool isTrigger = kind == KeyKind::Trigger;
    FoldedText folded(text);
    Key key;
    key.mask = folded.mask();
    filter.mask |= key.mask;
    filter.pairs.add(folded.view());
    m_pairPostings.add(static_cast<uint32_t>(m_entries.size()), folded.view());
    collectCharacters(folded.view());
    if (isTrigger) {
        entry.triggerFirst = folded.view().isEmpty() ? char16_t { 0 } : folded.view().front().unicode();
        entry.triggerHasUnderscore = folded.view().contains(u'_');
        entry.triggerUnits = static_cast<uint32_t>(folded.view().size());
        entry.triggerLength = static_cast<int32_t>(folded.length());
    } else if (kind == KeyKind::Name) {
        entry.nameFirst = folded.view().isEmpty() ? char16_t { 0 } : folded.view().front().unicode();
        entry.nameLength = static_cast<int32_t>(folded.length());
    } else if (!folded.view().isEmpty()) {
        entry.keywordStarts |= search::characterBit(folded.view().front());
        const bool first = entry.shortestKeyword == 0;
        const auto length = static_cast<int32_t>(folded.length());
        entry.shortestKeyword = first ? length : std::min(entry.shortestKeyword, length);
    }
    if (folded.isSimple()) {
        key.offset = static_cast<uint32_t>(m_arena.size());
        key.size = static_cast<uint32_t>(folded.folded().size());
        for (const QChar c : folded.view())
            m_arena += static_cast<char>(c.unicode());
        return key;
    }
    key.offset = static_cast<uint32_t>(m_general.size());
    std::vector<FoldedText> words = isTrigger ? search::triggerWords(folded) : std::vector<FoldedText> {};
    m_general.push_back(GeneralKey { std::move(folded), std::move(words) });
    return key;
}

void SearchIndex::updateUsageBonuses(const QHash<QString, qint64>& usageCounts)
{
    m_bonused.clear();
    QString trigger; // reused: the user's snippets make their triggers on demand
    const auto triggerOf = [this, &trigger](qsizetype i) -> const QString& {
        if (const auto* list = std::get_if<QList<Snippet>>(&m_snippets))
            return list->at(i).trigger;
        std::get<SnippetColumns>(m_snippets).readTrigger(i, trigger);
        return trigger;
    };
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // At most 500, so it fits the entry's narrow field.
        m_entries[i].bonus = usageCounts.isEmpty()
            ? 0
            : static_cast<int32_t>(usageBonus(usageCounts.value(triggerOf(static_cast<qsizetype>(i)), 0)));
        if (m_entries[i].bonus > 0)
            m_bonused.push_back(static_cast<uint32_t>(i));
    }
}

SearchIndex::Query SearchIndex::prepare(const QString& query)
{
    return prepareFolded(search::fold(query));
}

SearchIndex::Query SearchIndex::prepareFolded(QString folded)
{
    Query prepared;
    prepared.folded = std::move(folded);
    prepared.isAscii = search::isAscii(prepared.folded);
    if (prepared.isAscii)
        prepared.ascii = prepared.folded.toStdString();
    prepared.hasUnderscore = prepared.folded.contains(u'_');
    prepared.hasNul = prepared.folded.contains(QChar(kSeparator));
    prepared.hasPairs = prepared.folded.size() > 1;
    prepared.mask = search::characterMask(prepared.folded);
    prepared.firstBit = search::characterBit(prepared.folded.front());
    prepared.pairs.add(prepared.folded);
    return prepared;
}

std::optional<qint64> SearchIndex::triggerScore(const Key& key, const Query& query) const
{
    if ((key.mask & query.mask) != query.mask)
        return std::nullopt;
    if (key.isGeneral()) {
        const GeneralKey& general = m_general[key.offset];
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
    if (key.isGeneral()) {
        const GeneralKey& general = m_general[key.offset];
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
    return search::keywordHit(asciiKeywordScore(position - key->offset, key->size, query.ascii.size()),
        static_cast<uint32_t>(key - first) < entry.broadFrom);
}

qint64 SearchIndex::keywordBound(const Entry& entry, const Query& query)
{
    if (entry.shortestKeyword == 0)
        return 0; // no keyword holds anything
    if (entry.keywordStarts & query.firstBit)
        return search::kKeywordEquals;
    return search::kKeywordContains + (100 - entry.shortestKeyword);
}

qint64 SearchIndex::keywordsScore(const Entry& entry, const Query& query) const
{
    if (entry.packed && query.isAscii && !query.hasNul)
        return packedKeywordScore(entry, query).value_or(0);
    for (uint32_t i = 0; i < entry.keywordCount; ++i) {
        if (const std::optional<qint64> byKeyword = keywordScore(m_keywords[entry.firstKeyword + i], query))
            return search::keywordHit(*byKeyword, i < entry.broadFrom);
    }
    return 0;
}

bool SearchIndex::nameMayStart(const Entry& entry, const Query& query)
{
    return entry.hasName && entry.nameFirst == query.folded.front().unicode();
}

bool SearchIndex::nameStarts(const Entry& entry, const Query& query) const
{
    if (!nameMayStart(entry, query))
        return false;
    const Key& name = m_names[entry.name];
    if ((name.mask & query.mask) != query.mask)
        return false;
    if (name.isGeneral())
        return m_general[name.offset].text.startsWith(query.folded);
    return query.isAscii && name.size >= query.ascii.size()
        && sameBytes(m_arena.data() + name.offset, query.ascii.data(), query.ascii.size());
}

qint64 SearchIndex::score(const Entry& entry, const Query& query, qint64 floor) const
{
    const bool byName = nameStarts(entry, query);
    if (const std::optional<qint64> byTrigger = triggerScore(entry.trigger, query))
        return byName ? search::withName(*byTrigger, false, entry.nameLength) : *byTrigger;
    if (!byName)
        return keywordBound(entry, query) < floor ? 0 : keywordsScore(entry, query);
    return search::withName(keywordsScore(entry, query), true, entry.nameLength);
}

qint64 SearchIndex::scoreBound(const Entry& entry, const Query& query)
{
    const qint64 lengthTerm = 100 - entry.triggerLength;
    qint64 byTrigger = search::kTriggerContains + lengthTerm;
    if (entry.triggerFirst == query.folded.front().unicode()) {
        const bool sameSize = entry.triggerUnits == static_cast<uint32_t>(query.folded.size());
        byTrigger = sameSize ? search::kTriggerEquals : search::kTriggerPrefix + lengthTerm;
    } else if (entry.triggerHasUnderscore) {
        byTrigger = search::kTriggerWordPrefix + lengthTerm;
    }
    const qint64 byName = nameMayStart(entry, query) ? search::kKeywordEquals + search::nameTerm(entry.nameLength) : 0;
    return std::max({ byTrigger, keywordBound(entry, query), byName });
}

bool SearchIndex::admits(size_t entry, const Query& query) const
{
    return (m_masks[entry] & query.mask) == query.mask && (!query.hasPairs || m_pairs[entry].covers(query.pairs));
}

bool SearchIndex::better(const Ranked& a, const Ranked& b)
{
    return a.total != b.total ? a.total > b.total : a.index < b.index;
}

void SearchIndex::offer(const Ranked& candidate, size_t limit)
{
    if (m_best.size() == limit) {
        if (!better(candidate, m_best.front()))
            return;
        std::pop_heap(m_best.begin(), m_best.end(), better);
        m_best.pop_back();
    }
    m_best.push_back(candidate);
    std::push_heap(m_best.begin(), m_best.end(), better);
}

void SearchIndex::scan(const Query& query, size_t limit)
{
    if (query.hasPairs) {
        for (const uint32_t i : m_pairPostings.rarest(query.folded))
            consider(i, query, limit);
        return;
    }
    if (const std::vector<uint32_t>* holders = unitHolders(query.folded.front().unicode())) {
        for (const uint32_t i : *holders)
            consider(i, query, limit);
        return;
    }
    for (size_t i = 0; i < m_entries.size(); ++i)
        consider(i, query, limit);
}

qint64 SearchIndex::placeFloor(size_t i, qint64 bonus) const
{
    const Ranked& worst = m_best.front();
    const qint64 tie = worst.total - bonus;
    return std::max<qint64>(1, i < static_cast<size_t>(worst.index) ? tie : tie + 1);
}

void SearchIndex::consider(size_t i, const Query& query, size_t limit)
{
    if (!admits(i, query))
        return;
    const Entry& entry = m_entries[i];
    const qint64 floor = m_best.size() == limit ? placeFloor(i, entry.bonus) : 1;
    if (floor > 1 && scoreBound(entry, query) < floor)
        return;
    const qint64 points = score(entry, query, floor);
    if (points >= floor)
        offer({ points + entry.bonus, static_cast<qsizetype>(i) }, limit);
}

const SearchIndex::RankedList* SearchIndex::shortMatches(const Query& query) const
{
    const std::optional<uint32_t> key = shortKey(query.folded);
    const auto found = key ? m_shortMatches.find(*key) : m_shortMatches.end();
    return found == m_shortMatches.end() ? nullptr : &found->second;
}

bool SearchIndex::buildCharacterStep()
{
    if (m_nextPending >= m_pendingKeys.size())
        return false;
    const uint32_t key = m_pendingKeys[m_nextPending];
    const QString text = shortText(key);
    const Query query = prepareFolded(text);
    // Positions in the holders of the character or the pair, or in all entries; in entry order.
    const std::vector<uint32_t>* unit = key < kPairKeys ? unitHolders(text.front().unicode()) : nullptr;
    const std::span<const uint32_t> holders = unit ? std::span<const uint32_t>(*unit)
        : key < kPairKeys                          ? std::span<const uint32_t>()
                                                   : m_pairPostings.asciiHolders(text[0].unicode(), text[1].unicode());
    const bool everyEntry = key < kPairKeys && !unit;
    const size_t total = everyEntry ? m_entries.size() : holders.size();
    const size_t end = std::min(total, m_nextEntry + kEntriesPerStep);
    std::vector<Scored>& partial = m_partial.matches;
    const auto runStart = static_cast<std::ptrdiff_t>(partial.size());
    for (size_t at = m_nextEntry; at < end; ++at) {
        const size_t i = everyEntry ? at : holders[at];
        const qint64 points = admits(i, query) ? score(m_entries[i], query, 1) : 0;
        if (points >= 1)
            partial.push_back({ points, static_cast<uint32_t>(i) });
    }
    // Both stable, so that equal scores keep candidate order; what falls past the kept ones
    // of the entries so far cannot be among the kept ones of all.
    const auto byPoints = [](const Scored& a, const Scored& b) { return a.points > b.points; };
    std::stable_sort(partial.begin() + runStart, partial.end(), byPoints);
    std::inplace_merge(partial.begin(), partial.begin() + runStart, partial.end(), byPoints);
    if (partial.size() > kKeptMatches) {
        partial.resize(kKeptMatches);
        m_partial.complete = false;
    }
    m_nextEntry = end;
    if (end == total) {
        partial.shrink_to_fit();
        m_shortMatches.insert_or_assign(key, std::move(m_partial));
        m_partial = {};
        m_nextEntry = 0;
        ++m_nextPending;
    }
    return m_nextPending < m_pendingKeys.size();
}

void SearchIndex::buildAllCharacterMatches()
{
    while (buildCharacterStep()) { }
}

void SearchIndex::walkShort(const Query& query, size_t limit)
{
    const RankedList* ranked = shortMatches(query);
    if (!ranked) {
        if (query.folded.size() > 1 || m_heldCharacters.contains(query.folded.front().unicode()))
            scan(query, limit);
        return;
    }
    bool stopped = false;
    for (const Scored& match : ranked->matches) {
        if (m_entries[match.index].bonus > 0)
            continue; // looked at below
        // The rest come later in the order that decides, so none can take a place either.
        const Ranked candidate { match.points, static_cast<qsizetype>(match.index) };
        if (m_best.size() == limit && !better(candidate, m_best.front())) {
            stopped = true;
            break;
        }
        offer(candidate, limit);
    }
    if (!stopped && !ranked->complete) { // the matches not kept may make the results
        m_best.clear();
        scan(query, limit);
        return;
    }
    for (const uint32_t i : m_bonused)
        consider(i, query, limit);
}

QList<Snippet> SearchIndex::search(const QString& query, qsizetype limit)
{
    return merged(matches(query, limit), {}, limit);
}

void SearchIndex::rank(const QString& query, qsizetype limit)
{
    m_best.clear();
    if (query.isEmpty() || limit <= 0)
        return;
    const Query prepared = prepare(query);
    if (shortKey(prepared.folded))
        walkShort(prepared, static_cast<size_t>(limit));
    else
        scan(prepared, static_cast<size_t>(limit));
    std::sort_heap(m_best.begin(), m_best.end(), better);
}

std::vector<SearchIndex::Match> SearchIndex::matches(const QString& query, qsizetype limit)
{
    rank(query, limit);
    std::vector<Match> results;
    results.reserve(m_best.size());
    for (const Ranked& ranked : m_best)
        results.push_back({ ranked.total, snippetAt(ranked.index) });
    return results;
}

QList<Snippet> SearchIndex::search(SearchIndex& first, SearchIndex& second, const QString& query, qsizetype limit)
{
    first.rank(query, limit);
    second.rank(query, limit);
    QList<Snippet> results;
    auto a = first.m_best.cbegin();
    auto b = second.m_best.cbegin();
    while (results.size() < limit && (a != first.m_best.cend() || b != second.m_best.cend())) {
        const bool takeFirst = b == second.m_best.cend() || (a != first.m_best.cend() && a->total >= b->total);
        results.append(takeFirst ? first.snippetAt((a++)->index) : second.snippetAt((b++)->index));
    }
    return results;
}

QList<Snippet> SearchIndex::merged(const std::vector<Match>& first, const std::vector<Match>& second, qsizetype limit)
{
    QList<Snippet> results;
    results.reserve(std::min<qsizetype>(limit, static_cast<qsizetype>(first.size() + second.size())));
    auto a = first.begin();
    auto b = second.begin();
    while (results.size() < limit && (a != first.end() || b != second.end())) {
        const bool takeFirst = b == second.end() || (a != first.end() && a->total >= b->total);
        results.append(takeFirst ? (a++)->snippet : (b++)->snippet);
    }
    return results;
}

} // namespace quorvel
