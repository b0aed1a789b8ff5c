#pragma once

#include "data/SearchIndex.h"
#include "data/Snippet.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// The score of one trigger and its keywords for a query; 0 means no match. The first rule
// that holds decides: the trigger equals the query, starts with it, has a word ("_"
// separated) that starts with it, contains it; then the first keyword that equals, starts
// with or contains it. Shorter texts score higher within a rule. Texts compare lower-cased,
// canonically composed and on whole user-perceived characters.
qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords);

// The same for a snippet, with the rules for built-in emoji (tagCount of 0 or more): a hit on
// a keyword after its tags scores at most kBroadKeywordMost, and an emoji whose name starts
// with the query scores at least kNameStarts, or above kKeywordEquals when a chosen keyword
// equals the query (withName).
qint64 matchScore(const QString& query, const Snippet& snippet);

// The best limit of the candidates, as the search index ranks them (score plus the bonus
// for past use, then candidate order), found by scoring each one: for a single query, as
// the command line makes, where building the index would cost more than it saves.
// The candidates are the lists in turn.
QList<Snippet> scanSearch(std::span<const QList<Snippet>* const> candidates, const QString& query, qsizetype limit,
    const QHash<QString, qint64>& usageCounts);
// The same with each one's total, best first, to be merged with other candidates' (SearchIndex::merged).
std::vector<SearchIndex::Match> scanMatches(std::span<const QList<Snippet>* const> candidates, const QString& query,
    qsizetype limit, const QHash<QString, qint64>& usageCounts);

// What scanMatches gives for the snippets of a list in the plain form (formats::readSnippetList)
// had they been read, found straight from the list's bytes: only the snippets kept are made,
// which in a big user file is a few of many thousands. Nothing when the list is not in the
// plain form.
struct ListMatches {
    std::vector<SearchIndex::Match> matches;
    qsizetype count = 0; // the snippets the list holds
};
std::optional<ListMatches> searchSnippetList(
    QByteArrayView json, const QString& query, qsizetype limit, const QHash<QString, qint64>& usageCounts);

} // namespace quorvel
