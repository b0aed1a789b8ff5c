#include "Text.h"

#include <QTextBoundaryFinder>

namespace quorvel::text {

namespace {
bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// CR LF is the only cluster of more than one ASCII character.
bool hasCrLf(const QString& text)
{
    return text.contains(QLatin1String("\r\n"));
}

bool isAsciiAt(const QString& text, qsizetype i)
{
    return i < 0 || i >= text.size() || text.at(i).unicode() < 0x80;
}

// Two neighbouring ASCII characters are separate clusters unless they are CR LF; anything
// else (combining marks, prepend characters, emoji sequences) needs the full rules.
bool isAsciiBoundary(const QString& text, qsizetype i)
{
    if (!isAsciiAt(text, i - 1) || !isAsciiAt(text, i))
        return false;
    return !(i > 0 && i < text.size() && text.at(i - 1) == u'\r' && text.at(i) == u'\n');
}
} // namespace

qsizetype graphemeCount(const QString& text)
{
    if (isAscii(text) && !hasCrLf(text))
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString firstGrapheme(const QString& text)
{
    if (text.isEmpty())
        return {};
    if (isAsciiAt(text, 0) && isAsciiBoundary(text, 1))
        return text.left(1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

QString withoutLastGrapheme(const QString& text)
{
    if (text.isEmpty())
        return {};
    const qsizetype last = text.size() - 1;
    if (isAsciiAt(text, last) && isAsciiBoundary(text, last))
        return text.left(last);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return text.left(start > 0 ? start : 0);
}

QStringList graphemes(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    qsizetype end = 0;
    while ((end = finder.toNextBoundary()) > 0) {
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

qsizetype codePointCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

} // namespace quorvel::text
