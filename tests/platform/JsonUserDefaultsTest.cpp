#include "platform/common/JsonUserDefaults.h"

#include "platform/fake/FakeUserDefaults.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

using namespace quorvel;

namespace {

using test::caseName;
using test::writeFile;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList brokenFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("preferences.json.broken-*") }, QDir::Files, QDir::Name);
}

class JsonUserDefaultsTest : public testing::Test {
protected:
    QString folder() const { return QDir(m_dir.path()).filePath(QStringLiteral("config/Quorvel")); }
    QString path() const { return QDir(folder()).filePath(QStringLiteral("preferences.json")); }

    QTemporaryDir m_dir;
};

TEST_F(JsonUserDefaultsTest, ValuesSurviveANewStore)
{
    {
        JsonUserDefaults defaults(path());
        defaults.setString(QStringLiteral("triggerCharacter"), QStringLiteral(";"));
        defaults.setBoolean(QStringLiteral("showMenuBarIcon"), false);
        defaults.setStringList(QStringLiteral("blacklistedApps"), { QStringLiteral("a.b"), QStringLiteral("ä.ö") });
        defaults.setStringList(QStringLiteral("pasteFallbackApps"), {});
        defaults.setString(QStringLiteral("gone"), QStringLiteral("x"));
        defaults.remove(QStringLiteral("gone"));
    }
    JsonUserDefaults reopened(path());
    EXPECT_EQ(reopened.string(QStringLiteral("triggerCharacter")), QStringLiteral(";"));
    EXPECT_EQ(reopened.boolean(QStringLiteral("showMenuBarIcon")), false);
    EXPECT_EQ(reopened.stringList(QStringLiteral("blacklistedApps")),
        QStringList({ QStringLiteral("a.b"), QStringLiteral("ä.ö") }));
    EXPECT_EQ(reopened.stringList(QStringLiteral("pasteFallbackApps")), QStringList());
    EXPECT_FALSE(reopened.string(QStringLiteral("gone")).has_value());
    EXPECT_TRUE(QJsonDocument::fromJson(readFile(path())).isObject());
}

TEST_F(JsonUserDefaultsTest, DefaultLocationIsTheConfigFolder)
{
    test::TempHome home;
    EXPECT_EQ(JsonUserDefaults::defaultFilePath(), home.configHome() + QStringLiteral("/Quorvel/preferences.json"));
}

TEST_F(JsonUserDefaultsTest, FolderIsCreatedOnWriteOnly)
{
    JsonUserDefaults defaults(path());
    EXPECT_FALSE(defaults.string(QStringLiteral("k")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder()));

    defaults.setBoolean(QStringLiteral("k"), true);
    defaults.flush();
    EXPECT_TRUE(QFileInfo::exists(path()));
}

// A reader that opened the file before a change still reads the whole earlier contents: the
// new file replaces the old one instead of being written into it.
TEST_F(JsonUserDefaultsTest, RewriteReplacesTheFileWhole)
{
    JsonUserDefaults defaults(path());
    defaults.setString(QStringLiteral("k"), QStringLiteral("first"));
    defaults.flush();
    const QByteArray before = readFile(path());
    QFile earlierReader(path());
    ASSERT_TRUE(earlierReader.open(QIODevice::ReadOnly));

    defaults.setString(QStringLiteral("k"), QStringLiteral("second, and longer than the first"));
    defaults.flush();

    EXPECT_EQ(earlierReader.readAll(), before);
    EXPECT_EQ(
        JsonUserDefaults(path()).string(QStringLiteral("k")), QStringLiteral("second, and longer than the first"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({ QStringLiteral("preferences.json") }));
}

// The file is written behind the caller's back: what was set reads back at once, in the
// observer too, and a burst of changes ends with the last one in the file.
TEST_F(JsonUserDefaultsTest, ChangesReadBackAtOnceAndTheLastOneLands)
{
    JsonUserDefaults defaults(path());
    QStringList seen;
    defaults.addChangeObserver([&](const QString& key) {
        seen.append(key + QLatin1Char('=') + defaults.string(key).value_or(QStringLiteral("-")));
    });
    defaults.setString(QStringLiteral("a"), QStringLiteral("1"));
    defaults.remove(QStringLiteral("a"));
    defaults.remove(QStringLiteral("never-set"));
    EXPECT_EQ(seen, QStringList({ QStringLiteral("a=1"), QStringLiteral("a=-") }));

    for (int i = 0; i < 200; ++i)
        defaults.setString(QStringLiteral("n"), QString::number(i));
    EXPECT_EQ(defaults.string(QStringLiteral("n")), QStringLiteral("199"));
    defaults.flush();
    EXPECT_EQ(JsonUserDefaults(path()).string(QStringLiteral("n")), QStringLiteral("199"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({ QStringLiteral("preferences.json") }));
}

struct BrokenCase {
    const char* name;
    QByteArray contents;
};

class BrokenFileTest : public JsonUserDefaultsTest, public testing::WithParamInterface<BrokenCase> { };

TEST_P(BrokenFileTest, IsKeptAsideWithItsContentsAndTheStoreStartsEmpty)
{
    writeFile(path(), GetParam().contents);
    test::LogCapture log;

    JsonUserDefaults defaults(path());

    EXPECT_FALSE(defaults.string(QStringLiteral("k")).has_value());
    EXPECT_FALSE(QFileInfo::exists(path()));
    const QStringList broken = brokenFiles(folder());
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(readFile(QDir(folder()).filePath(broken.front())), GetParam().contents);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().startsWith(QStringLiteral("[Settings] ")));
    EXPECT_TRUE(log.lines().front().contains(broken.front()));

    defaults.setString(QStringLiteral("k"), QStringLiteral("v"));
    defaults.flush();
    EXPECT_EQ(readFile(QDir(folder()).filePath(broken.front())), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Contents, BrokenFileTest,
    testing::Values(BrokenCase { "Truncated", R"({"k": "v")" }, BrokenCase { "NotJson", "\xff\xfe garbage" },
        BrokenCase { "Array", R"(["k", "v"])" }, BrokenCase { "Empty", "" }),
    caseName<BrokenCase>);

TEST_F(JsonUserDefaultsTest, AnEarlierBrokenFileIsNeverOverwritten)
{
    writeFile(path(), "first broken");
    test::LogCapture log;
    JsonUserDefaults first(path());
    writeFile(path(), "second broken");
    JsonUserDefaults second(path());

    const QStringList broken = brokenFiles(folder());
    ASSERT_EQ(broken.size(), 2);
    QList<QByteArray> contents;
    for (const QString& name : broken)
        contents.append(readFile(QDir(folder()).filePath(name)));
    EXPECT_TRUE(contents.contains("first broken"));
    EXPECT_TRUE(contents.contains("second broken"));
}

TEST_F(JsonUserDefaultsTest, FailedWriteIsLoggedAndTheValueKept)
{
    // A file where the folder should be makes every write fail.
    writeFile(QDir(m_dir.path()).filePath(QStringLiteral("config/Quorvel")), "in the way");
    JsonUserDefaults defaults(path());
    test::LogCapture log;

    defaults.setString(QStringLiteral("k"), QStringLiteral("v"));
    defaults.flush();

    EXPECT_EQ(defaults.string(QStringLiteral("k")), QStringLiteral("v"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().startsWith(QStringLiteral("[Settings] Failed to save preferences: ")));
}

// The typing rules hold alike for the file store and the in-memory one.
struct TypingCase {
    const char* name;
    QByteArray json; // the stored value of "k"
    std::optional<QString> string;
    std::optional<bool> boolean;
    std::optional<QStringList> list;
};

class TypingTest : public JsonUserDefaultsTest, public testing::WithParamInterface<TypingCase> {
protected:
    std::unique_ptr<UserDefaults> fileStore()
    {
        writeFile(path(), "{\"k\": " + GetParam().json + "}");
        return std::make_unique<JsonUserDefaults>(path());
    }
    std::unique_ptr<UserDefaults> memoryStore()
    {
        auto store = std::make_unique<fake::FakeUserDefaults>();
        const QJsonObject object = QJsonDocument::fromJson("{\"k\": " + GetParam().json + "}").object();
        store->setRawValue(QStringLiteral("k"), object.value(QStringLiteral("k")));
        return store;
    }
};

TEST_P(TypingTest, AValueOfAnotherTypeReadsAsAbsent)
{
    std::unique_ptr<UserDefaults> stores[] = { fileStore(), memoryStore() };
    for (const auto& store : stores) {
        EXPECT_EQ(store->string(QStringLiteral("k")), GetParam().string);
        EXPECT_EQ(store->boolean(QStringLiteral("k")), GetParam().boolean);
        EXPECT_EQ(store->stringList(QStringLiteral("k")), GetParam().list);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, TypingTest,
    testing::Values(TypingCase { "Text", R"("x")", QStringLiteral("x"), std::nullopt, std::nullopt },
        TypingCase { "Boolean", "true", std::nullopt, true, std::nullopt },
        TypingCase { "Number", "1", std::nullopt, std::nullopt, std::nullopt },
        TypingCase { "Null", "null", std::nullopt, std::nullopt, std::nullopt },
        TypingCase { "Object", R"({"a": "b"})", std::nullopt, std::nullopt, std::nullopt },
        TypingCase { "ListOfTexts", R"(["a", "b"])", std::nullopt, std::nullopt,
            QStringList({ QStringLiteral("a"), QStringLiteral("b") }) },
        TypingCase { "EmptyList", "[]", std::nullopt, std::nullopt, QStringList() },
        TypingCase { "MixedList", R"(["a", 1])", std::nullopt, std::nullopt, std::nullopt },
        TypingCase { "NestedList", R"([["a"]])", std::nullopt, std::nullopt, std::nullopt }),
    caseName<TypingCase>);

} // namespace
