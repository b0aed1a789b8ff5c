#include "preferences/Preferences.h"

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
        MembershipCase { "BuiltInWithStoredList", kStoredChat, "org.keepassxc.KeePassXC", true },
        MembershipCase { "BuiltInWithEmptyList", QJsonArray {}, "org.keepassxc.KeePassXC", true },
        MembershipCase { "BuiltInWithoutList", kAbsent, "org.keepassxc.KeePassXC", true },
        MembershipCase { "OtherBuiltIn", kAbsent, "bitwarden", true },
        MembershipCase { "Unlisted", kStoredChat, "org.example.Editor", false },
        MembershipCase { "BuiltInInOtherCase", kAbsent, "org.keepassxc.keepassxc", false },
        MembershipCase { "StoredEntryInOtherCase", kStoredChat, "Org.Example.Chat", false },
        MembershipCase { "NoPartialMatch", kStoredChat, "org.example", false },
        MembershipCase { "TextInsteadOfList", "org.example.Chat", "org.example.Chat", false },
        MembershipCase { "BuiltInDespiteWrongType", "org.example.Chat", "org.keepassxc.KeePassXC", true },
        MembershipCase { "ListWithANumber", QJsonArray { "org.example.Chat", 5 }, "org.example.Chat", false },
        MembershipCase {
            "ListWithANumberKeepsBuiltIn", QJsonArray { "org.example.Chat", 5 }, "org.keepassxc.KeePassXC", true }),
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
        MembershipCase { "KonsoleKeptWhenStoredListLacksIt", kStoredTerminal, "org.kde.konsole", true },
        MembershipCase { "KonsoleWithoutList", kAbsent, "org.kde.konsole", true },
        MembershipCase { "TerminalBuiltIn", QJsonArray {}, "org.gnome.Terminal", true },
        MembershipCase { "TerminalInLowerCase", kAbsent, "org.gnome.terminal", false },
        MembershipCase { "BlockedListIsNotPasteList", kAbsent, "org.keepassxc.KeePassXC", false },
        MembershipCase {
            "ListWithABoolean", QJsonArray { "org.example.Terminal", true }, "org.example.Terminal", false },
        MembershipCase {
            "ObjectInsteadOfList", QJsonObject { { "a", "org.example.Terminal" } }, "org.example.Terminal", false }),
    caseName<MembershipCase>);

TEST_F(PreferencesTest, EffectiveListsAreExactlyTheUnion)
{
    preferences.setBlacklistedApps({ "org.example.A", "org.example.B", "org.keepassxc.KeePassXC" });
    QSet<QString> blocked = Preferences::defaultBlockedApps();
    blocked.unite({ "org.example.A", "org.example.B" });
    EXPECT_EQ(preferences.effectiveBlockedApps(), blocked);

    preferences.setPasteFallbackApps({ "org.example.Term" });
    QSet<QString> expected = Preferences::defaultPasteFallbackApps();
    expected.insert("org.example.Term");
    EXPECT_EQ(preferences.effectivePasteFallbackApps(), expected);
}

TEST_F(PreferencesTest, BuiltInListsHoldLinuxApplicationIds)
{
    for (const char* id : { "org.keepassxc.KeePassXC", "bitwarden", "1password", "org.gnome.seahorse.Application" })
        EXPECT_TRUE(Preferences::defaultBlockedApps().contains(id)) << id;
    for (const char* id : { "org.gnome.Terminal", "org.kde.konsole", "xfce4-terminal", "lxterminal", "kitty", "code" })
        EXPECT_TRUE(Preferences::defaultPasteFallbackApps().contains(id)) << id;
    // No reverse-DNS id of a macOS bundle is left among them.
    for (const QSet<QString>* list : { &Preferences::defaultBlockedApps(), &Preferences::defaultPasteFallbackApps() })
        for (const QString& id : *list)
            EXPECT_FALSE(id.startsWith("com.apple.")) << id.toStdString();
}

TEST_F(PreferencesTest, MigrationReplacesBundleIdsOnceAndKeepsTheRest)
{
    defaults.setStringList(prefkeys::BlacklistedApps,
        { "com.tinyspeck.slackmacgap", "com.apple.MobileSMS", "my-chat", "com.apple.Notes" });
    defaults.setStringList(prefkeys::PasteFallbackApps,
        { "com.apple.Terminal", "org.example.Term", "net.kovidgoyal.kitty", "kitty", "org.mozilla.firefox" });
    EXPECT_TRUE(preferences.migrateAppLists());
    EXPECT_EQ(defaults.rawValue(prefkeys::BlacklistedApps), QJsonValue(QJsonArray { "slack", "my-chat" }));
    EXPECT_EQ(defaults.rawValue(prefkeys::PasteFallbackApps),
        QJsonValue(QJsonArray { "org.example.Term", "kitty", "firefox" }));

    // A bundle id the user types in afterwards is theirs: the migration does not run again.
    defaults.setStringList(prefkeys::BlacklistedApps, { "com.apple.MobileSMS" });
    EXPECT_FALSE(preferences.migrateAppLists());
    EXPECT_EQ(defaults.rawValue(prefkeys::BlacklistedApps), QJsonValue(QJsonArray { "com.apple.MobileSMS" }));
}

TEST_F(PreferencesTest, MigrationLeavesAbsentOrMistypedListsAsTheyAre)
{
    defaults.setRawValue(prefkeys::PasteFallbackApps, "com.apple.Terminal");
    EXPECT_TRUE(preferences.migrateAppLists());
    EXPECT_FALSE(defaults.contains(prefkeys::BlacklistedApps));
    EXPECT_EQ(defaults.rawValue(prefkeys::PasteFallbackApps), QJsonValue("com.apple.Terminal"));
}

// Every writer stores its value under its own key and with the store's types.
TEST_F(PreferencesTest, WritersUseTheirKeys)
{
    preferences.setTriggerCharacter(";");
    preferences.setBlacklistedApps({ "org.example.A" });
    preferences.setPasteFallbackApps({ "org.example.B" });
    preferences.setShowMenuBarIcon(false);
    preferences.setHasCompletedOnboarding(true);
    EXPECT_EQ(defaults.rawValue("triggerCharacter"), QJsonValue(";"));
    EXPECT_EQ(defaults.rawValue("blacklistedApps"), QJsonValue(QJsonArray { "org.example.A" }));
    EXPECT_EQ(defaults.rawValue("pasteFallbackApps"), QJsonValue(QJsonArray { "org.example.B" }));
    EXPECT_EQ(defaults.rawValue("showMenuBarIcon"), QJsonValue(false));
    EXPECT_EQ(defaults.rawValue("hasCompletedOnboarding"), QJsonValue(true));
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

// The file holds tones by name, so it stays readable; what cannot be read counts as none.
TEST_F(PreferencesTest, TheDefaultSkinToneIsStoredByName)
{
    EXPECT_EQ(preferences.defaultSkinTone(), SkinTone::None);
    preferences.setDefaultSkinTone(SkinTone::MediumDark);
    EXPECT_EQ(defaults.rawValue(prefkeys::DefaultSkinTone), QJsonValue("medium-dark"));
    EXPECT_EQ(preferences.defaultSkinTone(), SkinTone::MediumDark);
    preferences.setDefaultSkinTone(SkinTone::None);
    EXPECT_FALSE(defaults.contains(prefkeys::DefaultSkinTone));
    for (const QJsonValue& unreadable : { QJsonValue("Medium"), QJsonValue(3), QJsonValue("") }) {
        defaults.setRawValue(prefkeys::DefaultSkinTone, unreadable);
        EXPECT_EQ(preferences.defaultSkinTone(), SkinTone::None) << unreadable.toVariant().toString().toStdString();
    }
}

TEST_F(PreferencesTest, EachEmojiKeepsOnlyItsLastPickedTone)
{
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👍")), std::nullopt);
    preferences.setPickedSkinTone(QStringLiteral("👍"), SkinTone::Dark);
    preferences.setPickedSkinTone(QStringLiteral("👋"), SkinTone::None);
    preferences.setPickedSkinTone(QStringLiteral("👍"), SkinTone::Light);
    EXPECT_EQ(defaults.rawValue(prefkeys::PickedSkinTones), QJsonValue(QJsonArray { "👋=none", "👍=light" }));
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👍")), SkinTone::Light);
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👋")), SkinTone::None);
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("✋")), std::nullopt);

    const int writes = defaults.writeCount();
    preferences.setPickedSkinTone(QStringLiteral("👍"), SkinTone::Light);
    EXPECT_EQ(defaults.writeCount(), writes) << "the same tone again is not written";
}

TEST_F(PreferencesTest, PickedSkinTonesThatCannotBeReadCountAsNonePicked)
{
    defaults.setRawValue(prefkeys::PickedSkinTones, QJsonArray { "👍", "👍=", "👍=purple", "👍👍=dark", "=dark", "👋=dark" });
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👍")), std::nullopt);
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👋")), SkinTone::Dark);
    defaults.setRawValue(prefkeys::PickedSkinTones, QJsonArray { "👋=dark", 5 });
    EXPECT_EQ(preferences.pickedSkinTone(QStringLiteral("👋")), std::nullopt) << "a list with a number reads as absent";

    // A pick replaces every entry of that emoji, the broken ones too.
    defaults.setRawValue(prefkeys::PickedSkinTones, QJsonArray { "👍=purple", "👋=dark", "👍" });
    preferences.setPickedSkinTone(QStringLiteral("👍"), SkinTone::Medium);
    EXPECT_EQ(defaults.rawValue(prefkeys::PickedSkinTones), QJsonValue(QJsonArray { "👋=dark", "👍=medium" }));
}
