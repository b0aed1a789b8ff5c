#include "SnippetSearch.h"

#include "data/SearchRules.h"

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
    const QString q = search::fold(query);
    bool byKeyword = false;
    const qint64 score = ruleScore(q, snippet.trigger, snippet.keywords, snippet.tagCount, &byKeyword);
    if (snippet.tagCount < 0)
        return score;
    const FoldedText name(snippet.name);
    return name.startsWith(q) ? search::withName(score, byKeyword, name.length()) : score;
}

} // namespace quorvel
