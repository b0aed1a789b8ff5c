#include "ui/settings/PickerKeySetting.h"

#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class PickerKeySettingTest : public testing::Test {
protected:
    QString stored() { return Preferences(desktop.userDefaults()).pickerShortcut(); }

    fake::FakeDesktop desktop;
    PickerKeySetting setting { desktop.userDefaults(), desktop.eventTap() };
};

TEST_F(PickerKeySettingTest, SuperPeriodUntilAnotherIsRecorded)
{
    EXPECT_EQ(setting.shortcutText(), QStringLiteral("Super+."));
    EXPECT_TRUE(setting.hasShortcut());
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::PickerShortcut)) << "the default is not written";
}

TEST_F(PickerKeySettingTest, ACombinationIsStoredOrRefusedWithAReason)
{
    const struct {
        const char* name;
        int key;
        int modifiers;
        const char* stored; // null when refused
    } cases[] = {
        { "Ctrl+Alt+E", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+E" },
        { "Super+Space", Qt::Key_Space, Qt::MetaModifier, "Meta+Space" },
        { "a function key alone", Qt::Key_F9, 0, "F9" },
        { "a keypad key counts as the key", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, "Ctrl+5" },
        { "a letter alone", Qt::Key_A, 0, nullptr },
        { "Shift and a letter", Qt::Key_A, Qt::ShiftModifier, nullptr },
        { "Space alone", Qt::Key_Space, 0, nullptr },
        { "a key with no keysym", Qt::Key_LaunchMail, Qt::ControlModifier, nullptr },
    };
    for (const auto& c : cases) {
        Preferences(desktop.userDefaults()).setPickerShortcut(QStringLiteral("Meta+."));
        setting.startRecording();
        setting.record(c.key, c.modifiers);
        if (c.stored) {
            EXPECT_EQ(stored(), QString::fromLatin1(c.stored)) << c.name;
            EXPECT_FALSE(setting.isRecording()) << c.name;
            EXPECT_TRUE(setting.message().isEmpty()) << c.name;
        } else {
            EXPECT_EQ(stored(), QStringLiteral("Meta+.")) << c.name;
            EXPECT_TRUE(setting.isRecording()) << c.name << ": it waits for another";
            EXPECT_FALSE(setting.message().isEmpty()) << c.name;
            setting.cancelRecording();
        }
    }
}

TEST_F(PickerKeySettingTest, ModifiersAloneWaitEscapeGivesUpAndClearLeavesNone)
{
    setting.startRecording();
    EXPECT_EQ(desktop.eventTap().shortcut(), std::nullopt) << "the current key is recorded, not acted on";
    setting.record(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(setting.isRecording());
    setting.record(Qt::Key_Escape, 0);
    EXPECT_FALSE(setting.isRecording());
    EXPECT_EQ(desktop.eventTap().shortcut(), (KeyChord { 0x2e, keys::SuperMask })) << "back in place";
    EXPECT_EQ(stored(), QStringLiteral("Meta+."));

    setting.clear();
    EXPECT_EQ(stored(), QString());
    EXPECT_FALSE(setting.hasShortcut());
    EXPECT_EQ(setting.shortcutText(), QStringLiteral("None"));
}

TEST_F(PickerKeySettingTest, AKeyAnotherProgramHoldsIsSaid)
{
    desktop.eventTap().setHeldElsewhere(KeyChord { 0x65, keys::ControlMask | keys::AltMask });
    setting.startRecording();
    setting.record(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(stored(), QStringLiteral("Ctrl+Alt+E")) << "kept: the other program may let go of it";
    EXPECT_EQ(setting.message(),
        QStringLiteral(
            "Another program already uses Ctrl+Alt+E, so it does not reach Quorvel. Choose another combination."));
    setting.startRecording();
    setting.record(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(setting.message().isEmpty());
}

} // namespace
} // namespace quorvel
