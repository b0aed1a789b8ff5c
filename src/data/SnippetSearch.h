#pragma once

#include "data/SearchText.h"
#include "data/Snippet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// The score of one trigger and its keywords for a query; 0 means no match. The first rule
// that holds decides: the trigger equals the query, starts with it, has a word ("_"
// separated) that starts with it, contains it; then the first keyword that equals, starts
// with or contains it. Shorter texts score higher within a rule.
qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords);

// The snippets prepared for search: folded keys with their lengths kept next to each entry,
// ASCII keys packed in one buffer, and the usage bonus of each entry, so that a query runs
// as a scan without allocating per candidate. Gives what matchScore and a stable sort by
// score plus bonus give.
class SearchIndex final {
public:
    void rebuild(const QList<Snippet>& snippets);
    // The bonus is 50 per recorded use of the entry's trigger, at most 500.
    void updateUsageBonuses(const QHash<QString, qint64>& usageCounts);
    QList<Snippet> search(const QString& query, qsizetype limit);

    static qint64 usageBonus(qint64 count);

private:
    struct Query {
        QString folded;
        std::string ascii; // when the folded query is ASCII
        bool isAscii = false;
        bool hasUnderscore = false;
        uint64_t mask = 0;
    };
    struct Key {
        qsizetype offset = 0; // into m_arena, for a simple key
        qsizetype size = 0;
        qsizetype general = -1; // into m_general, for any other key
        uint64_t mask = 0;
    };
    struct GeneralKey {
        search::FoldedText text;
        std::vector<search::FoldedText> words;
    };
    struct Entry {
        Key trigger;
        qsizetype firstKeyword = 0;
        qsizetype keywordCount = 0;
        uint64_t mask = 0;
        qint64 bonus = 0;
    };
    struct Ranked {
        qint64 total;
        qsizetype index;
    };

    Key addKey(const QString& text, bool withWords);
    static Query prepare(const QString& query);
    // The score by trigger, else by the first matching keyword; 0 when nothing matches.
    qint64 score(const Entry& entry, const Query& query) const;
    template <typename Rule> bool keyScore(const Key& key, const Query& query, Rule rule, qint64& score) const;

    QList<Snippet> m_snippets;
    std::vector<Entry> m_entries;
    std::vector<Key> m_keywords;
    std::vector<GeneralKey> m_general;
    std::string m_arena;
    std::vector<Ranked> m_ranked; // reused between queries
};

} // namespace quorvel
