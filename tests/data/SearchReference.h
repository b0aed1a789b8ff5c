#pragma once

#include "data/Snippet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

// The search written as plainly as its rules read, with no preparation, no fast paths and
// a full stable sort; the store's prepared search must give the same results.
namespace quorvel::test::reference {

inline QString fold(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_C).toLower().normalized(QString::NormalizationForm_C);
    return folded.replace(QLatin1Char(' '), QLatin1Char('_'));
}

inline std::vector<qsizetype> boundaries(const QString& text)
{
    std::vector<qsizetype> result { 0 };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        result.push_back(p);
    return result;
}

inline qint64 length(const QString& text)
{
    return static_cast<qint64>(boundaries(text).size()) - 1;
}

// q occurs at `at` and both its ends fall on character boundaries of text.
inline bool wholeMatchAt(const QString& text, const std::vector<qsizetype>& b, const QString& q, qsizetype at)
{
    const auto isBoundary = [&b](qsizetype p) { return std::find(b.begin(), b.end(), p) != b.end(); };
    return text.mid(at, q.size()) == q && isBoundary(at) && isBoundary(at + q.size());
}

inline bool startsWith(const QString& text, const QString& q)
{
    return q.size() <= text.size() && wholeMatchAt(text, boundaries(text), q, 0);
}

inline bool contains(const QString& text, const QString& q)
{
    const std::vector<qsizetype> b = boundaries(text);
    for (qsizetype at = 0; at + q.size() <= text.size(); ++at) {
        if (wholeMatchAt(text, b, q, at))
            return true;
    }
    return false;
}

// tagCount as Snippet has it: keywords from that one on are broad, held at 699 at most.
inline qint64 score(const QString& query, const QString& trigger, const QStringList& keywords, qsizetype tagCount = -1)
{
    if (query.isEmpty())
        return 0;
    const QString q = fold(query);
    const QString t = fold(trigger);
    if (t == q)
        return 10000;
    if (startsWith(t, q))
        return 1000 + (100 - length(t));
    const QStringList words = t.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (std::any_of(words.begin(), words.end(), [&q](const QString& w) { return startsWith(w, q); }))
        return 500 + (100 - length(t));
    if (contains(t, q))
        return 100 + (100 - length(t));
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        const QString k = fold(keywords[i]);
        const qint64 most = tagCount >= 0 && i >= tagCount ? 699 : 800;
        if (k == q)
            return std::min<qint64>(800, most);
        if (startsWith(k, q))
            return std::min<qint64>(400 + (100 - length(k)), most);
        if (contains(k, q))
            return std::min<qint64>(50 + (100 - length(k)), most);
    }
    return 0;
}

// A built-in emoji (tagCount 0 or more) whose name starts with the query scores at least
// 700 + t, where t = 100 - the name's length, kept from 0 to 99; with an exact chosen
// keyword as the deciding rule, 800 + t.
inline qint64 score(const QString& query, const Snippet& s)
{
    const qint64 points = score(query, s.trigger, s.keywords, s.tagCount);
    if (s.tagCount < 0 || query.isEmpty() || !startsWith(fold(s.name), fold(query)))
        return points;
    const qint64 t = std::clamp<qint64>(100 - length(fold(s.name)), 0, 99);
    const bool byTrigger = score(query, s.trigger, {}) > 0;
    if (!byTrigger && points == 800)
        return 800 + t;
    return std::max(points, 700 + t);
}

inline QList<Snippet> search(
    const QList<Snippet>& candidates, const QHash<QString, qint64>& counts, const QString& query, qsizetype limit)
{
    if (query.isEmpty())
        return {};
    struct Kept {
        Snippet snippet;
        qint64 total;
    };
    std::vector<Kept> kept;
    for (const Snippet& s : candidates) {
        const qint64 points = score(query, s);
        if (points < 1)
            continue;
        const qint64 count = counts.value(s.trigger, 0);
        kept.push_back({ s, points + (count >= 1 ? 50 * std::min<qint64>(count, 10) : 0) });
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.total > b.total; });
    QList<Snippet> results;
    for (size_t i = 0; i < kept.size() && static_cast<qsizetype>(i) < limit; ++i)
        results.append(kept[i].snippet);
    return results;
}

} // namespace quorvel::test::reference
