#pragma once

#include "data/SearchText.h"
#include "data/Snippet.h"
#include "data/SnippetColumns.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace quorvel {

// The snippets prepared for search, since it runs on every keystroke: folded keys with
// their lengths, ASCII keys packed in one buffer (each entry's keywords side by side, so
// one scan finds the first keyword that holds the query), character and pair masks that
// reject most entries at once, and each entry's usage bonus. A query allocates nothing per
// candidate and keeps only the best so far, so an entry whose best possible score cannot
// beat them is not looked at further. A longer query looks only at the entries that hold its
// rarest pair of characters. A query of one character, or of two ASCII ones, which match the
// most entries, walks its best matches in score order and stops where the rest cannot make
// the results; entries with a bonus are looked at on their own. Only the first matches are
// kept (a walk that runs past them scans), so the lists stay small in a big collection. They
// are built after a rebuild in short steps, off the keystroke (buildCharacterStep); until a
// query's list is ready it scans like any other. A built-in emoji's name is kept too, since a name that starts
// with the query lifts the emoji (matchScore for a snippet). The results are those of
// matchScore and a stable sort by score plus bonus.
class SearchIndex final {
public:
    struct Match {
        qint64 total; // score and bonus
        Snippet snippet;
    };

    void rebuild(const QList<Snippet>& snippets);
    void rebuild(const SnippetColumns& snippets);
    // 50 per recorded use of the entry's trigger, at most 500.
    void updateUsageBonuses(const QHash<QString, qint64>& usageCounts);
    QList<Snippet> search(const QString& query, qsizetype limit);
    // The same with each one's total, best first.
    std::vector<Match> matches(const QString& query, qsizetype limit);
    // The best limit of two indexes' matches, as if one index held the first's snippets
    // followed by the second's: at equal totals the first's come first.
    static QList<Snippet> merged(const std::vector<Match>& first, const std::vector<Match>& second, qsizetype limit);
    // The same for two indexes' matches of a query, making only the snippets that are among
    // the results: a user snippet is made on demand, which costs more than ranking it.
    static QList<Snippet> search(SearchIndex& first, SearchIndex& second, const QString& query, qsizetype limit);
    // Scores a bounded run of entries for the next character whose list is not ready; gives
    // whether work remains. Changes no result, only how fast one-character queries are.
    bool buildCharacterStep();
    void buildAllCharacterMatches();

    static qint64 usageBonus(qint64 count);

private:
    struct Query {
        QString folded;
        std::string ascii; // when the folded query is ASCII
        bool isAscii = false;
        bool hasUnderscore = false;
        bool hasNul = false; // could match across the separator of packed keywords
        bool hasPairs = false; // more than one code unit
        uint64_t mask = 0;
        uint64_t firstBit = 0; // of its first character
        search::PairMask pairs;
    };
    static constexpr uint32_t kGeneralKey = UINT32_MAX;
    // Sixteen bytes: a big collection holds four or more for every snippet.
    struct Key {
        uint64_t mask = 0;
        uint32_t offset = 0; // into m_arena for an ASCII key, into m_general for any other
        uint32_t size = kGeneralKey; // of an ASCII key
        bool isGeneral() const { return size == kGeneralKey; }
    };
    enum class KeyKind { Trigger, Keyword, Name };
    struct GeneralKey {
        search::FoldedText text;
        std::vector<search::FoldedText> words;
    };
    struct Entry {
        Key trigger;
        // What bounds the trigger's score: only a trigger that starts like the query can
        // equal it or start with it, only one with "_" has a word that the whole does not
        // start with.
        char16_t triggerFirst = 0;
        bool triggerHasUnderscore = false;
        uint32_t triggerUnits = 0;
        int32_t triggerLength = 0;
        uint32_t firstKeyword = 0;
        uint32_t keywordCount = 0;
        // The keywords as one run of the arena, separated by NUL, when all are ASCII.
        bool packed = false;
        uint32_t packedOffset = 0;
        uint32_t packedSize = 0;
        // Bounds on what the keywords can score: the first characters of the keywords (only
        // a keyword that starts like the query can equal it or start with it) and the
        // length of the shortest one that is not empty.
        uint64_t keywordStarts = 0;
        int32_t shortestKeyword = 0;
        int32_t bonus = 0;
        // Keywords from this one on are broad; all are chosen when it is the count or more.
        uint32_t broadFrom = UINT32_MAX;
        // A built-in emoji's name, matched only at its start; its key is kept apart, since
        // the user's snippets have none.
        bool hasName = false;
        char16_t nameFirst = 0;
        int32_t nameLength = 0;
        uint32_t name = 0; // into m_names
    };
    // What every key of an entry holds, kept apart from the entries so that the scan that
    // rejects most of them reads small, dense arrays: the masks first, the pairs only for
    // an entry whose mask admits the query.
    struct Filter {
        uint64_t mask = 0;
        search::PairMask pairs;
    };
    struct Ranked {
        qint64 total;
        qsizetype index;
    };
    // An entry's score for a short query, without the bonus.
    struct Scored {
        qint64 points;
        uint32_t index;
    };
    // A short query's best matches by score (highest first, then candidate order).
    struct RankedList {
        std::vector<Scored> matches;
        bool complete = true; // holds every match, not only the first
    };

    template <typename List> void build(const List& snippets);
    void clear();
    Snippet snippetAt(qsizetype index) const;
    Key addKey(const QString& text, KeyKind kind, Filter& filter, Entry& entry);
    void addKeywords(const QStringList& keywords, Entry& entry, Filter& filter);
    // Leaves the query's best limit in m_best, best first.
    void rank(const QString& query, qsizetype limit);
    static Query prepare(const QString& query);
    static Query prepareFolded(QString folded);
    void collectCharacters(QStringView folded);
    // The holders of a one-unit query outside ASCII; nullptr for one in ASCII (any entry).
    const std::vector<uint32_t>* unitHolders(char16_t unit) const;
    void orderPendingCharacters();
    // The score by trigger, else by the first matching keyword; 0 when nothing matches.
    // Keywords are skipped when even an exact one could not reach floor.
    qint64 score(const Entry& entry, const Query& query, qint64 floor) const;
    std::optional<qint64> triggerScore(const Key& key, const Query& query) const;
    std::optional<qint64> keywordScore(const Key& key, const Query& query) const;
    std::optional<qint64> packedKeywordScore(const Entry& entry, const Query& query) const;
    qint64 keywordsScore(const Entry& entry, const Query& query) const;
    bool nameStarts(const Entry& entry, const Query& query) const;
    static bool nameMayStart(const Entry& entry, const Query& query);
    static qint64 keywordBound(const Entry& entry, const Query& query);
    // At least the score of any trigger and keyword of the entry for the query.
    static qint64 scoreBound(const Entry& entry, const Query& query);
    bool admits(size_t entry, const Query& query) const;
    void scan(const Query& query, size_t limit);
    void consider(size_t entry, const Query& query, size_t limit);
    // With the results full, the least score by which the entry takes the worst one's
    // place: a tie is enough only for an earlier entry.
    qint64 placeFloor(size_t entry, qint64 bonus) const;
    void walkShort(const Query& query, size_t limit);
    // The key of a query of one code unit or two ASCII ones, which has a list of its own.
    static std::optional<uint32_t> shortKey(QStringView folded);
    static QString shortText(uint32_t key);
    void orderPendingPairs();
    // The query's matches, or nullptr while its list is not built.
    const RankedList* shortMatches(const Query& query) const;
    // Higher totals first; at equal totals the earlier candidate, as a stable sort has it.
    static bool better(const Ranked& a, const Ranked& b);
    // Keeps the candidate when it is among the best limit so far.
    void offer(const Ranked& candidate, size_t limit);

    // The snippets, shared with the store: the built-in ones as a list, the user's compact.
    std::variant<QList<Snippet>, SnippetColumns> m_snippets;
    std::vector<Entry> m_entries;
    std::vector<uint64_t> m_masks; // one per entry
    std::vector<search::PairMask> m_pairs; // one per entry
    search::PairPostings m_pairPostings;
    std::vector<Key> m_keywords;
    std::vector<Key> m_names;
    std::vector<GeneralKey> m_general;
    std::string m_arena;
    std::vector<Ranked> m_best; // a heap of the best so far, worst on top; reused between queries
    // Per short query, its best matches; built step by step after a rebuild. Usage does not
    // change them.
    std::unordered_map<uint32_t, RankedList> m_shortMatches;
    // How often keys hold each code unit, while a rebuild collects them.
    std::array<uint32_t, 128> m_asciiCounts {};
    std::unordered_map<char16_t, uint32_t> m_characterCounts; // the others
    // The short queries still to build, most held first, since those scans cost the most:
    // the characters, then the pairs.
    std::vector<uint32_t> m_pendingKeys;
    // Every code unit some key holds: a one-unit query of any other has no match, which a
    // scan would take long to find where most keys are not ASCII.
    std::unordered_set<char16_t> m_heldCharacters;
    // For each code unit outside ASCII, the entries that hold it, in entry order: all one such
    // unit can match. ASCII units need none, each has a mask bit of its own.
    std::unordered_map<char16_t, std::vector<uint32_t>> m_unitHolders;
    size_t m_nextPending = 0;
    size_t m_nextEntry = 0; // of the short query being built
    RankedList m_partial; // its matches so far, by score
    std::vector<uint32_t> m_bonused; // the entries with a bonus, in candidate order
};

} // namespace quorvel
