#pragma once

#include "data/Snippet.h"
#include "preferences/SkinTone.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

class UserDefaults;

// The tone an emoji that takes one is offered in: the one last picked for that emoji in the
// skin-tone row, else the default tone of the settings. Both live in the preferences and are
// read afresh on each call. Kaomoji, snippets and emoji without toned forms are always
// offered as they are; usage is counted under the entry, whatever tone went in.
class SkinToneChoices final {
public:
    explicit SkinToneChoices(UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }

    // What Return inserts for an entry of this replacement, and what its row shows.
    QString offered(const QString& replacement) const;
    // The same for every result, in their order, the preferences read once: the popup's rows.
    QStringList offeredReplacements(const QList<Snippet>& results) const;
    // The skin-tone row: the offered form first, then the other forms in their order
    // (plain, light to dark). The replacement alone where it takes no tone.
    QStringList variants(const QString& replacement) const;
    // `variant`, one of the row's forms of `replacement`, was inserted: it is offered from
    // now on, the plain form too. Any other text is ignored.
    void remember(const QString& replacement, const QString& variant);

private:
    SkinTone toneFor(const QString& replacement) const;

    UserDefaults& m_defaults;
};

} // namespace quorvel
