#include "SnippetSearch.h"

#include "data/SearchRules.h"

namespace quorvel {

qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords)
{
    using search::FoldedText;
    using search::GeneralMatch;
    if (query.isEmpty())
        return 0;
    const QString q = search::fold(query);
    const FoldedText t(trigger);
    const std::vector<FoldedText> words = search::triggerWords(t);
    if (const auto score = search::triggerRule(GeneralMatch { t, &words, q }))
        return *score;
    for (const QString& keyword : keywords) {
        const FoldedText k(keyword);
        if (const auto score = search::keywordRule(GeneralMatch { k, nullptr, q }))
            return *score;
    }
    return 0;
}

} // namespace quorvel
