#pragma once

#include "preferences/SkinTone.h"

#include <QString>
#include <QStringList>

namespace quorvel {

// The five emoji modifiers, light (U+1F3FB) to dark (U+1F3FF), each one code point.
const QStringList& skinToneModifiers();

// Whether the text is one of the emoji that Unicode gives skin-tone forms (👍, 🧑‍💻, 🤷‍♀️; not
// 🚀 or ❤️), with or without variation selectors. Built-in and user snippets are judged alike.
bool supportsSkinTone(const QString& text);
// The text alone, or the text followed by its five toned forms, light first: the position of
// each form is its SkinTone.
QStringList skinToneVariants(const QString& text);
// The text's form in that tone; the text itself for SkinTone::None or where it takes no tone.
QString withSkinTone(const QString& text, SkinTone tone);

} // namespace quorvel
