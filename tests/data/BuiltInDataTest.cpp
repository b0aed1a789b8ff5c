#include "DataFixture.h"
#include "base/Text.h"
#include "data/RenamedTriggers.h"
#include "data/SkinTones.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The shipped data files, checked for shape and size rather than entry by entry.
class BuiltInDataTest : public testing::Test {
protected:
    QList<EmojiData> load(const QString& name)
    {
        const QString path = QDir(SnippetStore::resourcesDirectory()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            return {};
        }
        const Result<QList<EmojiData>> records = formats::decodeEmojiData(file.readAll());
        EXPECT_TRUE(records) << name.toStdString() << ": " << records.error().toStdString();
        return records ? records.value() : QList<EmojiData> {};
    }

    static void expectWellFormed(const QList<EmojiData>& records, const char* file)
    {
        QSet<QString> triggers;
        for (const EmojiData& r : records) {
            EXPECT_FALSE(r.name.isEmpty()) << file << ": " << r.trigger.toStdString();
            EXPECT_FALSE(r.category.isEmpty()) << file << ": " << r.trigger.toStdString();
            EXPECT_FALSE(r.replacement.isEmpty()) << file << ": " << r.trigger.toStdString();
            // A shortcode is typed after the trigger character: no spaces, no upper case.
            EXPECT_FALSE(r.trigger.isEmpty() || r.trigger.contains(u' ') || r.trigger != r.trigger.toLower())
                << file << ": " << r.trigger.toStdString();
            triggers.insert(r.trigger);
        }
        EXPECT_EQ(triggers.size(), records.size()) << file << " repeats a trigger";
    }
};

TEST_F(BuiltInDataTest, EmojiFileHoldsTheFullSetOfSingleCharacterEmoji)
{
    const QList<EmojiData> emoji = load(QStringLiteral("emoji-data.json"));
    EXPECT_GT(emoji.size(), 1500);
    EXPECT_LT(emoji.size(), 5000);
    expectWellFormed(emoji, "emoji-data.json");
    qsizetype single = 0;
    QSet<QString> categories;
    for (const EmojiData& r : emoji) {
        single += text::graphemeCount(r.replacement) == 1 ? 1 : 0;
        categories.insert(r.category);
    }
    EXPECT_EQ(single, emoji.size()) << "an emoji that is not one character";
    EXPECT_GE(categories.size(), 8);
}

TEST_F(BuiltInDataTest, WellKnownShortcodesAreThere)
{
    QHash<QString, EmojiData> byTrigger;
    for (const EmojiData& r : load(QStringLiteral("emoji-data.json")))
        byTrigger.insert(r.trigger, r);
    for (const char* trigger : { "smile", "+1", "heart", "tada", "wave", "joy" })
        EXPECT_TRUE(byTrigger.contains(QString::fromUtf8(trigger))) << trigger;
    EXPECT_FALSE(byTrigger.value(QStringLiteral("smile")).keywords.isEmpty());
}

// The tone table and the emoji file come from different packages: their spellings must meet.
TEST_F(BuiltInDataTest, BuiltInEmojiTakeATonePreciselyWhenUnicodeGivesThemOne)
{
    QHash<QString, EmojiData> byTrigger;
    for (const EmojiData& r : load(QStringLiteral("emoji-data.json")))
        byTrigger.insert(r.trigger, r);
    const struct {
        const char* trigger;
        bool takesTone;
    } cases[] = {
        { "+1", true },
        { "wave", true },
        { "technologist", true },
        { "woman_shrugging", true },
        { "rocket", false },
        { "heart", false },
        { "star", false },
        { "tada", false },
        { "family_man_woman_girl", false },
    };
    for (const auto& c : cases) {
        const QString trigger = QString::fromUtf8(c.trigger);
        ASSERT_TRUE(byTrigger.contains(trigger)) << c.trigger;
        EXPECT_EQ(supportsSkinTone(byTrigger.value(trigger).replacement), c.takesTone) << c.trigger;
    }
}

// A count moves from an old trigger only to a trigger that exists, and only once nothing
// built in has the old one.
TEST_F(BuiltInDataTest, RenamedTriggersLeadFromTriggersGoneToTriggersThere)
{
    QSet<QString> triggers;
    for (const char* file : { "emoji-data.json", "kaomoji-data.json" }) {
        for (const EmojiData& r : load(QString::fromLatin1(file)))
            triggers.insert(r.trigger);
    }
    for (const auto& [from, to] : kRenamedTriggers) {
        EXPECT_FALSE(triggers.contains(from)) << from.toStdString();
        EXPECT_TRUE(triggers.contains(to)) << to.toStdString();
    }
}

TEST_F(BuiltInDataTest, KaomojiAreLongerThanOneCharacterSoNeverTakeTones)
{
    const QList<EmojiData> kaomoji = load(QStringLiteral("kaomoji-data.json"));
    EXPECT_GT(kaomoji.size(), 50);
    expectWellFormed(kaomoji, "kaomoji-data.json");
    for (const EmojiData& r : kaomoji)
        EXPECT_FALSE(supportsSkinTone(r.replacement)) << r.trigger.toStdString();
}

TEST_F(BuiltInDataTest, TheStoreLoadsBothFilesCleanly)
{
    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    const SnippetStore store(clock, fixture.data(), SnippetStore::resourcesDirectory());
    ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines()[0].endsWith(" built-in emojis"));
    EXPECT_TRUE(log.lines()[1].endsWith(" built-in kaomoji"));
    EXPECT_TRUE(store.builtInSnippets().first().id.startsWith(QLatin1String("emoji_")));
    EXPECT_TRUE(store.builtInSnippets().last().id.startsWith(QLatin1String("kaomoji_")));
}

} // namespace
} // namespace quorvel
