#pragma once

#include <QString>

namespace quorvel {

// The dialog shows at most this much of the notes; longer ones end in "…".
inline constexpr qsizetype MaximumReleaseNotesLength = 100000;

// A feed item's notes as the plain text the update dialog shows. HTML is read in one pass
// over the text: tags are dropped, blocks and line breaks become new lines, list items get a
// bullet, entities are decoded, scripts and styles are left out. Nothing is fetched or laid
// out, so however the tags nest the work grows with the length of the notes alone. Notes that
// are not HTML keep their lines.
QString plainReleaseNotes(const QString& notes);

} // namespace quorvel
