#include "TextOffsets.h"

#include <QList>

#include <algorithm>

namespace quorvel::x11 {

TextUnits textUnitsFor(const QString& toolkitName, const QString& toolkitVersion)
{
    const QString name = toolkitName.toLower();
    if (name == QLatin1String("qt") || name == QLatin1String("gecko"))
        return { TextUnits::Offset::Utf16, TextUnits::Length::Utf16 };
    // LibreOffice's ATK bridge hands out its documents' UTF-16 positions, and reads an
    // inserted length in bytes as ATK has it.
    if (name == QLatin1String("vcl"))
        return { TextUnits::Offset::Utf16, TextUnits::Length::Utf8Bytes };
    if (name == QLatin1String("gtk") && (toolkitVersion.isEmpty() || toolkitVersion.startsWith(QLatin1Char('3'))))
        return { TextUnits::Offset::CodePoints, TextUnits::Length::Utf8Bytes };
    return { TextUnits::Offset::CodePoints, TextUnits::Length::CodePoints };
}

long long toToolkitOffset(const QString& text, long long utf16Position, TextUnits::Offset unit)
{
    const long long end = std::clamp<long long>(utf16Position, 0, text.size());
    if (unit == TextUnits::Offset::Utf16)
        return end;
    long long codePoints = 0;
    for (long long i = 0; i < end; ++i) {
        // The low half of a pair belongs to the code point its high half started.
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            ++codePoints;
    }
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --codePoints;
    return codePoints;
}

long long fromToolkitOffset(const QString& text, long long toolkitOffset, TextUnits::Offset unit)
{
    if (toolkitOffset <= 0)
        return 0;
    if (unit == TextUnits::Offset::Utf16)
        return std::min<long long>(toolkitOffset, text.size());
    long long position = 0;
    for (long long seen = 0; seen < toolkitOffset && position < text.size(); ++seen) {
        const bool pair = text.at(position).isHighSurrogate() && position + 1 < text.size()
            && text.at(position + 1).isLowSurrogate();
        position += pair ? 2 : 1;
    }
    return position;
}

QString lastCharacters(const QString& text, qsizetype length)
{
    qsizetype start = std::max<qsizetype>(0, text.size() - std::max<qsizetype>(length, 0));
    if (start < text.size() && text.at(start).isLowSurrogate())
        ++start;
    return text.mid(start);
}

int insertedLength(const QString& inserted, TextUnits::Length unit)
{
    switch (unit) {
    case TextUnits::Length::Utf8Bytes:
        return static_cast<int>(inserted.toUtf8().size());
    case TextUnits::Length::Utf16:
        return static_cast<int>(inserted.size());
    case TextUnits::Length::CodePoints:
        return static_cast<int>(inserted.toUcs4().size());
    }
    return static_cast<int>(inserted.size());
}

} // namespace quorvel::x11
