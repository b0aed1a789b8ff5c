#include "SkinTones.h"

#include "base/Text.h"

namespace quorvel {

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
    if (text::graphemeCount(text) != 1)
        return false;
    return text::graphemeCount(text + skinToneModifiers().first()) == 1;
}

QStringList skinToneVariants(const QString& text)
{
    if (!supportsSkinTone(text))
        return { text };
    QStringList variants { text };
    for (const QString& modifier : skinToneModifiers())
        variants.append(text + modifier);
    return variants;
}

} // namespace quorvel
