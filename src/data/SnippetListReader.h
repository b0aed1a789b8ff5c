#pragma once

#include "data/Snippet.h"

#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>
#include <span>

namespace quorvel::formats {

// A string member as the list holds it: the bytes between its quotes, valid UTF-8, its
// escapes still in them when escaped is set (every one an escape the reader takes).
struct RawText {
    QByteArrayView bytes;
    bool escaped = false;

    QString text() const;
};

// One object of a plain list as it lies in the bytes, every member checked as
// readSnippetList checks it. It points into the bytes and the reader: valid during its visit.
struct RawSnippet {
    RawText id;
    RawText name;
    RawText trigger;
    RawText replacement;
    std::span<const RawText> keywords;
    RawText category;
    bool isBuiltIn = false;

    Snippet snippet() const;
};

// Reads a list of snippet objects straight into snippets, without a document tree: a big
// user file reads several times faster and leaves no tree's scraps behind in memory. It
// takes only the plain form of the format, every object with exactly its seven members,
// and gives nothing for anything else (a member more, a number, odd escapes, an error),
// which the general reader then decides. Where it gives snippets they are those the
// general reader gives. Repeated categories share one string, as a name does its trigger.
std::optional<QList<Snippet>> readSnippetList(QByteArrayView json);

// The same reading without making the snippets: visits each object of a plain list in turn,
// so that a caller that needs only a few of them makes only those. False at the first thing
// readSnippetList does not take, once the objects before it have been visited.
bool visitSnippetList(QByteArrayView json, const std::function<void(const RawSnippet&)>& visit);

} // namespace quorvel::formats
