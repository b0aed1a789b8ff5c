#include "data/SnippetListReader.h"

#include "data/SnippetFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using formats::readSnippetList;

// The snippets a document tree makes of the text, member by member, as the general reader
// takes them.
QList<Snippet> byTree(const QByteArray& json)
{
    QList<Snippet> snippets;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject o = value.toObject();
        QStringList keywords;
        for (const QJsonValue& keyword : o.value("keywords").toArray())
            keywords.append(keyword.toString());
        snippets.append(Snippet { o.value("id").toString(), o.value("name").toString(), o.value("trigger").toString(),
            o.value("replacement").toString(), keywords, o.value("category").toString(),
            o.value("isBuiltIn").toBool() });
    }
    return snippets;
}

QByteArray record(const char* replacement, const char* keywords = R"(["a","b"])")
{
    return QByteArray(R"({"category":"Custom","id":"1","isBuiltIn":false,"keywords":)") + keywords
        + R"(,"name":"n","replacement":")" + replacement + R"(","trigger":"t"})";
}

TEST(SnippetListReader, ReadsWhatADocumentTreeReads)
{
    const QByteArray cases[] = {
        "[]",
        " \n[ ]\t",
        "[" + record("plain") + "]",
        "[" + record("") + "," + record("two", "[]") + "]",
        "[" + record(R"(line\nbreak \"quoted\" back\\slash \/ \t\b\f\r)") + "]",
        "[" + record(R"(\u00e9t\u00C9 \ud83d\ude00 \u2713)") + "]",
        "[" + record("caf\xC3\xA9 \xF0\x9F\x98\x84 (\xE3\x83\x84)") + "]",
        // Written by the export: indented, members in another order, true.
        formats::encodeSnippets({ Snippet { "A", "B", "c", "d\ne", { "k" }, "Cat", true } }, formats::Layout::Pretty),
        R"([{"trigger":"t","replacement":"r","name":"n","keywords":[ "x" , "y" ],"isBuiltIn":true,"id":"i","category":"c"}])",
    };
    for (const QByteArray& json : cases) {
        const std::optional<QList<Snippet>> read = readSnippetList(json);
        ASSERT_TRUE(read) << json.toStdString();
        EXPECT_EQ(*read, byTree(json)) << json.toStdString();
        EXPECT_EQ(formats::decodeSnippets(json).value(), *read) << json.toStdString();
    }
}

// Anything past the plain form goes to the general reader, which decides: an error where
// the text is broken, snippets where it holds something the plain form leaves out (Qt's
// reader takes a raw tab, an unknown escape and a lone surrogate too).
TEST(SnippetListReader, LeavesEverythingElseToTheGeneralReader)
{
    const struct {
        QByteArray json;
        bool decodes;
    } cases[] = {
        { "", false },
        { "[", false },
        { "{}", false },
        { "[" + record("x") + "] x", false },
        { "[" + record("x") + ",]", false },
        { "[" + record("cut") + "," + record("x").left(40), false },
        { "[" + record("raw\ttab") + "]", true },
        { "[" + record("bad \xC3 utf-8") + "]", false },
        { "[" + record("bad \\x escape") + "]", true },
        { "[" + record("\\ud83d alone") + "]", true },
        { "[" + record("\\u12g4") + "]", false },
        { R"([{"id":"1"}])", false },
        { "[" + record("x", R"(["a",1])") + "]", false },
        { "[" + record("nul \\u0000 inside") + "]", true },
        { "[" + record("x").replace("\"id\":\"1\"", "\"id\":\"1\",\"future\":[1,{}]") + "]", true },
        { "[" + record("x").replace("\"id\":\"1\"", "\"id\":\"1\",\"id\":\"2\"") + "]", true },
        { "[" + record("x").replace("\"category\"", "\"cat\\u0065gory\"") + "]", true },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(readSnippetList(c.json)) << c.json.toStdString();
        EXPECT_EQ(formats::decodeSnippets(c.json).ok(), c.decodes) << c.json.toStdString();
    }
}

TEST(SnippetListReader, RepeatedCategoriesAndANameLikeItsTriggerShareOneString)
{
    QByteArray json = "[" + record("one") + "," + record("two") + "]";
    const QList<Snippet> read = readSnippetList(json.replace("\"name\":\"n\"", "\"name\":\"t\"")).value();
    EXPECT_EQ(read[0].category.constData(), read[1].category.constData());
    EXPECT_EQ(read[0].name.constData(), read[0].trigger.constData());
    EXPECT_EQ(read[0].name, "t");
}

} // namespace
} // namespace quorvel
