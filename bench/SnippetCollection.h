#pragma once

// The user snippets the benchmarks load: random triggers of 3 to 8 letters, a third with a
// second word after "_", three random keywords each, and a longer replacement.
#include "data/Snippet.h"

#include <QList>
#include <QString>

#include <random>

namespace quorvel::bench {

inline QString randomWord(std::mt19937& random, int minLength, int maxLength)
{
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter('a', 'z');
    QString word;
    for (int i = length(random); i > 0; --i)
        word.append(QChar(letter(random)));
    return word;
}

inline QList<Snippet> userSnippets(int count)
{
    std::mt19937 random(7);
    QList<Snippet> snippets;
    for (int i = 0; i < count; ++i) {
        const QString trigger = randomWord(random, 3, 8) + (i % 3 == 0 ? "_" + randomWord(random, 2, 6) : QString());
        snippets.append(Snippet { newSnippetId(), trigger, trigger, QStringLiteral("Some longer text for ") + trigger,
            { randomWord(random, 3, 9), randomWord(random, 3, 9), randomWord(random, 4, 10) }, QStringLiteral("Custom"),
            false });
    }
    return snippets;
}

} // namespace quorvel::bench
