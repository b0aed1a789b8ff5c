#pragma once

#include <QString>

#include <cstdint>

typedef struct _IBusEngine IBusEngine;

namespace quorvel::ibus {

// The text around the caret as the application tells it, and the ways to take text away
// before the caret again.

// The text before the caret. `cursor` counts characters (code points), or UTF-16 units where
// the application counts those (Qt).
QString textBefore(const QString& surrounding, uint32_t cursor, bool countsUtf16);
// Whether `inserted` ends the text before the caret. A text view tells only the caret's line:
// a multi-line text then shows just its last line.
bool endsWithInserted(const QString& before, const QString& inserted);
// Deletes `text`, which stands right before the caret, as surrounding text.
void deleteBeforeCaret(IBusEngine* engine, const QString& text, bool countsUtf16);
// For applications that tell no surrounding text: BackSpaces forwarded to them.
void forwardBackSpaces(IBusEngine* engine, qsizetype count);
// The text as forwarded key presses, one a character; false, forwarding nothing, when a
// character has no key symbol.
bool forwardAsKeys(IBusEngine* engine, const QString& text);

} // namespace quorvel::ibus
