#pragma once

#include "data/Result.h"
#include "data/Snippet.h"
#include "data/SnippetColumns.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace quorvel {

// The JSON formats that carry snippets: the built-in data files, the user snippet file and
// the import and export file. Readers are strict: one malformed record fails the whole
// document, and the error names the record (counted from 1) and the member.
namespace formats {

enum class Layout {
    Compact, // the user snippet file
    Pretty, // the export file: indented, members sorted by key
};

Result<QList<EmojiData>> decodeEmojiData(const QByteArray& json);
Result<QList<Snippet>> decodeSnippets(const QByteArray& json);
// The same, straight into the compact form: the plain form makes no Snippet list on the way.
Result<SnippetColumns> decodeSnippetColumns(const QByteArray& json);
QByteArray encodeSnippets(const QList<Snippet>& snippets, Layout layout);
QByteArray encodeSnippets(const SnippetColumns& snippets, Layout layout);

QJsonObject snippetToJson(const Snippet& snippet);

} // namespace formats
} // namespace quorvel
