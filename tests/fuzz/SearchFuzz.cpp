// Random snippets and queries made of the texts search finds hard: case, accents composed
// and not, marks on their own, flags, emoji sequences, underscores and spaces, CR LF and NUL,
// with emoji names and broad keywords on some snippets. Checks that the prepared index, made
// from a list or from the compact form, ranks exactly as the plain score and a stable sort
// do, also when usage counts change between queries, when a query extends the one before,
// and whether the lists of one-character queries are not built, built in part or built in
// full. The command line's search of a user file, scored straight from its bytes, must rank
// its snippets as the plain score does too.
#include "FuzzInput.h"
#include "data/SearchIndex.h"
#include "data/SnippetFormats.h"
#include "data/SnippetSearch.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace quorvel;
using fuzz::check;

namespace {

const char* const kPieces[] = { "a", "b", "s", "sm", "ile", "S", "_", "__", "+1", "e", "\u00e9", "E\u0301", "\u0301",
    "\u20dd", "\u00df", "ss", "\u212a", "k", "\u0130", "i", "\U0001F1E9", "\U0001F1EA", "\U0001F44D", "\U0001F3FB",
    "\u200d", "\r", "\n", "\r\n", "", "x", "\u5b57", "\ufb01", "fi", " " };

QString text(fuzz::FuzzInput& input, size_t maxPieces)
{
    QString result;
    for (size_t n = input.pick(maxPieces + 1); n > 0; --n)
        result += QString::fromUtf8(input.pickFrom(kPieces));
    if (input.pick(16) == 0)
        result.append(QChar(0));
    return result;
}

// What the index must give: matchScore plus bonus, stable-sorted, cut at the limit.
QList<Snippet> expected(
    const QList<Snippet>& snippets, const QHash<QString, qint64>& counts, const QString& query, qsizetype limit)
{
    std::vector<std::pair<qint64, qsizetype>> kept;
    for (qsizetype i = 0; i < snippets.size(); ++i) {
        const qint64 score = matchScore(query, snippets[i]);
        if (score >= 1)
            kept.emplace_back(score + SearchIndex::usageBonus(counts.value(snippets[i].trigger)), i);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Snippet> results;
    for (size_t i = 0; i < kept.size() && static_cast<qsizetype>(i) < limit; ++i)
        results.append(snippets[kept[i].second]);
    return results;
}

// The snippets as a user file holds them: no emoji names.
QList<Snippet> asUserSnippets(QList<Snippet> snippets)
{
    for (Snippet& snippet : snippets)
        snippet.tagCount = -1;
    return snippets;
}

// The user file searched in its bytes. A file outside the plain form (a NUL is written as an
// escape the plain form leaves out) is read whole instead, so it need not be searched so.
void checkFileSearch(const QByteArray& file, const QList<Snippet>& user, const QHash<QString, qint64>& counts,
    const QString& query, qsizetype limit)
{
    const std::optional<ListMatches> found = searchSnippetList(file, query, limit, counts);
    if (!found)
        return;
    QList<Snippet> results;
    for (const SearchIndex::Match& match : found->matches)
        results.append(match.snippet);
    check(results == expected(user, counts, query, limit), "file search and plain score differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    QList<Snippet> snippets;
    QHash<QString, qint64> counts;
    for (size_t n = input.pick(12); n > 0; --n) {
        Snippet snippet;
        snippet.trigger = text(input, 5);
        for (size_t k = input.pick(4); k > 0; --k)
            snippet.keywords.append(text(input, 4));
        if (input.pick(2) == 0) {
            snippet.name = text(input, 4);
            snippet.tagCount = static_cast<qsizetype>(input.pick(static_cast<size_t>(snippet.keywords.size()) + 1));
        }
        if (input.pick(3) == 0)
            counts.insert(snippet.trigger, static_cast<qint64>(input.pick(30)) - 3);
        snippets.append(snippet);
    }
    SearchIndex index;
    // From the list, as the built-in snippets are indexed, or from the compact form the
    // user's are kept in.
    if (input.pick(2) == 0)
        index.rebuild(snippets);
    else
        index.rebuild(SnippetColumns::of(snippets));
    index.updateUsageBonuses(counts);
    const QList<Snippet> user = asUserSnippets(snippets);
    const QByteArray file = formats::encodeSnippets(user, formats::Layout::Compact);
    QString query;
    while (!input.atEnd()) {
        query = input.pick(3) == 0 ? query + text(input, 1) : text(input, 3);
        if (!snippets.isEmpty() && input.pick(4) == 0) {
            const QString& trigger
                = snippets[static_cast<qsizetype>(input.pick(static_cast<size_t>(snippets.size())))].trigger;
            counts.insert(trigger, static_cast<qint64>(input.pick(30)) - 3);
            index.updateUsageBonuses(counts);
        }
        if (input.pick(3) == 0)
            index.buildCharacterStep();
        else if (input.pick(8) == 0)
            index.buildAllCharacterMatches();
        const auto limit = static_cast<qsizetype>(input.pick(10));
        check(index.search(query, limit) == expected(snippets, counts, query, limit), "index and plain score differ");
        checkFileSearch(file, user, counts, query, limit);
    }
    return 0;
}
