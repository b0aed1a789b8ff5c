#include "data/SnippetFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using formats::decodeEmojiData;
using formats::decodeSnippets;
using formats::encodeSnippets;
using formats::Layout;

Snippet userSnippet(const QString& trigger)
{
    return Snippet { QStringLiteral("6F9619FF-8B86-4011-B42D-00C04FC964FF"), QStringLiteral("Signature"), trigger,
        QStringLiteral("Best,\n\"Ann\" \\ {{date}}"), { QStringLiteral("sig"), QStringLiteral("mail") },
        QStringLiteral("Custom"), false };
}

const char* const kEmojiRecord
    = R"({"name":"waving hand","trigger":"wave","replacement":"👋","keywords":["hello"],"category":"People"})";

TEST(SnippetFormats, EmojiDataReadsEveryRecordInOrderAndIgnoresOtherMembers)
{
    const QByteArray json = QByteArrayLiteral("[") + kEmojiRecord
        + R"(,{"category":"Objects","keywords":[],"replacement":"🎉","trigger":"tada","name":"party popper","unicode":"1F389"}])";
    const Result<QList<EmojiData>> records = decodeEmojiData(json);
    ASSERT_TRUE(records) << records.error().toStdString();
    ASSERT_EQ(records.value().size(), 2);
    EXPECT_EQ(records.value()[0],
        (EmojiData { QStringLiteral("waving hand"), QStringLiteral("wave"), QStringLiteral("👋"),
            { QStringLiteral("hello") }, QStringLiteral("People") }));
    EXPECT_EQ(records.value()[1].trigger, QStringLiteral("tada"));
    EXPECT_TRUE(records.value()[1].keywords.isEmpty());
}

// One bad record fails the whole document, and the message says where.
TEST(SnippetFormats, MalformedEmojiDataFailsWithTheRecordAndMember)
{
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        { R"([{"name":"a","trigger":"a","replacement":"a","category":"c"}])",
            R"(record 1: member "keywords" is missing)" },
        { R"([{"name":"a","trigger":"a","replacement":"a","keywords":"x","category":"c"}])",
            R"(record 1: member "keywords" is not an array of strings)" },
        { R"([{"name":"a","trigger":"a","replacement":"a","keywords":["x",1],"category":"c"}])",
            R"(record 1: member "keywords" is not an array of strings)" },
        { R"([{"name":"a","trigger":"a","replacement":"a","keywords":[],"category":"c"},)"
          R"({"name":"b","trigger":7,"replacement":"b","keywords":[],"category":"c"}])",
            R"(record 2: member "trigger" is not a string)" },
        { R"([{"name":"a","trigger":"a","replacement":"a","keywords":[],"category":null}])",
            R"(record 1: member "category" is not a string)" },
        { R"([[]])", "record 1 is not a JSON object" },
        { R"({"name":"a"})", "the top level is not a JSON array" },
        { "", "the file is empty" },
        { " \n", "the file is empty" },
    };
    for (const auto& c : cases) {
        const Result<QList<EmojiData>> records = decodeEmojiData(c.json);
        ASSERT_FALSE(records) << c.json;
        EXPECT_EQ(records.error(), QString::fromUtf8(c.error)) << c.json;
    }
}

TEST(SnippetFormats, InvalidJsonTextSaysWhereItBroke)
{
    const Result<QList<Snippet>> snippets = decodeSnippets(R"([{"id": "x",)");
    ASSERT_FALSE(snippets);
    EXPECT_TRUE(snippets.error().startsWith(QStringLiteral("the text is not valid JSON (")))
        << snippets.error().toStdString();
    EXPECT_TRUE(snippets.error().contains(QStringLiteral("at byte"))) << snippets.error().toStdString();
}

TEST(SnippetFormats, UserFileRoundTripsInCompactForm)
{
    const QList<Snippet> snippets { userSnippet(QStringLiteral("sig")), userSnippet(QStringLiteral("sig2")) };
    const QByteArray json = encodeSnippets(snippets, Layout::Compact);
    EXPECT_FALSE(json.contains('\n')) << json.toStdString();
    const Result<QList<Snippet>> decoded = decodeSnippets(json);
    ASSERT_TRUE(decoded) << decoded.error().toStdString();
    EXPECT_EQ(decoded.value(), snippets);
}

TEST(SnippetFormats, EverySnippetMemberIsRequiredAndTyped)
{
    const QJsonObject complete = formats::snippetToJson(userSnippet(QStringLiteral("sig")));
    for (const QString& key : complete.keys()) {
        QJsonObject missing = complete;
        missing.remove(key);
        QJsonObject wrongType = complete;
        wrongType.insert(key, key == QLatin1String("isBuiltIn") ? QJsonValue(1) : QJsonValue(true));
        for (const QJsonObject& record : { missing, wrongType }) {
            const QByteArray json = QJsonDocument(QJsonArray { complete, record }).toJson();
            const Result<QList<Snippet>> decoded = decodeSnippets(json);
            ASSERT_FALSE(decoded) << json.toStdString();
            EXPECT_TRUE(decoded.error().startsWith(QStringLiteral("record 2: member \"%1\" ").arg(key)))
                << decoded.error().toStdString();
        }
    }
}

TEST(SnippetFormats, ExtraMembersAreIgnoredAndNotWrittenBack)
{
    QJsonObject record = formats::snippetToJson(userSnippet(QStringLiteral("sig")));
    record.insert(QStringLiteral("color"), QStringLiteral("blue"));
    const Result<QList<Snippet>> decoded = decodeSnippets(QJsonDocument(QJsonArray { record }).toJson());
    ASSERT_TRUE(decoded) << decoded.error().toStdString();
    EXPECT_FALSE(encodeSnippets(decoded.value(), Layout::Compact).contains("color"));
}

TEST(SnippetFormats, ExportIsIndentedWithMembersSortedByKey)
{
    const QByteArray json = encodeSnippets({ userSnippet(QStringLiteral("sig")) }, Layout::Pretty);
    const char* const order[]
        = { "\"category\"", "\"id\"", "\"isBuiltIn\"", "\"keywords\"", "\"name\"", "\"replacement\"", "\"trigger\"" };
    qsizetype previous = -1;
    for (const char* key : order) {
        const qsizetype at = json.indexOf(key);
        EXPECT_GT(at, previous) << key << "\n" << json.toStdString();
        previous = at;
    }
    EXPECT_TRUE(json.contains("\n        \"category\"")) << json.toStdString();
    EXPECT_EQ(decodeSnippets(json).value(), QList<Snippet> { userSnippet(QStringLiteral("sig")) });
}

TEST(SnippetFormats, EmptyListsAreEmptyArrays)
{
    EXPECT_EQ(encodeSnippets(QList<Snippet> {}, Layout::Compact), QByteArray("[]"));
    EXPECT_EQ(QJsonDocument::fromJson(encodeSnippets(QList<Snippet> {}, Layout::Pretty)), QJsonDocument(QJsonArray {}));
    const Result<QList<Snippet>> decoded = decodeSnippets("[]");
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded.value().isEmpty());
}

} // namespace
} // namespace quorvel
