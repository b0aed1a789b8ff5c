// Documents for the JSON readers of the data files: raw bytes, JSON assembled from the
// tokens these formats are made of, or arrays of objects built from their member names, so
// that most inputs get past the parser to the record checks. Checks that a reader either fails with a message or gives
// records that write out and read back unchanged; and that the import rules, given the
// decoded snippets (and the raw bytes as one trigger), keep only records that break no
// rule, keep the first of a trigger, count the rest and name the first of them.
#include "FuzzInput.h"
#include "base/Text.h"
#include "data/SnippetFormats.h"
#include "data/SnippetImport.h"
#include "data/UsageFormats.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <iterator>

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
    "1e300", "9007199254740993", "{}",
    // Triggers and replacements at and past the import rules' edges (the fuzz limits below).
    "\"x\"", "\"smile\"", "\"abc\"", "\"abcd\"", "\"a b\"", "\"a:b\"", "\";\"", "\"/x\"", "\"\\u0007\"", "\"a\\u00a0\"",
    "\"\\u3000\"", "\"\\u0085\"", "\"\\u007f\"", "\"\\ud83d\\udc4d\\ud83c\\udffd\"", "\"e\\u0301e\\u0301e\\u0301\"",
    "\"\\u00e9\\u00e9\"", "\"\\u00e9\\u00e9\\u00e9\"", "\"\\u2028\"" };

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

// Pieces of triggers and replacements (JSON string contents), few enough that records repeat
// a trigger, and chosen to stand on both sides of each import rule.
const char* const kTextPieces[] = { "a", "b", "x", "smile", "_", "-", "+1", "\\u00e9", "e\\u0301", "\\ud83d\\udc4d",
    "\\ud83c\\udffd", " ", "\\t", "\\n", "\\u00a0", "\\u2028", "\\u3000", "\\u0085", "\\u0007", "\\u0000", "\\u007f",
    ":", ";", "/", "\\\\", "\\\"" };

QByteArray jsonText(fuzz::FuzzInput& input, size_t maxPieces)
{
    QByteArray json = "\"";
    for (size_t n = input.pick(maxPieces + 1); n > 0; --n)
        json += input.pickFrom(kTextPieces);
    return json + '"';
}

// An array of whole snippet records, now and then one member short: most decode, so that
// the import rules see triggers and replacements of every kind.
QByteArray snippetRecords(fuzz::FuzzInput& input)
{
    QByteArray json = "[";
    for (size_t n = input.pick(7); n > 0; --n) {
        const size_t missing = input.pick(16); // 0 to 6: that member is left out
        const QByteArray members[] = {
            "\"id\":\"i\"",
            "\"name\":" + jsonText(input, 1),
            "\"trigger\":" + jsonText(input, 5),
            "\"replacement\":" + jsonText(input, 6),
            "\"keywords\":" + QByteArray(input.pick(2) ? "[]" : "[\"k\"]"),
            "\"category\":\"c\"",
            "\"isBuiltIn\":" + QByteArray(input.pick(2) ? "false" : "true"),
        };
        QByteArrayList kept;
        for (size_t m = 0; m < std::size(members); ++m) {
            if (m != missing)
                kept.append(members[m]);
        }
        json += '{' + kept.join(',') + '}' + (n > 1 ? "," : "");
    }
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

// The rules said one by one, apart from how triggerProblem walks the text.
bool breaksATriggerRule(const QString& trigger, const snippetImport::Limits& limits)
{
    if (trigger.isEmpty() || text::graphemeCount(trigger) > limits.maxTriggerLength)
        return true;
    for (const QChar c : snippetImport::TriggerCharacters) {
        if (trigger.contains(c))
            return true;
    }
    for (const char32_t c : trigger.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
            return true;
    }
    return false;
}

bool breaksARule(const Snippet& record, const snippetImport::Limits& limits)
{
    return breaksATriggerRule(record.trigger, limits)
        || record.replacement.toUtf8().size() > limits.maxReplacementBytes;
}

void checkTrigger(const QString& trigger, const snippetImport::Limits& limits)
{
    const std::optional<QString> problem = snippetImport::triggerProblem(trigger, limits);
    check(problem.has_value() == breaksATriggerRule(trigger, limits), "a trigger judged against the rules");
    check(!problem || problem->startsWith(QStringLiteral("has ")), "a trigger problem that does not read on");
}

void imports(const QList<Snippet>& records, const snippetImport::Limits& limits)
{
    const QSet<QString> known { QStringLiteral("smile"), QStringLiteral("x") };
    const snippetImport::Plan plan = snippetImport::plan(records, known, limits);

    // What the plan should be, walked here the plain way.
    QList<qsizetype> expected;
    QSet<QString> taken;
    int skipped = 0;
    qsizetype firstSkipped = -1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Snippet& record = records[i];
        checkTrigger(record.trigger, limits);
        const bool bad = breaksARule(record, limits);
        if (!bad && known.contains(record.trigger))
            continue;
        if (bad || taken.contains(record.trigger)) {
            if (skipped++ == 0)
                firstSkipped = i;
            continue;
        }
        taken.insert(record.trigger);
        expected.append(i);
    }

    check(plan.added.size() == expected.size(), "the import added another number of snippets");
    check(plan.summary.added == expected.size(), "the summary counts other than the plan adds");
    check(plan.summary.skipped == skipped, "the import skipped another number of records");
    check(plan.summary.firstSkip.isEmpty() == (skipped == 0), "a skip without its reason, or a reason without one");
    if (firstSkipped >= 0)
        check(plan.summary.firstSkip.startsWith(QStringLiteral("record %1 ").arg(firstSkipped + 1)),
            "the message names another record than the first skipped");
    for (qsizetype n = 0; n < expected.size(); ++n) {
        Snippet same = records[expected[n]];
        same.id = plan.added[n].id;
        same.isBuiltIn = false;
        check(plan.added[n] == same, "an imported snippet differs from its record");
        check(plan.added[n].id.size() == 36, "an imported snippet without a fresh id");
    }
    const QString text = plan.summary.text();
    check(text.startsWith(QStringLiteral("Imported %1 snippet").arg(expected.size())), "the message's count");
    check((skipped == 0) == !text.contains(u';'), "a clean import's message mentions skips, or a skip is not said");
}

void snippets(const QByteArray& json)
{
    const Result<QList<Snippet>> decoded = formats::decodeSnippets(json);
    // The user file is read into the compact form: the same snippets, or the same error.
    const Result<SnippetColumns> compact = formats::decodeSnippetColumns(json);
    check(compact.ok() == decoded.ok(), "the compact reading takes another file");
    if (!decoded)
        return check(compact.error() == decoded.error(), "the compact reading fails otherwise");
    check(compact.value() == decoded.value(), "the compact reading gives other snippets");
    check(formats::encodeSnippets(compact.value(), formats::Layout::Compact)
            == formats::encodeSnippets(decoded.value(), formats::Layout::Compact),
        "the compact snippets are written otherwise");
    for (const formats::Layout layout : { formats::Layout::Compact, formats::Layout::Pretty }) {
        const Result<QList<Snippet>> again = formats::decodeSnippets(formats::encodeSnippets(decoded.value(), layout));
        check(again && again.value() == decoded.value(), "snippets changed on the way through a file");
    }
    imports(decoded.value(), {});
    // Small limits, so that the fuzzer's short texts reach both sides of them.
    imports(decoded.value(), snippetImport::Limits { 3, 4 });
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
    switch (input.byte() % 5) {
    case 0:
        json = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        break;
    case 1:
        json = assemble(input);
        break;
    case 4:
        json = snippetRecords(input);
        break;
    default:
        json = structured(input);
        break;
    }
    snippets(json);
    const QString asText = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkTrigger(asText, {});
    checkTrigger(asText.left(4), snippetImport::Limits { 3, 4 });
    emojiData(json);
    counts(json);
    events(json);
    return 0;
}
