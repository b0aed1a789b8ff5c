#include "AppDelegate.h"

#include "app/AppShell.h"
#include "base/Log.h"
#include "base/Text.h"
#include "data/SkinTones.h"
#include "data/TemplateVariables.h"
#include "data/UsageTracker.h"
#include "input/KeyChordText.h"
#include "platform/KeyCodes.h"

namespace quorvel {

AppDelegate::AppDelegate(
    const Platform& platform, AppShell& shell, const QString& dataFolder, const QString& resourcesFolder)
    : m_platform(platform)
    , m_shell(shell)
    , m_preferences(platform.userDefaults)
    , m_snippetStore(platform.clock, dataFolder, resourcesFolder, m_preferences.snippetsFolder().value_or(QString()))
    , m_keyboardMonitor(platform.eventTap, platform.permissions, platform.scheduler)
    , m_triggerDetector(m_preferences)
    , m_accessibilityHelper(
          platform.accessibility, platform.workspace, platform.screens, platform.permissions, m_preferences)
    , m_pasteHelper(platform.pasteboard, platform.keySynthesizer, platform.scheduler)
    , m_textReplacer(m_accessibilityHelper, m_pasteHelper, platform.pasteboard, platform.clock, platform.scheduler,
          platform.eventTap, platform.workspace)
    , m_hookChannel(platform.eventTap, platform.workspace, m_accessibilityHelper, m_textReplacer)
    , m_inputMethod(platform.inputMethod)
    , m_activeChannel(&m_hookChannel)
    , m_expansionUndo(platform.clock, platform.scheduler)
    , m_skinToneChoices(platform.userDefaults)
    , m_autocompleteViewModel(&m_skinToneChoices)
{
    if (m_inputMethod)
        m_inputMethodMonitor = std::make_unique<KeyboardMonitor>(m_inputMethod->keys(), platform.scheduler);
    // Before anything reads the application lists: earlier versions stored macOS bundle ids.
    m_preferences.migrateAppLists();
}

AppDelegate::~AppDelegate()
{
    removeActivationObserver();
    if (m_pickerShortcutObserver)
        m_platform.userDefaults.removeChangeObserver(*m_pickerShortcutObserver);
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_shell.startUpdateService();
    m_tray = m_shell.createTray(m_expansionSwitch, m_snippetStore);
    m_autocompletePanel = std::make_unique<AutocompletePanel>(
        m_autocompleteViewModel, m_platform.screens, m_shell.createPopupSurface(m_autocompleteViewModel));

    m_triggerDetector.onQueryChanged = m_lifetime.guard([this](const QString& query) { handleQueryChanged(query); });
    m_triggerDetector.onConfirm = m_lifetime.guard([this](const QString& query) { handleConfirm(query); });
    m_triggerDetector.onCancel = m_lifetime.guard([this] { handleCancel(); });
    m_pickerEntry.onQueryChanged = m_lifetime.guard([this](const QString& query) { handlePickerQuery(query); });
    m_pickerEntry.onConfirm = m_lifetime.guard([this](const QString&) { handlePickerConfirm(); });
    m_pickerEntry.onCancel = m_lifetime.guard([this] { hidePopup(); });

    // The monitors go with the delegate and stop their taps first, so no key reaches it afterwards.
    m_keyboardMonitor.onKeyEvent = [this](const std::optional<QString>& characters, int64_t keyCode, uint64_t flags) {
        return handleKey(m_hookChannel, characters, keyCode, flags);
    };
    // The field turned into a password field, or one took the focus: nothing typed there is ours.
    m_keyboardMonitor.onSecureInput = m_lifetime.guard([this] { handleActivation(); });
    m_keyboardMonitor.onPointerDown = m_lifetime.guard([this] { handlePointerDown(); });
    m_expansionUndo.onPendingChanged = m_lifetime.guard([this](bool pending) { setUndoPending(pending); });
    m_keyboardMonitor.onShortcut = [this] { return handleShortcut(m_hookChannel); };
    // The settings change the picker key while the program runs: the grab moves at once.
    followPickerShortcut();
    m_pickerShortcutObserver = m_platform.userDefaults.addChangeObserver(m_lifetime.guard([this](const QString& key) {
        if (key == prefkeys::PickerShortcut)
            followPickerShortcut();
    }));
    if (m_inputMethodMonitor) {
        m_inputMethodMonitor->onKeyEvent
            = [this](const std::optional<QString>& characters, int64_t keyCode, uint64_t flags) {
                  return handleKey(*m_inputMethod, characters, keyCode, flags);
              };
        m_inputMethodMonitor->onShortcut = [this] { return handleShortcut(*m_inputMethod); };
        m_inputMethod->onFocusChanged = m_lifetime.guard([this] { handleActivation(); });
        // An input method needs no permission: it serves from the first field focused.
        m_inputMethodMonitor->start();
    }
    m_platform.scheduler.callAfter(FirstMonitorStartDelay, m_lifetime.guard([this] {
        // Quitting before it runs must not bring the tap back.
        if (!m_terminated)
            startKeyboardMonitor();
    }));

    m_autocompleteViewModel.onItemSelected = m_lifetime.guard([this](const Snippet& s) { handleRowClick(s); });
    m_appSwitchObserver = m_platform.workspace.addActivationObserver(m_lifetime.guard([this] { handleActivation(); }));

    // Switching the desktop's accessibility on changes every application started afterwards:
    // it is done only when the user chooses it (the walkthrough, the tray menu, the Permissions tab).
    if (!m_platform.permissions.hasAccessibility())
        logLine(
            QStringLiteral("[Quorvel] The desktop's accessibility (AT-SPI) is off; it stays off until you turn it on"));
    if (!m_preferences.hasCompletedOnboarding())
        m_onboardingWindow = m_shell.openOnboardingWindow(m_lifetime.guard([this] { handleOnboardingFinished(); }));
    logLine(QStringLiteral("[Quorvel] App launched and ready"));
}

void AppDelegate::showSettings()
{
    if (m_tray)
        m_tray->openSettings();
}

void AppDelegate::handleOnboardingFinished()
{
    // Without a tray the walkthrough ends where the program can otherwise not be seen.
    if (!m_shell.hasTray())
        showSettings();
}

void AppDelegate::applicationWillTerminate()
{
    m_terminated = true;
    m_keyboardMonitor.stop();
    if (m_inputMethodMonitor)
        m_inputMethodMonitor->stop();
    stopRetryTimer();
    removeActivationObserver();
}

void AppDelegate::removeActivationObserver()
{
    if (!m_appSwitchObserver)
        return;
    m_platform.workspace.removeActivationObserver(*m_appSwitchObserver);
    m_appSwitchObserver.reset();
}

void AppDelegate::startKeyboardMonitor()
{
    if (m_keyboardMonitor.start()) {
        stopRetryTimer();
        logLine(QStringLiteral("[Quorvel] Keyboard monitor started successfully"));
        return;
    }
    logLine(QStringLiteral("[Quorvel] Keyboard monitor failed to start — will retry when permission is granted"));
    if (m_permissionRetryTimer)
        return;
    m_permissionRetryTimer = m_platform.scheduler.repeat(PermissionRetryInterval, m_lifetime.guard([this] {
        // Only once trusted: the tick never brings up the system's prompt.
        if (m_platform.permissions.hasAccessibility())
            startKeyboardMonitor();
    }));
}

void AppDelegate::stopRetryTimer()
{
    if (!m_permissionRetryTimer)
        return;
    m_permissionRetryTimer->invalidate();
    // This may run inside the timer's own tick: the stopped timer is released afterwards.
    std::shared_ptr<RepeatingTimer> stopped(std::move(m_permissionRetryTimer));
    m_platform.scheduler.callAfter(std::chrono::milliseconds(0), [stopped] {});
}

bool AppDelegate::handleKey(
    InputChannel& channel, const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
{
    // The input method has this field's keys; the hook sees them too and leaves them be.
    if (&channel != m_inputMethod && m_inputMethod && m_inputMethod->servesFocusedField())
        return false;
    if (&channel != m_activeChannel)
        switchChannel(channel);
    m_insertedOnKey = false;
    if (m_pickerEntry.isOpen())
        return handlePickerKey(characters, keyCode, flags);
    if (m_expansionUndo.isPending() && undoExpansion(keyCode, flags))
        return true;
    handleEntryKey(characters, keyCode, flags);
    return syncComposition();
}

// Any key uses the undo up; a Backspace right after an expansion undoes it and goes no further.
bool AppDelegate::undoExpansion(int64_t keyCode, uint64_t flags)
{
    const std::optional<InsertedExpansion> expansion = m_expansionUndo.take(*m_activeChannel, keyCode, flags);
    if (!expansion || !m_expansionSwitch.isEnabled() || isFrontmostAppBlocked())
        return false;
    return m_activeChannel->undo(*expansion, {});
}

// The tap of the channel that inserted reserves the Backspace while an undo may come.
void AppDelegate::setUndoPending(bool pending)
{
    for (KeyboardMonitor* monitor : { &m_keyboardMonitor, m_inputMethodMonitor.get() }) {
        if (monitor)
            monitor->setUndoPending(pending && monitor == &activeMonitor());
    }
}

// A click may have moved the caret or the focus: what stands before the caret is unknown, and
// a picker open there closes. A click on the popup's rows is the popup's own.
void AppDelegate::handlePointerDown()
{
    m_expansionUndo.forget();
    if (m_pickerEntry.isOpen() && !(m_autocompletePanel && m_autocompletePanel->isUnderPointer()))
        hidePopup();
}

void AppDelegate::followPickerShortcut()
{
    const QString stored = m_preferences.pickerShortcut();
    const std::optional<KeyChord> chord = keychord::fromPortableText(stored);
    if (!chord && !stored.isEmpty())
        logLine(QStringLiteral("[Quorvel] The picker key \"%1\" names no key combination; there is no picker key")
                    .arg(stored));
    m_keyboardMonitor.setShortcut(chord);
    if (m_inputMethodMonitor)
        m_inputMethodMonitor->setShortcut(chord);
}

bool AppDelegate::handleShortcut(InputChannel& channel)
{
    // The input method sees the key itself in the fields it serves: the hook passes it on.
    if (&channel != m_inputMethod && m_inputMethod && m_inputMethod->servesFocusedField())
        return false;
    if (&channel != m_activeChannel)
        switchChannel(channel);
    if (!m_expansionSwitch.isEnabled() || isFrontmostAppBlocked())
        return false;
    m_insertedOnKey = false;
    // A key between: the expansion before it is no longer undone by Backspace.
    m_expansionUndo.forget();
    if (m_pickerEntry.isOpen()) {
        // Pressed again, it closes the picker with nothing changed.
        hidePopup();
        return true;
    }
    // An entry under way ends as it was typed.
    if (m_triggerDetector.state.isAccumulating()) {
        m_triggerDetector.state = TriggerDetector::State::idle();
        hidePopup();
        syncComposition();
    }
    m_entryCaret.reset();
    m_pickerEntry.open();
    return true;
}

// Every key that edits the picker's query is withheld; a chord or a key that types nothing
// closes the picker and goes on.
bool AppDelegate::handlePickerKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
{
    if (!m_expansionSwitch.isEnabled()) {
        hidePopup();
        return false;
    }
    if (m_autocompletePanel && m_autocompletePanel->isVisible() && handlePopupKey(keyCode))
        return true;
    return m_pickerEntry.handleKey(characters, keyCode, flags);
}

// An empty query lists suggestions; the popup stays open while the picker is, matches or not.
void AppDelegate::handlePickerQuery(const QString& query)
{
    const QString words = query.trimmed();
    const QList<Snippet> results
        = words.isEmpty() ? m_snippetStore.suggestions(SearchLimit) : m_snippetStore.search(words, SearchLimit);
    m_autocompleteViewModel.setPicking(true);
    m_autocompleteViewModel.update(results, query);
    KeyboardMonitor& monitor = activeMonitor();
    monitor.setIntercepting(true);
    monitor.setWithholdsTyping(true);
    showPicker();
}

// The first showing waits until the picker key has been handled: reading the caret asks the
// application.
void AppDelegate::showPicker()
{
    if (!m_autocompletePanel)
        return;
    if (m_entryCaret) {
        m_autocompletePanel->showNearCaret(popupCaret());
        return;
    }
    m_platform.scheduler.callAfter(std::chrono::milliseconds(0), m_lifetime.guard([this] {
        if (m_pickerEntry.isOpen() && m_autocompletePanel)
            m_autocompletePanel->showNearCaret(popupCaret());
    }));
}

// Nothing of the picker's query is in the field: the pick goes in at the caret.
void AppDelegate::handlePickerConfirm()
{
    const std::optional<Snippet> selected = m_autocompleteViewModel.selectedSnippet();
    if (!selected) {
        hidePopup();
        return;
    }
    insert(*selected, QString(), QString(), false, 0);
}

void AppDelegate::handleEntryKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
{
    if (!m_expansionSwitch.isEnabled()) {
        // The entry under way waits for the switch to come back on, but a popup left open
        // would go on withholding Return, Tab, Escape and the arrows from the application.
        if (activeMonitor().isIntercepting())
            hidePopup();
        return;
    }
    // In a blocked application an entry under way is left as it is.
    if (isFrontmostAppBlocked())
        return;
    if (m_autocompletePanel && m_autocompletePanel->isVisible() && handlePopupKey(keyCode))
        return;
    m_lastConfirmWasTriggerChar = characters && *characters == m_preferences.currentTriggerCharacter()
        && m_triggerDetector.state.isAccumulating();
    m_confirmingKey = keyCode == keys::Return || keyCode == keys::Tab ? keyCode : 0;
    m_triggerDetector.handleKey(characters, keyCode, flags);
    if (m_triggerDetector.state.isAccumulating() && m_triggerDetector.state.query().isEmpty())
        prefetchEntryCaret();
}

// The entry under way belonged to the other channel's field.
void AppDelegate::switchChannel(InputChannel& channel)
{
    m_expansionUndo.forget();
    m_triggerDetector.state = TriggerDetector::State::idle();
    hidePopup();
    dropComposition();
    m_activeChannel = &channel;
}

// Shows the entry under way as the channel's composition. True when the key was taken: it
// joined the composition, or it confirmed an insertion that replaced it. An entry that ended
// otherwise hands what was typed to the field, and the key follows it there.
bool AppDelegate::syncComposition()
{
    if (m_insertedOnKey)
        return true;
    const TriggerDetector::State& state = m_triggerDetector.state;
    const QString typed = state.isAccumulating() ? m_preferences.currentTriggerCharacter() + state.query() : QString();
    if (typed.isEmpty()) {
        if (!m_composition.isEmpty())
            m_activeChannel->compose(QString());
        m_composition.clear();
        return false;
    }
    if (typed == m_composition)
        return true;
    if (!m_activeChannel->compose(typed))
        return false;
    m_composition = typed;
    return true;
}

// The field the composition stood in is gone or no longer ours; the application keeps what it shows.
void AppDelegate::dropComposition()
{
    m_composition.clear();
}

KeyboardMonitor& AppDelegate::activeMonitor()
{
    return m_activeChannel == &m_hookChannel || !m_inputMethodMonitor ? m_keyboardMonitor : *m_inputMethodMonitor;
}

// The arrows steer the shown popup whatever modifiers are held; they never reach the detector.
bool AppDelegate::handlePopupKey(int64_t keyCode)
{
    switch (keyCode) {
    case keys::Down:
        m_autocompleteViewModel.moveSelectionDown();
        return true;
    case keys::Up:
        m_autocompleteViewModel.moveSelectionUp();
        return true;
    case keys::Right:
        handleRight();
        return true;
    case keys::Left:
        handleLeft();
        return true;
    default:
        return false;
    }
}

void AppDelegate::handleRight()
{
    if (m_autocompleteViewModel.skinToneMode()) {
        m_autocompleteViewModel.moveSkinToneSelectionRight();
        return;
    }
    const std::optional<Snippet> selected = m_autocompleteViewModel.selectedSnippet();
    if (selected && supportsSkinTone(selected->replacement)) {
        m_autocompleteViewModel.enterSkinToneMode(*selected);
        activeMonitor().setShouldConsumeArrows(true);
    }
}

void AppDelegate::handleLeft()
{
    if (!m_autocompleteViewModel.skinToneMode())
        return;
    m_autocompleteViewModel.moveSkinToneSelectionLeft();
    if (!m_autocompleteViewModel.skinToneMode())
        activeMonitor().setShouldConsumeArrows(false);
}

void AppDelegate::handleQueryChanged(const QString& query)
{
    if (!query.isEmpty()) {
        const QList<Snippet> results = m_snippetStore.search(query, SearchLimit);
        m_autocompleteViewModel.update(results, query);
        if (!results.isEmpty()) {
            if (m_autocompletePanel)
                m_autocompletePanel->showNearCaret(popupCaret());
            activeMonitor().setIntercepting(true);
            return;
        }
    } else {
        m_autocompleteViewModel.reset();
    }
    // The view model keeps a query without results; the entry goes on.
    closePanelAndClearFlags();
}

// Where the popup goes: the entry's caret as last read. Reading it asks the application
// (several accessibility round trips on the hook channel), so a keystroke reads it only when
// nothing was read yet; it is read again once the keystroke has been handled.
std::optional<Rect> AppDelegate::popupCaret()
{
    if (!m_entryCaret)
        m_entryCaret = readCaret();
    scheduleCaretRefresh();
    return *m_entryCaret;
}

// The channel's caret.
std::optional<Rect> AppDelegate::readCaret()
{
    const FocusedField field = m_activeChannel->focusedField();
    if (field.kind == FieldKind::Password) {
        // The field turned into a password field mid-entry: the entry ends once this key is done.
        m_platform.scheduler.callAfter(std::chrono::milliseconds(0), m_lifetime.guard([this] { handleActivation(); }));
        return std::nullopt;
    }
    return field.caret;
}

// A new entry: its caret is read right after the trigger key, so that the first letter
// shows the popup without a round trip to the application.
void AppDelegate::prefetchEntryCaret()
{
    m_entryCaret.reset();
    m_platform.scheduler.callAfter(std::chrono::milliseconds(0), m_lifetime.guard([this] {
        if (!m_entryCaret && m_triggerDetector.state.isAccumulating())
            m_entryCaret = readCaret();
    }));
}

void AppDelegate::scheduleCaretRefresh()
{
    if (m_caretRefreshPending)
        return;
    m_caretRefreshPending = true;
    m_platform.scheduler.callAfter(CaretRefreshDelay, m_lifetime.guard([this] {
        m_caretRefreshPending = false;
        refreshCaret();
    }));
}

// The popup follows the caret, moved only when the caret has moved.
void AppDelegate::refreshCaret()
{
    if (!m_autocompletePanel || !m_autocompletePanel->isVisible())
        return;
    const std::optional<Rect> caret = readCaret();
    if (m_entryCaret && *m_entryCaret == caret)
        return;
    m_entryCaret = caret;
    m_autocompletePanel->showNearCaret(caret);
}

void AppDelegate::handleConfirm(const QString& query)
{
    const std::optional<Snippet> selected = m_autocompleteViewModel.selectedSnippet();
    if (!selected) {
        hidePopup();
        return;
    }
    insert(*selected, m_preferences.currentTriggerCharacter(), query, m_lastConfirmWasTriggerChar, m_confirmingKey);
}

void AppDelegate::handleCancel()
{
    hidePopup();
}

void AppDelegate::handleRowClick(const Snippet& snippet)
{
    if (m_pickerEntry.isOpen()) {
        insert(snippet, QString(), QString(), false, 0);
        return;
    }
    const QString query = m_triggerDetector.state.isAccumulating() ? m_triggerDetector.state.query() : QString();
    m_triggerDetector.state = TriggerDetector::State::idle();
    // A click never counts a confirming trigger character.
    insert(snippet, m_preferences.currentTriggerCharacter(), query, false, 0);
}

void AppDelegate::handleActivation()
{
    // The entry is dropped silently: nothing is inserted and no cancel is reported. What
    // stands in the next field is not ours to undo.
    m_expansionUndo.forget();
    m_triggerDetector.state = TriggerDetector::State::idle();
    hidePopup();
    dropComposition();
}

// An emoji goes in as offered, or as the variant picked in its open skin-tone row, which is
// then offered next time; either way the use is counted under the entry's own trigger. An
// empty trigger: nothing was typed into the field (the picker).
void AppDelegate::insert(const Snippet& snippet, const QString& trigger, const QString& query,
    bool confirmedWithTrigger, int64_t confirmingKey)
{
    QString text = m_skinToneChoices.offered(snippet.replacement);
    if (const std::optional<QString> variant = m_autocompleteViewModel.selectedSkinToneVariantOf(snippet)) {
        text = *variant;
        m_skinToneChoices.remember(snippet.replacement, text);
    }
    Pasteboard& pasteboard = m_platform.pasteboard;
    const Clock& clock = m_platform.clock;
    // What the field gets, template variables filled in, is kept for an undo.
    auto inserted = std::make_shared<QString>();
    ShortcodeReplacement replacement { trigger, query, confirmedWithTrigger, confirmingKey,
        [text, &pasteboard, &clock, inserted] {
            return *inserted = expandTemplateVariables(text, pasteboard, clock);
        } };
    // The popup goes at once; its list is emptied once the text is in, since the bindings on
    // it take about a millisecond that the field need not wait for.
    m_pickerEntry.close();
    closePanelAndClearFlags();
    // A composition stood for the typed text and goes with the insertion, and so does the key
    // that confirmed it; where every key reached the field, the replacement removes them there.
    m_insertedOnKey = !m_composition.isEmpty();
    m_composition.clear();
    // An undo gives back every character typed, a confirming trigger too; a confirming Return
    // or Tab was a command, not text.
    const QString typed = trigger + query + (confirmedWithTrigger ? trigger : QString());
    const uint64_t number = m_expansionUndo.begin();
    InputChannel* channel = m_activeChannel;
    // Each channel says itself in the log why nothing was inserted.
    m_activeChannel->replace(
        replacement, m_lifetime.guard([this, number, channel, typed, inserted](ReplacementOutcome outcome) {
            if (outcome != ReplacementOutcome::NotReplaced)
                m_expansionUndo.remember(number, *channel, { typed, *inserted });
        }));
    m_autocompleteViewModel.reset();
    // Saving the counts waits for the disk: the text goes first.
    m_snippetStore.usageTracker()->recordUsage(snippet.trigger);
}

void AppDelegate::hidePopup()
{
    m_pickerEntry.close();
    closePanelAndClearFlags();
    m_autocompleteViewModel.reset();
}

void AppDelegate::closePanelAndClearFlags()
{
    if (m_autocompletePanel)
        m_autocompletePanel->hide();
    for (KeyboardMonitor* monitor : { &m_keyboardMonitor, m_inputMethodMonitor.get() }) {
        if (!monitor)
            continue;
        monitor->setIntercepting(false);
        monitor->setShouldConsumeArrows(false);
        monitor->setWithholdsTyping(false);
    }
}

bool AppDelegate::isFrontmostAppBlocked() const
{
    const std::optional<QString> application = m_activeChannel->applicationId();
    return application && m_preferences.isBlocked(*application);
}

} // namespace quorvel
