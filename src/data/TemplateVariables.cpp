#include "TemplateVariables.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorvel {

namespace {
const QString kClipboardToken = QStringLiteral("{{clipboard}}");
const QString kDateTimeToken = QStringLiteral("{{datetime}}");
const QString kDateToken = QStringLiteral("{{date}}");
const QString kTimeToken = QStringLiteral("{{time}}");

QDateTime localNow(const Clock& clock)
{
    return clock.now().toTimeZone(clock.timeZone());
}

// The locale's short pattern with the year written in full: "18.12.26" reads as a day, and
// which century a snippet's date belongs to should not be guessed. Quoted literal text stays.
QString withFullYear(const QString& pattern)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    QStringList parts = pattern.split(u'\'');
    for (qsizetype i = 0; i < parts.size(); i += 2)
        parts[i].replace(twoDigitYear, QStringLiteral("yyyy"));
    return parts.join(u'\'');
}
} // namespace

QString expandTemplateVariables(const QString& text, Pasteboard& pasteboard, const Clock& clock, const QLocale& locale)
{
    QString result = text;
    if (result.contains(kClipboardToken))
        result.replace(kClipboardToken, pasteboard.string().value_or(QString()));
    if (result.contains(kDateTimeToken))
        result.replace(kDateTimeToken,
            locale.toString(localNow(clock), withFullYear(locale.dateTimeFormat(QLocale::ShortFormat))));
    if (result.contains(kDateToken))
        result.replace(
            kDateToken, locale.toString(localNow(clock).date(), withFullYear(locale.dateFormat(QLocale::ShortFormat))));
    if (result.contains(kTimeToken))
        result.replace(kTimeToken, locale.toString(localNow(clock).time(), locale.timeFormat(QLocale::ShortFormat)));
    return result;
}

} // namespace quorvel
