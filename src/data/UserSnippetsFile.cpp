#include "UserSnippetsFile.h"

#include "data/SnippetFormats.h"

#include <QFileInfo>

namespace quorvel {

UserSnippetsFile readUserSnippetsFile(const QString& folder, const QString& path)
{
    UserSnippetsFile file = readUserSnippetsBytes(folder, path);
    decodeUserSnippets(file);
    return file;
}

UserSnippetsFile readUserSnippetsBytes(const QString& folder, const QString& path)
{
    UserSnippetsFile file;
    file.folder = files::folderAccess(folder);
    if (file.folder.kind == files::FolderAccess::CannotCreate || file.folder.kind == files::FolderAccess::Unreadable) {
        file.kind = UserSnippetsFile::FolderUnusable;
        return file;
    }
    // Taken before the bytes, so that a change made while they are read counts as newer.
    file.stamp = files::stampOf(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        // A link to a file not made yet is written through by the first save; a loop is not.
        const Result<QString> target = info.isSymLink() ? files::linkTarget(path) : Result<QString>(QString());
        file.kind = target ? UserSnippetsFile::NotThere : UserSnippetsFile::BadLink;
        if (!target)
            file.error = target.error();
        return file;
    }
    Result<QByteArray> bytes = files::readAll(path);
    if (!bytes) {
        file.kind = UserSnippetsFile::Unreadable;
        file.error = bytes.error();
        return file;
    }
    file.kind = UserSnippetsFile::Read;
    file.bytes = std::move(bytes.value());
    return file;
}

void decodeUserSnippets(UserSnippetsFile& file)
{
    if (file.kind != UserSnippetsFile::Read)
        return;
    Result<SnippetColumns> snippets = formats::decodeSnippetColumns(file.bytes);
    if (!snippets) {
        file.kind = UserSnippetsFile::Malformed;
        file.error = snippets.error();
        return;
    }
    file.snippets = std::move(snippets.value());
    file.bytes = {};
}

} // namespace quorvel
