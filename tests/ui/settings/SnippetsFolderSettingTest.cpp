#include "ui/settings/SnippetsFolderSetting.h"

#include "SettingsFixture.h"
#include "data/SnippetFormats.h"
#include "preferences/Preferences.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class SnippetsFolderSettingTest : public testing::Test, protected test::SettingsFixture {
protected:
    std::optional<QString> remembered() { return Preferences(desktop.userDefaults()).snippetsFolder(); }

    SnippetsFolderSetting setting { desktop.userDefaults(), *store, fileDialogs };
};

TEST_F(SnippetsFolderSettingTest, AChosenFolderIsRememberedAndTheDefaultForgetsIt)
{
    ASSERT_TRUE(store->addSnippet(test::userSnippet(QStringLiteral("one"))));
    EXPECT_TRUE(setting.isDefault());
    const QString synced = files.path(QStringLiteral("Sync"));
    fileDialogs.nextAnswer = synced;
    setting.choose();
    EXPECT_EQ(fileDialogs.folderRequests, QStringList { "Choose a Folder for Your Snippets" });
    EXPECT_EQ(setting.folder(), synced);
    EXPECT_FALSE(setting.isDefault());
    EXPECT_EQ(remembered(), synced);
    EXPECT_FALSE(setting.messageIsProblem());
    EXPECT_EQ(setting.message(),
        QStringLiteral("Your snippets are now kept in %1: 1 snippet copied there. The file in %2 was left as it was.")
            .arg(synced, files.data()));

    // The data folder holds the file left there: it is the one used, and the user is told.
    setting.useDefault();
    EXPECT_TRUE(setting.isDefault());
    EXPECT_EQ(remembered(), std::nullopt);
    EXPECT_TRUE(setting.message().contains(u"which already held 1 snippet")) << setting.message().toStdString();

    // A cancelled panel changes nothing.
    fileDialogs.nextAnswer.reset();
    setting.choose();
    EXPECT_TRUE(setting.isDefault());
}

TEST_F(SnippetsFolderSettingTest, AFolderThatCannotBeUsedIsNotRememberedAndSaysWhy)
{
    files.writeFile(QStringLiteral("Sync/user-snippets.json"), "{ not snippets");
    setting.moveTo(files.path(QStringLiteral("Sync")));
    EXPECT_TRUE(setting.isDefault());
    EXPECT_EQ(remembered(), std::nullopt);
    EXPECT_TRUE(setting.messageIsProblem());
    EXPECT_TRUE(setting.message().startsWith(u"Your snippets were not moved: ")) << setting.message().toStdString();
    setting.dismissMessage();
    EXPECT_EQ(setting.message(), u"");
}

} // namespace
} // namespace quorvel
