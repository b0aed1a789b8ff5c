#include "KeyChordText.h"

#include "platform/KeyCodes.h"

#include <QHash>

namespace quorvel::keychord {

namespace {
std::optional<uint64_t> modifierNamed(QStringView name)
{
    static const QHash<QString, uint64_t> modifiers { { QStringLiteral("ctrl"), keys::ControlMask },
        { QStringLiteral("shift"), keys::ShiftMask }, { QStringLiteral("alt"), keys::AltMask },
        { QStringLiteral("meta"), keys::SuperMask } };
    const auto found = modifiers.find(name.toString().toLower());
    return found == modifiers.end() ? std::nullopt : std::optional(*found);
}

// X keysyms: Latin-1 characters are their own code, other characters 0x1000000 above theirs.
uint32_t keysymOfCharacter(char32_t character)
{
    return character < 0x100 ? uint32_t(character) : 0x1000000u + uint32_t(character);
}

std::optional<uint32_t> keysymOfName(const QString& name)
{
    static const QHash<QString, uint32_t> named { { QStringLiteral("Space"), 0x0020 },
        { QStringLiteral("Tab"), 0xff09 }, { QStringLiteral("Backspace"), 0xff08 },
        { QStringLiteral("Return"), 0xff0d }, { QStringLiteral("Enter"), 0xff8d }, { QStringLiteral("Esc"), 0xff1b },
        { QStringLiteral("Ins"), 0xff63 }, { QStringLiteral("Del"), 0xffff }, { QStringLiteral("Home"), 0xff50 },
        { QStringLiteral("End"), 0xff57 }, { QStringLiteral("PgUp"), 0xff55 }, { QStringLiteral("PgDown"), 0xff56 },
        { QStringLiteral("Left"), 0xff51 }, { QStringLiteral("Up"), 0xff52 }, { QStringLiteral("Right"), 0xff53 },
        { QStringLiteral("Down"), 0xff54 }, { QStringLiteral("Print"), 0xff61 }, { QStringLiteral("Pause"), 0xff13 } };
    if (const auto found = named.find(name); found != named.end())
        return *found;
    bool isNumber = false;
    const int function = name.startsWith(u'F') ? name.mid(1).toInt(&isNumber) : 0;
    if (isNumber && function >= 1 && function <= 35)
        return 0xffbeu + uint32_t(function - 1); // XK_F1 onwards
    const QList<uint> characters = name.toUcs4();
    if (characters.size() != 1 || !QChar::isPrint(characters.first()))
        return std::nullopt;
    // A letter's key types the small one at its first level.
    return keysymOfCharacter(QChar::toLower(char32_t(characters.first())));
}
} // namespace

std::optional<KeyChord> fromPortableText(const QString& text)
{
    if (text.isEmpty() || text.contains(QLatin1String(", ")))
        return std::nullopt;
    // The key comes last and may itself be "+" ("Ctrl++").
    const qsizetype split = text.endsWith(u'+') ? text.size() - 2 : text.lastIndexOf(u'+');
    const QString key = split < 0 ? text : text.mid(split + 1);
    const std::optional<uint32_t> keysym = keysymOfName(key);
    if (!keysym)
        return std::nullopt;
    KeyChord chord { *keysym, 0 };
    if (split <= 0)
        return split == 0 ? std::nullopt : std::optional(chord);
    for (QStringView name : QStringView(text).left(split).split(u'+')) {
        const std::optional<uint64_t> modifier = modifierNamed(name);
        if (!modifier)
            return std::nullopt;
        chord.modifiers |= *modifier;
    }
    return chord;
}

} // namespace quorvel::keychord
