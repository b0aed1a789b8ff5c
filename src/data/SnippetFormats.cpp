#include "SnippetFormats.h"

#include "data/JsonRecords.h"
#include "data/SnippetListReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace quorvel::formats {

namespace {
const QLatin1StringView kId("id");
const QLatin1StringView kName("name");
const QLatin1StringView kTrigger("trigger");
const QLatin1StringView kReplacement("replacement");
const QLatin1StringView kKeywords("keywords");
const QLatin1StringView kCategory("category");
const QLatin1StringView kIsBuiltIn("isBuiltIn");
const QLatin1StringView kTagCount("tagCount");

EmojiData readEmojiData(json::RecordReader& reader)
{
    EmojiData record;
    record.name = reader.string(kName);
    record.trigger = reader.string(kTrigger);
    record.replacement = reader.string(kReplacement);
    record.keywords = reader.strings(kKeywords);
    record.category = reader.string(kCategory);
    record.tagCount = reader.optionalCount(kTagCount, -1, record.keywords.size());
    return record;
}

Snippet readSnippet(json::RecordReader& reader)
{
    Snippet snippet;
    snippet.id = reader.string(kId);
    snippet.name = reader.string(kName);
    snippet.trigger = reader.string(kTrigger);
    snippet.replacement = reader.string(kReplacement);
    snippet.keywords = reader.strings(kKeywords);
    snippet.category = reader.string(kCategory);
    snippet.isBuiltIn = reader.boolean(kIsBuiltIn);
    return snippet;
}

// Every element read by `read`, or the first record's error.
template <typename T, typename Read> Result<QList<T>> decodeList(const QByteArray& json, Read read)
{
    const Result<QJsonArray> array = json::parseArray(json);
    if (!array)
        return Result<QList<T>>::failureOf(array);
    QList<T> records;
    records.reserve(array.value().size());
    for (qsizetype i = 0; i < array.value().size(); ++i) {
        json::RecordReader reader(array.value().at(i), i);
        T record = read(reader);
        if (reader.failed())
            return Result<QList<T>>::failure(reader.error());
        records.append(std::move(record));
    }
    return records;
}
} // namespace

Result<QList<EmojiData>> decodeEmojiData(const QByteArray& json)
{
    return decodeList<EmojiData>(json, readEmojiData);
}

Result<QList<Snippet>> decodeSnippets(const QByteArray& json)
{
    if (std::optional<QList<Snippet>> plain = readSnippetList(json))
        return std::move(*plain);
    return decodeList<Snippet>(json, readSnippet);
}

Result<SnippetColumns> decodeSnippetColumns(const QByteArray& json)
{
    // Sized for the whole file: the texts take less than its bytes.
    SnippetColumns::Builder plain(std::count(json.begin(), json.end(), '{'), json.size());
    if (visitSnippetList(json, [&plain](const RawSnippet& raw) { plain.append(raw.snippet()); }))
        return plain.finish();
    return decodeList<Snippet>(json, readSnippet).andThen([](const QList<Snippet>& snippets) {
        return Result<SnippetColumns>(SnippetColumns::of(snippets));
    });
}

QJsonObject snippetToJson(const Snippet& snippet)
{
    // QJsonObject keeps its members sorted by key, which is the order the export promises.
    return QJsonObject {
        { kId, snippet.id },
        { kName, snippet.name },
        { kTrigger, snippet.trigger },
        { kReplacement, snippet.replacement },
        { kKeywords, QJsonArray::fromStringList(snippet.keywords) },
        { kCategory, snippet.category },
        { kIsBuiltIn, snippet.isBuiltIn },
    };
}

namespace {
template <typename List> QByteArray encodeList(const List& snippets, Layout layout)
{
    QJsonArray array;
    for (const Snippet& snippet : snippets)
        array.append(snippetToJson(snippet));
    return QJsonDocument(array).toJson(layout == Layout::Compact ? QJsonDocument::Compact : QJsonDocument::Indented);
}
} // namespace

QByteArray encodeSnippets(const QList<Snippet>& snippets, Layout layout)
{
    return encodeList(snippets, layout);
}

QByteArray encodeSnippets(const SnippetColumns& snippets, Layout layout)
{
    return encodeList(snippets, layout);
}

} // namespace quorvel::formats
