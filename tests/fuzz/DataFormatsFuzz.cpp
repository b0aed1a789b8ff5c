// Documents for the JSON readers of the data files: raw bytes, JSON assembled from the
// tokens these formats are made of, or arrays of objects built from their member names, so
// that most inputs get past the parser to the record checks. Checks that a reader either fails with a message or gives
// records that write out and read back unchanged.
#include "FuzzInput.h"
#include "data/SnippetFormats.h"
#include "data/UsageFormats.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace quorvel;
using fuzz::check;

namespace {

const char* const kTokens[] = { "[", "]", "{", "}", ",", ",", ":", ":", " ", "\"name\"", "\"trigger\"",
    "\"replacement\"", "\"keywords\"", "\"category\"", "\"id\"", "\"isBuiltIn\"", "\"timestamp\"", "\"x\"", "\"sm\"",
    "\"\\u00e9\"", "\"e\\u0301\"", "\"\\ud83d\\udc4d\"", "\"\\ud800\"", "\"\\u0000\"", "\"\\n\\t\\\"\"", "\"_a_\"",
    "\"\"", "true", "false", "null", "0", "1", "-1.5", "2.0", "1e308", "1e400", "-0", "732196800.25",
    "9223372036854775807", "9223372036854775808", "\"\xc3\xa9\"", "\"\xff\"" };

const char* const kKeys[] = { "name", "trigger", "replacement", "keywords", "category", "id", "isBuiltIn", "timestamp",
    "extra", "smile", "" };

const char* const kValues[] = { "\"x\"", "\"\"", "\"e\\u0301\"", "\"\\ud800\"", "\"tab\\there\"", "[]", "[\"a\"]",
    "[\"a\",\"b_c\"]", "[1]", "[[]]", "true", "false", "null", "0", "3", "-2", "1.5", "2.0", "732196800.125", "-0.001",
    "1e300", "9007199254740993", "{}" };

// An array of objects, or one object, with members from the formats' own keys: most records
// are close to valid, so the member checks and the writers get exercised.
QByteArray structured(fuzz::FuzzInput& input)
{
    const auto object = [&input] {
        QByteArray json = "{";
        for (size_t n = input.pick(10); n > 0; --n) {
            json += '"' + QByteArray(input.pickFrom(kKeys)) + "\":" + input.pickFrom(kValues);
            if (n > 1)
                json += ',';
        }
        return json + '}';
    };
    if (input.pick(4) == 0)
        return object();
    QByteArray json = "[";
    for (size_t n = input.pick(5); n > 0; --n)
        json += object() + (n > 1 ? "," : "");
    return json + ']';
}

QByteArray assemble(fuzz::FuzzInput& input)
{
    QByteArray json;
    while (!input.atEnd())
        json += input.pickFrom(kTokens);
    return json;
}

template <typename T> void checkFailure(const Result<T>& result)
{
    check(!result.error().isEmpty(), "a failure without a message");
}

void snippets(const QByteArray& json)
{
    const Result<QList<Snippet>> decoded = formats::decodeSnippets(json);
    if (!decoded)
        return checkFailure(decoded);
    for (const formats::Layout layout : { formats::Layout::Compact, formats::Layout::Pretty }) {
        const Result<QList<Snippet>> again = formats::decodeSnippets(formats::encodeSnippets(decoded.value(), layout));
        check(again && again.value() == decoded.value(), "snippets changed on the way through a file");
    }
}

void emojiData(const QByteArray& json)
{
    const Result<QList<EmojiData>> decoded = formats::decodeEmojiData(json);
    if (!decoded)
        checkFailure(decoded);
}

void counts(const QByteArray& json)
{
    const Result<UsageCounts> decoded = formats::decodeUsageCounts(json);
    if (!decoded)
        return checkFailure(decoded);
    const Result<UsageCounts> again = formats::decodeUsageCounts(formats::encodeUsageCounts(decoded.value()));
    check(again && again.value() == decoded.value(), "counts changed on the way through a file");
}

void events(const QByteArray& json)
{
    const Result<QList<UsageEvent>> decoded = formats::decodeUsageEvents(json);
    if (!decoded)
        return checkFailure(decoded);
    const Result<QList<UsageEvent>> again = formats::decodeUsageEvents(formats::encodeUsageEvents(decoded.value()));
    check(again && again.value() == decoded.value(), "events changed on the way through a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    QByteArray json;
    switch (input.byte() % 4) {
    case 0:
        json = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        break;
    case 1:
        json = assemble(input);
        break;
    default:
        json = structured(input);
        break;
    }
    snippets(json);
    emojiData(json);
    counts(json);
    events(json);
    return 0;
}
