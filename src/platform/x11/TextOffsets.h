#pragma once

#include <QString>

namespace quorvel::x11 {

// How a toolkit counts positions in its accessible text, and the length it wants with an
// inserted text. Positions are translated only within a stretch of text read from the
// toolkit, counted from the stretch's start.
struct TextUnits {
    enum class Offset { CodePoints, Utf16 };
    enum class Length { Utf8Bytes, CodePoints, Utf16 };
    Offset offset = Offset::CodePoints;
    Length length = Length::CodePoints;
    friend bool operator==(const TextUnits&, const TextUnits&) = default;
};

// GTK 3 and Chromium count code points (GTK 3 wants inserted lengths in bytes); Qt, Gecko
// and LibreOffice (VCL, inserted lengths in bytes) count UTF-16 units.
TextUnits textUnitsFor(const QString& toolkitName, const QString& toolkitVersion);

// A UTF-16 position of text as the toolkit counts it, and back. Positions past the end are
// clamped to it; a position inside a surrogate pair counts as the pair's start.
long long toToolkitOffset(const QString& text, long long utf16Position, TextUnits::Offset unit);
long long fromToolkitOffset(const QString& text, long long toolkitOffset, TextUnits::Offset unit);
// The end of `text`, at most `length` UTF-16 units of it in whole code points: a pair the
// cut would split is left out, and so is a lone half at the start.
QString lastCharacters(const QString& text, qsizetype length);
// The length to pass with an inserted text.
int insertedLength(const QString& inserted, TextUnits::Length unit);

} // namespace quorvel::x11
