#include "SkinToneChoices.h"

#include "data/SkinTones.h"
#include "preferences/Preferences.h"

namespace quorvel {

namespace {
// ✌ and ✌️ are one emoji and share their tone.
QString emojiKey(const QString& replacement)
{
    QString key = replacement;
    key.remove(QChar(0xFE0F));
    return key;
}
} // namespace

QString SkinToneChoices::offered(const QString& replacement) const
{
    if (!supportsSkinTone(replacement))
        return replacement;
    return withSkinTone(replacement, toneFor(replacement));
}

QStringList SkinToneChoices::offeredReplacements(const QList<Snippet>& results) const
{
    QStringList offered;
    QStringList toned;
    for (const Snippet& snippet : results) {
        offered.append(snippet.replacement);
        if (supportsSkinTone(snippet.replacement))
            toned.append(emojiKey(snippet.replacement));
    }
    if (toned.isEmpty())
        return offered;
    const Preferences preferences(m_defaults);
    const SkinTone byDefault = preferences.defaultSkinTone();
    const QList<std::optional<SkinTone>> picked = preferences.pickedSkinTones(toned);
    qsizetype next = 0;
    for (QString& replacement : offered) {
        if (supportsSkinTone(replacement))
            replacement = withSkinTone(replacement, picked[next++].value_or(byDefault));
    }
    return offered;
}

QStringList SkinToneChoices::variants(const QString& replacement) const
{
    QStringList forms = skinToneVariants(replacement);
    if (forms.size() > 1)
        forms.move(static_cast<qsizetype>(toneFor(replacement)), 0);
    return forms;
}

void SkinToneChoices::remember(const QString& replacement, const QString& variant)
{
    // Any text's one "form" is the text itself: only an emoji that takes a tone has a choice.
    if (!supportsSkinTone(replacement))
        return;
    const qsizetype tone = skinToneVariants(replacement).indexOf(variant);
    if (tone < 0)
        return;
    Preferences(m_defaults).setPickedSkinTone(emojiKey(replacement), static_cast<SkinTone>(tone));
}

SkinTone SkinToneChoices::toneFor(const QString& replacement) const
{
    const Preferences preferences(m_defaults);
    return preferences.pickedSkinTone(emojiKey(replacement)).value_or(preferences.defaultSkinTone());
}

} // namespace quorvel
