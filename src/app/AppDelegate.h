#pragma once

#include "app/ExpansionUndo.h"
#include "base/Lifetime.h"
#include "data/SkinToneChoices.h"
#include "data/Snippet.h"
#include "data/SnippetStore.h"
#include "input/KeyboardMonitor.h"
#include "input/PickerEntry.h"
#include "input/TriggerDetector.h"
#include "insertion/AccessibilityHelper.h"
#include "insertion/HookChannel.h"
#include "insertion/PasteHelper.h"
#include "insertion/TextReplacer.h"
#include "platform/Platform.h"
#include "popup/AutocompletePanel.h"
#include "popup/AutocompleteViewModel.h"
#include "preferences/ExpansionSwitch.h"
#include "preferences/Preferences.h"
#include "ui/AppWindow.h"
#include "ui/Tray.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace quorvel {

class AppShell;

// The application's delegate: owns every long-lived object, wires them at launch, carries
// each key press through the expansion (the coordinator's handlers below) and starts,
// retries and stops the keyboard monitors. Everything runs on the main thread.
//
// Keys come through two channels: the keyboard hook, always, and the input method where the
// desktop has one. The input method wins for a field it serves: the hook lets that field's
// keys pass unhandled. An entry belongs to the channel whose key started it; a key from the
// other channel drops it. Where the channel holds the typed shortcode back as a
// composition, every key that joins it is withheld, and an entry that ends without a pick
// hands the composition to the field before the key that ended it.
//
// The picker key opens the popup without a trigger: the query is typed to the popup alone,
// on either channel, and a pick is inserted at the caret with nothing to delete.
class AppDelegate final {
public:
    static constexpr int SearchLimit = 8;
    // The monitor starts on the event loop's first turn after launch, so that keys are
    // handled from then on, however long the user file takes to read.
    static constexpr std::chrono::milliseconds FirstMonitorStartDelay { 0 };
    static constexpr std::chrono::milliseconds PermissionRetryInterval { 3000 };
    // After a keystroke that showed the popup, the caret is read again this much later and
    // the popup moved if it moved: the round trip to the application stays off the keystroke.
    static constexpr std::chrono::milliseconds CaretRefreshDelay { 25 };

    // Loads the snippets and the usage data at once. The folders default to the user's data
    // folder and the installed resources.
    AppDelegate(const Platform& platform, AppShell& shell,
        const QString& dataFolder = Preferences::appSupportDirectory(),
        const QString& resourcesFolder = SnippetStore::resourcesDirectory());
    // Leaves no observer behind, also when the program did not quit through applicationWillTerminate.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // Starts the hook's monitor, or arms the retry timer that starts it once permission is granted.
    void startKeyboardMonitor();
    // Opens the settings window, or brings it to the front: another launch of the program
    // asks for it, since without a tray there is no other way in.
    void showSettings();

    // The coordinator's handlers, installed at launch. handleKey returns true when the key
    // joined the composition or confirmed an insertion.
    bool handleKey(InputChannel& channel, const std::optional<QString>& characters, int64_t keyCode, uint64_t flags);
    void handleQueryChanged(const QString& query);
    void handleConfirm(const QString& query);
    void handleCancel();
    void handleRowClick(const Snippet& snippet);
    void handleActivation();
    // The picker key on a channel; true when it was taken (the picker opened or closed).
    bool handleShortcut(InputChannel& channel);

    void hidePopup();
    bool isFrontmostAppBlocked() const;

    SnippetStore& snippetStore() { return m_snippetStore; }
    // The keyboard hook's monitor.
    KeyboardMonitor& keyboardMonitor() { return m_keyboardMonitor; }
    // The input method's monitor; none when the desktop has no input method.
    KeyboardMonitor* inputMethodMonitor() const { return m_inputMethodMonitor.get(); }
    TriggerDetector& triggerDetector() { return m_triggerDetector; }
    ExpansionSwitch& expansionSwitch() { return m_expansionSwitch; }
    const PickerEntry& pickerEntry() const { return m_pickerEntry; }
    AutocompleteViewModel& autocompleteViewModel() { return m_autocompleteViewModel; }
    ExpansionUndo& expansionUndo() { return m_expansionUndo; }
    // None until launch has finished.
    AutocompletePanel* autocompletePanel() const { return m_autocompletePanel.get(); }
    bool hasPermissionRetryTimer() const { return m_permissionRetryTimer != nullptr; }
    AppWindow* onboardingWindow() const { return m_onboardingWindow.get(); }
    // The channel of the entry under way or the last one.
    InputChannel& activeChannel() const { return *m_activeChannel; }

private:
    void handleEntryKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags);
    bool undoExpansion(int64_t keyCode, uint64_t flags);
    void setUndoPending(bool pending);
    bool handlePickerKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags);
    void handlePickerQuery(const QString& query);
    void handlePickerConfirm();
    void showPicker();
    void followPickerShortcut();
    void handlePointerDown();
    void switchChannel(InputChannel& channel);
    bool syncComposition();
    void dropComposition();
    KeyboardMonitor& activeMonitor();
    std::optional<Rect> popupCaret();
    std::optional<Rect> readCaret();
    void prefetchEntryCaret();
    void scheduleCaretRefresh();
    void refreshCaret();
    bool handlePopupKey(int64_t keyCode);
    void handleRight();
    void handleLeft();
    void closePanelAndClearFlags();
    void stopRetryTimer();
    void removeActivationObserver();
    void insert(const Snippet& snippet, const QString& trigger, const QString& query, bool confirmedWithTrigger,
        int64_t confirmingKey);
    void handleOnboardingFinished();

    // A copy of the references: the platform itself outlives the delegate.
    Platform m_platform;
    AppShell& m_shell;
    Preferences m_preferences;

    SnippetStore m_snippetStore;
    KeyboardMonitor m_keyboardMonitor;
    TriggerDetector m_triggerDetector;
    PickerEntry m_pickerEntry;
    AccessibilityHelper m_accessibilityHelper;
    PasteHelper m_pasteHelper;
    TextReplacer m_textReplacer;
    HookChannel m_hookChannel;
    InputChannel* m_inputMethod;
    std::unique_ptr<KeyboardMonitor> m_inputMethodMonitor;
    InputChannel* m_activeChannel;
    // What the active channel shows as the composition; empty when none.
    QString m_composition;
    // Set while a key is handled once it has confirmed an insertion in place of a composition.
    bool m_insertedOnKey = false;
    ExpansionUndo m_expansionUndo;
    ExpansionSwitch m_expansionSwitch;
    // None until launch has finished; it goes before the store it shows.
    std::unique_ptr<Tray> m_tray;
    SkinToneChoices m_skinToneChoices;
    AutocompleteViewModel m_autocompleteViewModel;
    std::unique_ptr<AutocompletePanel> m_autocompletePanel;
    std::optional<Workspace::ObserverId> m_appSwitchObserver;
    std::optional<UserDefaults::ObserverId> m_pickerShortcutObserver;
    std::unique_ptr<RepeatingTimer> m_permissionRetryTimer;
    std::unique_ptr<AppWindow> m_onboardingWindow;
    bool m_lastConfirmWasTriggerChar = false;
    int64_t m_confirmingKey = 0; // Return or Tab, when the last key was one
    // The caret of the entry under way, once read (itself absent when the field gave none).
    std::optional<std::optional<Rect>> m_entryCaret;
    bool m_caretRefreshPending = false;
    bool m_terminated = false;
    // Last, so that it goes first: no callback reaches a half-destroyed delegate.
    Lifetime m_lifetime;
};

} // namespace quorvel
