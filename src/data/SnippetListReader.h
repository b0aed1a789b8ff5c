#pragma once

#include "data/Snippet.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace quorvel::formats {

// Reads a list of snippet objects straight into snippets, without a document tree: a big
// user file reads several times faster and leaves no tree's scraps behind in memory. It
// takes only the plain form of the format, every object with exactly its seven members,
// and gives nothing for anything else (a member more, a number, odd escapes, an error),
// which the general reader then decides. Where it gives snippets they are those the
// general reader gives. Repeated categories share one string, as a name does its trigger.
std::optional<QList<Snippet>> readSnippetList(QByteArrayView json);

} // namespace quorvel::formats
