#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The five emoji modifiers, light (U+1F3FB) to dark (U+1F3FF), each one code point.
const QStringList& skinToneModifiers();

// Whether the text is one user-perceived character that stays one with a modifier after it.
bool supportsSkinTone(const QString& text);
// The text alone, or the text followed by the text with each modifier appended, light first.
QStringList skinToneVariants(const QString& text);

} // namespace quorvel
