#include "SettingsText.h"

#include "base/Text.h"

#include <QTextBoundaryFinder>

namespace quorvel::settingsText {

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

char32_t firstCodePoint(const QString& grapheme)
{
    const QChar first = grapheme.front();
    if (first.isHighSurrogate() && grapheme.size() > 1 && grapheme[1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, grapheme[1]);
    return first.unicode();
}

bool keepsInTrigger(const QString& grapheme)
{
    if (grapheme == u"_" || grapheme == u"-")
        return true;
    const char32_t code = firstCodePoint(grapheme);
    return QChar::isLetter(code) || QChar::isNumber(code);
}

} // namespace

QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

QString filteredTrigger(const QString& text)
{
    QString kept;
    for (const QString& grapheme : text::graphemes(text)) {
        if (keepsInTrigger(grapheme))
            kept += grapheme;
    }
    return kept;
}

QStringList splitKeywords(const QString& text)
{
    QStringList keywords;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QString keyword = trimmedSpacesAndTabs(piece);
        if (!keyword.isEmpty())
            keywords.append(keyword);
    }
    return keywords;
}

QString joinKeywords(const QStringList& keywords)
{
    return keywords.join(QStringLiteral(", "));
}

QString wrappedTrigger(const QString& triggerCharacter, const QString& trigger)
{
    return triggerCharacter + trigger + triggerCharacter;
}

QString excerpt(const QString& text, int maxCharacters)
{
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString line = lineEnd < 0 ? text : text.left(lineEnd);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    int characters = 0;
    while (graphemes.toNextBoundary() >= 0) {
        if (++characters == maxCharacters && graphemes.position() < line.size())
            return line.left(graphemes.position()) + u'…';
    }
    return lineEnd < 0 ? line : line + u'…';
}

} // namespace quorvel::settingsText
