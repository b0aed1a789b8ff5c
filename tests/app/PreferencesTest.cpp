#include "app/Preferences.h"

#include "platform/fake/FakeUserDefaults.h"
#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace quorvel;

namespace {

using test::caseName;

class PreferencesTest : public testing::Test {
protected:
    fake::FakeUserDefaults defaults;
    Preferences preferences { defaults };
};

// A stored value exactly as the store holds it; undefined means absent.
struct TriggerCase {
    const char* name;
    QJsonValue stored;
    QString trigger;
};

void PrintTo(const TriggerCase& c, std::ostream* out)
{
    *out << c.name;
}

class TriggerCharacterTest : public PreferencesTest, public testing::WithParamInterface<TriggerCase> { };

TEST_P(TriggerCharacterTest, IsTheFirstCharacterOfTheStoredText)
{
    const TriggerCase& c = GetParam();
    if (!c.stored.isUndefined())
        defaults.setRawValue(prefkeys::TriggerCharacter, c.stored);
    EXPECT_EQ(preferences.currentTriggerCharacter(), c.trigger);
}

INSTANTIATE_TEST_SUITE_P(Stored, TriggerCharacterTest,
    testing::Values(TriggerCase { "Absent", QJsonValue(QJsonValue::Undefined), ":" }, TriggerCase { "Colon", ":", ":" },
        TriggerCase { "Semicolon", ";", ";" }, TriggerCase { "Slash", "/", "/" }, TriggerCase { "Empty", "", ":" },
        TriggerCase { "TwoLetters", "ab", "a" }, TriggerCase { "DecomposedAccentFirst", "e\u0301x", "e\u0301" },
        TriggerCase { "FlagFirst", "\U0001F1E9\U0001F1EA!", "\U0001F1E9\U0001F1EA" },
        TriggerCase { "WrongTypeBoolean", true, ":" }, TriggerCase { "WrongTypeNumber", 59, ":" },
        TriggerCase { "WrongTypeList", QJsonArray { ";" }, ":" }),
    caseName<TriggerCase>);

TEST_F(PreferencesTest, TriggerIsReadAfreshOnEveryCall)
{
    preferences.setTriggerCharacter(";");
    EXPECT_EQ(preferences.currentTriggerCharacter(), ";");
    defaults.setString(prefkeys::TriggerCharacter, "/");
    EXPECT_EQ(preferences.currentTriggerCharacter(), "/");
    defaults.remove(prefkeys::TriggerCharacter);
    EXPECT_EQ(preferences.currentTriggerCharacter(), ":");
}

// Both effective lists: the stored list (raw) joined with the built-in one.
struct MembershipCase {
    const char* name;
    QJsonValue stored;
    QString identifier;
    bool member;
};

void PrintTo(const MembershipCase& c, std::ostream* out)
{
    *out << c.name;
}

const QJsonValue kAbsent(QJsonValue::Undefined);

class BlockedAppsTest : public PreferencesTest, public testing::WithParamInterface<MembershipCase> { };

TEST_P(BlockedAppsTest, StoredListJoinsTheBuiltInOne)
{
    const MembershipCase& c = GetParam();
    if (!c.stored.isUndefined())
        defaults.setRawValue(prefkeys::BlacklistedApps, c.stored);
    EXPECT_EQ(preferences.isBlocked(c.identifier), c.member);
    EXPECT_EQ(preferences.effectiveBlockedApps().contains(c.identifier), c.member);
}

const QJsonArray kStoredChat { "org.example.Chat" };

INSTANTIATE_TEST_SUITE_P(Lists, BlockedAppsTest,
    testing::Values(MembershipCase { "StoredEntry", kStoredChat, "org.example.Chat", true },
        MembershipCase { "BuiltInWithStoredList", kStoredChat, "com.apple.MobileSMS", true },
        MembershipCase { "BuiltInWithEmptyList", QJsonArray {}, "com.apple.MobileSMS", true },
        MembershipCase { "BuiltInWithoutList", kAbsent, "com.apple.MobileSMS", true },
        MembershipCase { "OtherBuiltIn", kAbsent, "com.tinyspeck.slackmacgap", true },
        MembershipCase { "Unlisted", kStoredChat, "org.example.Editor", false },
        MembershipCase { "BuiltInInOtherCase", kAbsent, "com.apple.mobilesms", false },
        MembershipCase { "StoredEntryInOtherCase", kStoredChat, "Org.Example.Chat", false },
        MembershipCase { "NoPartialMatch", kStoredChat, "org.example", false },
        MembershipCase { "TextInsteadOfList", "org.example.Chat", "org.example.Chat", false },
        MembershipCase { "BuiltInDespiteWrongType", "org.example.Chat", "com.apple.MobileSMS", true },
        MembershipCase { "ListWithANumber", QJsonArray { "org.example.Chat", 5 }, "org.example.Chat", false },
        MembershipCase {
            "ListWithANumberKeepsBuiltIn", QJsonArray { "org.example.Chat", 5 }, "com.apple.MobileSMS", true }),
    caseName<MembershipCase>);

class PasteFallbackAppsTest : public PreferencesTest, public testing::WithParamInterface<MembershipCase> { };

TEST_P(PasteFallbackAppsTest, StoredListJoinsTheBuiltInOne)
{
    const MembershipCase& c = GetParam();
    if (!c.stored.isUndefined())
        defaults.setRawValue(prefkeys::PasteFallbackApps, c.stored);
    EXPECT_EQ(preferences.isPasteFallbackApp(c.identifier), c.member);
    EXPECT_EQ(preferences.effectivePasteFallbackApps().contains(c.identifier), c.member);
}

const QJsonArray kStoredTerminal { "org.example.Terminal" };

INSTANTIATE_TEST_SUITE_P(Lists, PasteFallbackAppsTest,
    testing::Values(MembershipCase { "StoredEntry", kStoredTerminal, "org.example.Terminal", true },
        MembershipCase { "SafariKeptWhenStoredListLacksIt", kStoredTerminal, "com.apple.Safari", true },
        MembershipCase { "SafariWithoutList", kAbsent, "com.apple.Safari", true },
        MembershipCase { "TerminalBuiltIn", QJsonArray {}, "com.apple.Terminal", true },
        MembershipCase { "SafariInLowerCase", kAbsent, "com.apple.safari", false },
        MembershipCase { "BlockedListIsNotPasteList", kAbsent, "com.apple.MobileSMS", false },
        MembershipCase {
            "ListWithABoolean", QJsonArray { "org.example.Terminal", true }, "org.example.Terminal", false },
        MembershipCase {
            "ObjectInsteadOfList", QJsonObject { { "a", "org.example.Terminal" } }, "org.example.Terminal", false }),
    caseName<MembershipCase>);

TEST_F(PreferencesTest, EffectiveListsAreExactlyTheUnion)
{
    preferences.setBlacklistedApps({ "org.example.A", "org.example.B", "com.apple.MobileSMS" });
    EXPECT_EQ(preferences.effectiveBlockedApps(),
        (QSet<QString> { "org.example.A", "org.example.B", "com.apple.MobileSMS", "com.tinyspeck.slackmacgap" }));

    preferences.setPasteFallbackApps({ "org.example.Term" });
    QSet<QString> expected = Preferences::defaultPasteFallbackApps();
    expected.insert("org.example.Term");
    EXPECT_EQ(preferences.effectivePasteFallbackApps(), expected);
}

TEST_F(PreferencesTest, BuiltInListsHoldTheirEntries)
{
    EXPECT_EQ(
        Preferences::defaultBlockedApps(), (QSet<QString> { "com.tinyspeck.slackmacgap", "com.apple.MobileSMS" }));
    const QSet<QString>& paste = Preferences::defaultPasteFallbackApps();
    EXPECT_EQ(paste.size(), 16);
    for (const char* id :
        { "com.apple.Terminal", "com.googlecode.iterm2", "io.alacritty", "co.zeit.hyper", "com.apple.Safari",
            "com.google.Chrome", "com.google.Chrome.canary", "org.mozilla.firefox", "com.microsoft.edgemac",
            "com.brave.Browser", "com.operasoftware.Opera", "company.thebrowser.Browser", "com.vivaldi.Vivaldi" }) {
        EXPECT_TRUE(paste.contains(id)) << id;
    }
}

// Every writer stores its value under its own key and with the store's types.
TEST_F(PreferencesTest, WritersUseTheirKeys)
{
    preferences.setTriggerCharacter(";");
    preferences.setBlacklistedApps({ "org.example.A" });
    preferences.setPasteFallbackApps({ "org.example.B" });
    preferences.setShowMenuBarIcon(false);
    preferences.setHasCompletedOnboarding(true);
    preferences.setQuorvelEnabled(false);
    EXPECT_EQ(defaults.rawValue("triggerCharacter"), QJsonValue(";"));
    EXPECT_EQ(defaults.rawValue("blacklistedApps"), QJsonValue(QJsonArray { "org.example.A" }));
    EXPECT_EQ(defaults.rawValue("pasteFallbackApps"), QJsonValue(QJsonArray { "org.example.B" }));
    EXPECT_EQ(defaults.rawValue("showMenuBarIcon"), QJsonValue(false));
    EXPECT_EQ(defaults.rawValue("hasCompletedOnboarding"), QJsonValue(true));
    EXPECT_EQ(defaults.rawValue("quorvelEnabled"), QJsonValue(false));
    EXPECT_FALSE(defaults.contains("automaticallyChecksForUpdates"));
}

struct BooleanCase {
    const char* name;
    QString key;
    bool (Preferences::*read)() const;
    bool whenAbsent;
};

void PrintTo(const BooleanCase& c, std::ostream* out)
{
    *out << c.name;
}

class BooleanPreferenceTest : public PreferencesTest, public testing::WithParamInterface<BooleanCase> { };

TEST_P(BooleanPreferenceTest, AbsentOrMistypedGivesTheDefault)
{
    const BooleanCase& c = GetParam();
    EXPECT_EQ((preferences.*c.read)(), c.whenAbsent);
    for (const QJsonValue& wrong : { QJsonValue("true"), QJsonValue(1), QJsonValue(QJsonArray { true }) }) {
        defaults.setRawValue(c.key, wrong);
        EXPECT_EQ((preferences.*c.read)(), c.whenAbsent);
    }
    defaults.setBoolean(c.key, !c.whenAbsent);
    EXPECT_EQ((preferences.*c.read)(), !c.whenAbsent);
}

INSTANTIATE_TEST_SUITE_P(Keys, BooleanPreferenceTest,
    testing::Values(BooleanCase { "ShowMenuBarIcon", prefkeys::ShowMenuBarIcon, &Preferences::showMenuBarIcon, true },
        BooleanCase {
            "HasCompletedOnboarding", prefkeys::HasCompletedOnboarding, &Preferences::hasCompletedOnboarding, false },
        BooleanCase { "AutomaticallyChecksForUpdates", prefkeys::AutomaticallyChecksForUpdates,
            &Preferences::automaticallyChecksForUpdates, false }),
    caseName<BooleanCase>);

TEST(AppSupportDirectoryTest, IsQuorvelInTheDataFolderAndNotCreated)
{
    test::TempHome home;
    const QString folder = Preferences::appSupportDirectory();
    EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(home.dataFolder()));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
