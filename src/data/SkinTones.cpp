#include "SkinTones.h"

#include <string>
#include <unordered_set>

namespace quorvel {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kVariationSelector = 0xFE0F;

// Unicode's list of emoji with skin-tone forms; a modifier on anything else is shown as a
// separate swatch (a rocket followed by a brown square), not as a toned emoji.
const std::unordered_set<std::u32string>& tonedEmoji()
{
    static const std::unordered_set<std::u32string> table {
#include "SkinTones.inc"
    };
    return table;
}

std::u32string codePointsOf(const QString& text)
{
    std::u32string codePoints;
    for (const uint codePoint : text.toUcs4())
        codePoints.push_back(char32_t(codePoint));
    return codePoints;
}

// Whether ✌ or ✌️ is typed, it is the same emoji.
std::u32string withoutVariationSelectors(const QString& text)
{
    std::u32string codePoints = codePointsOf(text);
    std::erase(codePoints, kVariationSelector);
    return codePoints;
}

bool isBase(char32_t codePoint)
{
    return tonedEmoji().contains(std::u32string(1, codePoint));
}

// The tone goes right after the first person of a sequence (🧑🏻‍💻, not 🧑‍💻🏻), in place of a
// variation selector there, and after the last one too when a sequence names two people
// (🧑🏻‍🤝‍🧑🏻); whatever stands between them (🤝, ❤️, 💋) keeps no tone.
QString withTone(const std::u32string& codePoints, char32_t modifier)
{
    size_t lastPart = 0;
    for (size_t i = 0; i < codePoints.size(); ++i)
        if (codePoints[i] == kZeroWidthJoiner)
            lastPart = i + 1;
    const bool toneLastPart = lastPart > 0 && lastPart < codePoints.size() && isBase(codePoints[lastPart]);

    std::u32string toned;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        toned.push_back(codePoints[i]);
        if (i == 0 || (i == lastPart && toneLastPart)) {
            toned.push_back(modifier);
            if (i + 1 < codePoints.size() && codePoints[i + 1] == kVariationSelector)
                ++i;
        }
    }
    return QString::fromUcs4(toned.data(), static_cast<qsizetype>(toned.size()));
}

} // namespace

const QStringList& skinToneModifiers()
{
    static const QStringList modifiers = [] {
        QStringList list;
        for (char32_t codePoint = 0x1F3FB; codePoint <= 0x1F3FF; ++codePoint)
            list.append(QString::fromUcs4(&codePoint, 1));
        return list;
    }();
    return modifiers;
}

bool supportsSkinTone(const QString& text)
{
    return tonedEmoji().contains(withoutVariationSelectors(text));
}

QStringList skinToneVariants(const QString& text)
{
    if (!supportsSkinTone(text))
        return { text };
    const std::u32string codePoints = codePointsOf(text);
    QStringList variants { text };
    for (char32_t modifier = 0x1F3FB; modifier <= 0x1F3FF; ++modifier)
        variants.append(withTone(codePoints, modifier));
    return variants;
}

QString withSkinTone(const QString& text, SkinTone tone)
{
    if (tone == SkinTone::None || !supportsSkinTone(text))
        return text;
    const auto modifier = static_cast<char32_t>(0x1F3FB + static_cast<int>(tone) - 1);
    return withTone(codePointsOf(text), modifier);
}

} // namespace quorvel
