#include "TemplateVariables.h"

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
} // namespace

QString expandTemplateVariables(const QString& text, Pasteboard& pasteboard, const Clock& clock, const QLocale& locale)
{
    QString result = text;
    if (result.contains(kClipboardToken))
        result.replace(kClipboardToken, pasteboard.string().value_or(QString()));
    if (result.contains(kDateTimeToken))
        result.replace(kDateTimeToken, locale.toString(localNow(clock), QLocale::ShortFormat));
    if (result.contains(kDateToken))
        result.replace(kDateToken, locale.toString(localNow(clock).date(), QLocale::ShortFormat));
    if (result.contains(kTimeToken))
        result.replace(kTimeToken, locale.toString(localNow(clock).time(), QLocale::ShortFormat));
    return result;
}

} // namespace quorvel
