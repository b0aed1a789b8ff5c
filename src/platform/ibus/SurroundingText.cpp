#include "SurroundingText.h"

#include <QList>

#include <algorithm>
#include <ibus.h>

namespace quorvel::ibus {

namespace {
// The evdev code of the BackSpace key, as IBus numbers keys.
constexpr guint BackSpaceKeycode = 14;
} // namespace

QString textBefore(const QString& surrounding, uint32_t cursor, bool countsUtf16)
{
    if (countsUtf16)
        return surrounding.left(cursor);
    const QList<uint> codePoints = surrounding.toUcs4();
    const qsizetype count = std::min<qsizetype>(cursor, codePoints.size());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), count);
}

bool endsWithInserted(const QString& before, const QString& inserted)
{
    if (before.endsWith(inserted))
        return true;
    const qsizetype cut = inserted.size() - before.size() - 1;
    return cut >= 0 && inserted.endsWith(before) && inserted.at(cut) == QLatin1Char('\n');
}

void deleteBeforeCaret(IBusEngine* engine, const QString& text, bool countsUtf16)
{
    const auto units = guint(countsUtf16 ? text.size() : text.toUcs4().size());
    ibus_engine_delete_surrounding_text(engine, -gint(units), units);
}

void forwardBackSpaces(IBusEngine* engine, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        ibus_engine_forward_key_event(engine, IBUS_KEY_BackSpace, BackSpaceKeycode, 0);
        ibus_engine_forward_key_event(engine, IBUS_KEY_BackSpace, BackSpaceKeycode, IBUS_RELEASE_MASK);
    }
}

bool forwardAsKeys(IBusEngine* engine, const QString& text)
{
    QList<guint> keyvals;
    for (const char32_t character : text.toUcs4()) {
        const guint keyval = ibus_unicode_to_keyval(character);
        if (keyval == 0 || keyval == IBUS_KEY_VoidSymbol)
            return false;
        keyvals.append(keyval);
    }
    for (const guint keyval : keyvals) {
        ibus_engine_forward_key_event(engine, keyval, 0, 0);
        ibus_engine_forward_key_event(engine, keyval, 0, IBUS_RELEASE_MASK);
    }
    return true;
}

} // namespace quorvel::ibus
