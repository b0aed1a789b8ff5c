#pragma once

#include "data/Snippet.h"

#include <QList>
#include <QString>

namespace quorvel::test {

inline Snippet popupSnippet(const QString& trigger, const QString& replacement, const QString& name = {})
{
    Snippet s;
    s.id = QStringLiteral("id-") + trigger;
    s.name = name.isEmpty() ? trigger : name;
    s.trigger = trigger;
    s.replacement = replacement;
    return s;
}

// Three results as a search for "grin" might give them: an emoji that takes a skin tone
// first, then one that does not, then a kaomoji.
inline QList<Snippet> grinResults()
{
    return {
        popupSnippet(QStringLiteral("wave"), QStringLiteral("\U0001F44B"), QStringLiteral("waving hand")),
        popupSnippet(QStringLiteral("grin"), QStringLiteral("\U0001F601"), QStringLiteral("beaming face")),
        popupSnippet(QStringLiteral("grin_kao"), QStringLiteral("(^▽^)"), QStringLiteral("grin")),
    };
}

// n results, each a kaomoji (no skin tone), distinct triggers.
inline QList<Snippet> manyResults(int n)
{
    QList<Snippet> list;
    for (int i = 0; i < n; ++i)
        list.append(popupSnippet(QStringLiteral("row%1").arg(i), QStringLiteral("(o_%1)").arg(i)));
    return list;
}

} // namespace quorvel::test
