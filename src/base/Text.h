#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::text {

// User-perceived characters (extended grapheme clusters).
qsizetype graphemeCount(const QString& text);
QString firstGrapheme(const QString& text);
// The text without its last user-perceived character; empty stays empty.
QString withoutLastGrapheme(const QString& text);
QStringList graphemes(const QString& text);
// Unicode scalar values (code points): a lone surrogate counts as one.
qsizetype codePointCount(const QString& text);

} // namespace quorvel::text
