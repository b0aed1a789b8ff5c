// Search over the shipped data: what a user gets first for everyday queries, in English and
// in the languages the emoji names come in, and the prepared index against the plain rules
// once the emoji carry another language's words.
#include "DataFixture.h"
#include "SearchReference.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class BuiltInSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(QDir(resources).filePath(QStringLiteral("emoji-names/de.tsv"))))
            GTEST_SKIP() << "no built-in data in " << resources.toStdString();
    }

    // A store of the shipped data and no user data, in the given UI languages.
    void makeStore(const QStringList& languages = {})
    {
        store = std::make_unique<SnippetStore>(clock, fixture.data(), resources);
        store->waitForUserSnippets();
        if (!languages.isEmpty())
            store->localiseEmoji(languages);
    }

    // The first result's emoji and shown name.
    std::pair<QString, QString> first(const QString& query)
    {
        const QList<Snippet> results = store->search(query, 8);
        if (results.isEmpty())
            return {};
        return { results.first().replacement, results.first().name };
    }

    const QString resources = SnippetStore::resourcesDirectory();
    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    std::unique_ptr<SnippetStore> store;
};

// Either emoji is what people mean; the first one named is what the data gives today.
TEST_F(BuiltInSearchTest, EverydayQueriesPutTheExpectedEmojiFirst)
{
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        { "sad", { "😢", "😞" } },
        { "party", { "🎉", "🥳" } },
        { "heart", { "❤️" } },
        { "fire", { "🔥" } },
        { "ok", { "👌" } },
        { "cry", { "😢" } },
        { "smile", { "😄", "🙂" } },
        { "laugh", { "😆", "😂" } },
        { "happy", { "😀", "😊" } },
        { "thumbs", { "👍" } },
        { "thumbs down", { "👎" } },
        { "thumbs_down", { "👎" } },
        { "wave", { "👋" } },
        { "clap", { "👏" } },
        { "star", { "⭐" } },
        { "rocket", { "🚀" } },
        { "angry", { "😠", "😡" } },
        { "kiss", { "💋", "😘" } },
        { "flag_de", { "🇩🇪" } },
        { "de", { "🇩🇪" } },
        { "flag_fr", { "🇫🇷" } },
        { "flag dk", { "🇩🇰" } },
        { "shrug", { "🤷" } },
        { "tada", { "🎉" } },
    };
    makeStore();
    for (const auto& c : cases) {
        const QString emoji = first(QString::fromUtf8(c.query)).first;
        EXPECT_TRUE(c.expected.contains(emoji)) << c.query << " gave " << emoji.toStdString();
    }
}

// A hit on one of the broad words never beats an emoji whose name starts with the query, and
// a kaomoji's trigger no longer takes the place of the emoji it was named after.
TEST_F(BuiltInSearchTest, BroadWordsAndKaomojiYieldToTheEmojiNamedSo)
{
    makeStore();
    const auto rank = [this](const char* query, const char* emoji) {
        const QList<Snippet> results = store->search(QString::fromUtf8(query), 8);
        for (qsizetype i = 0; i < results.size(); ++i) {
            if (results[i].replacement == QString::fromUtf8(emoji))
                return i;
        }
        return qsizetype { 99 };
    };
    EXPECT_LT(rank("up", "⬆️"), rank("up", "🤮")); // "up arrow" over the broad word up
    EXPECT_LT(rank("party", "🎉"), rank("party", "🍕"));
    EXPECT_LT(rank("rock", "🎸"), rank("rock", "🤨"));
    for (const char* query : { "sad", "party", "love", "laugh", "happy", "crying" })
        EXPECT_FALSE(store->search(QString::fromUtf8(query), 1).first().category == QLatin1String("Kaomoji")) << query;
    // The kaomoji keep their old words.
    const QList<Snippet> sad = store->search(QStringLiteral("sad"), 100);
    EXPECT_TRUE(std::any_of(sad.begin(), sad.end(), [](const Snippet& s) { return s.trigger == "kao_sad"; }));
}

TEST_F(BuiltInSearchTest, EmojiAnswerInTheUsersLanguageBesideEnglish)
{
    const struct {
        QStringList languages;
        const char* query;
        const char* emoji;
        const char* name; // as the popup shows it
    } cases[] = {
        { { "de-AT", "de" }, "daumen", "👍", "Daumen hoch" },
        { { "de-DE" }, "Daumen runter", "👎", "Daumen runter" },
        { { "de-DE" }, "daumen_runter", "👎", "Daumen runter" },
        { { "de-DE" }, "feuer", "🔥", "Feuer" },
        { { "de-DE" }, "thumbsup", "👍", "Daumen hoch" },
        { { "fr-FR" }, "visage qui pleure", "😢", "visage qui pleure" },
        { { "fr-FR" }, "étoile", "⭐", "étoile" },
        { { "fr-CA" }, "feu", "🔥", "feu" },
        { { "ja-JP" }, "泣き顔", "😢", "泣き顔" },
        { { "ja-JP" }, "ネコ", "🐈", "ネコ" },
        { { "zh-Hans-CN" }, "哭", "😢", "哭" },
        { { "zh-Hans-CN" }, "猫", "🐈", "猫" },
        { { "zh-Hant-TW" }, "貓", "🐈", "貓" },
    };
    for (const auto& c : cases) {
        makeStore(c.languages);
        const auto [emoji, name] = first(QString::fromUtf8(c.query));
        EXPECT_EQ(emoji, QString::fromUtf8(c.emoji)) << c.query;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.query;
    }
}

// French is written without its accents as often as with them.
TEST_F(BuiltInSearchTest, FrenchWordsAreFoundWithoutTheirAccents)
{
    makeStore({ QStringLiteral("fr-FR") });
    for (const char* query : { "etoile", "ETOILE", "fete" }) {
        const QList<Snippet> results = store->search(QString::fromUtf8(query), 8);
        EXPECT_TRUE(std::any_of(results.begin(), results.end(), [](const Snippet& s) {
            return s.name == QStringLiteral("étoile") || s.name == QStringLiteral("visage festif");
        })) << query;
    }
}

TEST_F(BuiltInSearchTest, EnglishFirstOrNoFileKeepsTheEnglishNames)
{
    for (const QStringList& languages :
        { QStringList { "en-US", "de-DE" }, QStringList { "en-GB" }, QStringList { "xx-YY" }, QStringList {} }) {
        makeStore(languages);
        EXPECT_EQ(first(QStringLiteral("thumbsup")).second, QStringLiteral("thumbs up"))
            << languages.join(' ').toStdString();
        EXPECT_TRUE(store->search(QStringLiteral("daumen"), 8).isEmpty());
    }
}

TEST_F(BuiltInSearchTest, SameResultsAsThePlainAlgorithmWithAnotherLanguage)
{
    fixture.writeData(QStringLiteral("usage-counts.json"), R"({"smile":4,"heart":11,"cat":2})");
    // Before the one-character lists are built, and after.
    for (const bool built : { false, true }) {
        for (const char* language : { "de-DE", "fr-FR", "ja-JP", "zh-CN" }) {
            makeStore({ QString::fromLatin1(language) });
            if (built)
                store->finishSearchIndex();
            const QHash<QString, qint64> counts = store->usageTracker()->usageCounts();
            for (const char* query : { "d", "da", "daumen", "herz", "e", "é", "ü", "étoile", "etoile", "coeur", "泣",
                     "猫", "笑顔", "哭", "貓", "sm", "thumbs down", "flag_de", "up", "party", "_" }) {
                const QString q = QString::fromUtf8(query);
                ASSERT_EQ(store->search(q, 8), test::reference::search(store->allSnippets(), counts, q, 8))
                    << language << " " << query << (built ? " built" : "");
            }
        }
    }
}

} // namespace
} // namespace quorvel
