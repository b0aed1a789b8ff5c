#pragma once

#include "platform/Clock.h"
#include "platform/Pasteboard.h"

#include <QLocale>
#include <QString>

namespace quorvel {

// Fills in "{{clipboard}}", "{{datetime}}", "{{date}}" and "{{time}}", in that order, each
// step working on the result of the one before. The clipboard is read once, and only when
// its token is present; dates use the locale's short formats, with the year in full, in
// the clock's time zone, joined as the locale joins them.
QString expandTemplateVariables(
    const QString& text, Pasteboard& pasteboard, const Clock& clock, const QLocale& locale = QLocale::system());

} // namespace quorvel
