#pragma once

#include "data/Result.h"
#include "data/Snippet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The built-in emoji's names and keywords in another language than English, from the files
// resources/emoji-names/<locale>.tsv (one line per emoji: the emoji as the emoji data file
// writes it, its name, then its keywords, separated by tabs; "#" starts a comment line).
namespace quorvel::emojiNames {

struct Words {
    QString name; // empty when the language gives keywords only
    QStringList keywords;
};
using Table = QHash<QString, Words>; // by emoji

// The locale of the first UI language that has a file in the folder, trying each language
// and then its shorter forms ("de-AT", then "de"). Nothing when English comes first, since
// the built-in data is English, or when no language has a file.
std::optional<QString> localeFor(const QStringList& uiLanguages, const QString& folder);

// The whole file; an error names the line that is not made of an emoji and its name.
Result<Table> read(const QString& path);

// Whether people who write the language often leave its accents out (French "etoile" for
// "étoile"), so that its words are also matched without them.
bool foldsAccents(const QString& locale);

// The built-in emoji with the language's name shown, and the language's keywords and name
// (and the English name) ahead of their own keywords, all counted as chosen for the emoji.
// Other snippets come back as they were.
QList<Snippet> localised(QList<Snippet> snippets, const Table& table, bool withoutAccents);

} // namespace quorvel::emojiNames
