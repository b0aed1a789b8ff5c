#pragma once

#include "data/DataFiles.h"
#include "data/SnippetColumns.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvel {

// What reading user-snippets.json and its folder found, before the store takes any of it.
// Reading touches nothing but the two paths, so it may run on any thread.
struct UserSnippetsFile {
    enum Kind {
        FolderUnusable, // the folder cannot be read or made: see folder
        NotThere, // no file: no snippets yet
        BadLink, // a link that leads nowhere (a loop)
        Unreadable, // there, but it cannot be read
        Malformed, // read, but not snippets: bytes holds it, to be kept aside
        Read, // snippets holds it (bytes, from readUserSnippetsBytes until decoded)
    };
    Kind kind = NotThere;
    files::FolderAccess folder;
    QString error; // for BadLink, Unreadable and Malformed: the cause
    QByteArray bytes;
    SnippetColumns snippets;
    files::FileStamp stamp; // of the file as it was read
};

UserSnippetsFile readUserSnippetsFile(const QString& folder, const QString& path);
// The same but for the decoding: a file that could be read is Read with its bytes, and no
// snippets yet.
UserSnippetsFile readUserSnippetsBytes(const QString& folder, const QString& path);
// Decodes the bytes of a file read so: Read with its snippets, or Malformed.
void decodeUserSnippets(UserSnippetsFile& file);

} // namespace quorvel
