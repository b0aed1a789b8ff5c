#include "X11EventTap.h"

#include "GrabWatchdog.h"
#include "Keymap.h"
#include "ModifierFlags.h"
#include "XConnection.h"
#include "base/Log.h"
#include "platform/KeyCodes.h"
#include "platform/KeysymFolding.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace quorvel::x11 {

namespace {
std::vector<uint32_t> keysymsFor(int64_t keyCode)
{
    switch (keyCode) {
    case keys::Return:
        return { XKB_KEY_Return, XKB_KEY_KP_Enter };
    case keys::Tab:
        return { XKB_KEY_Tab };
    case keys::Escape:
        return { XKB_KEY_Escape };
    case keys::Delete:
        return { XKB_KEY_BackSpace };
    case keys::Left:
        return { XKB_KEY_Left, XKB_KEY_KP_Left };
    case keys::Right:
        return { XKB_KEY_Right, XKB_KEY_KP_Right };
    case keys::Up:
        return { XKB_KEY_Up, XKB_KEY_KP_Up };
    case keys::Down:
        return { XKB_KEY_Down, XKB_KEY_KP_Down };
    default:
        return {};
    }
}

unsigned xModifiers(uint64_t held)
{
    unsigned modifiers = 0;
    if (held & flags::Shift)
        modifiers |= ShiftMask;
    if (held & flags::Control)
        modifiers |= ControlMask;
    if (held & flags::Alt)
        modifiers |= Mod1Mask;
    if (held & flags::Super)
        modifiers |= Mod4Mask;
    return modifiers;
}

// "Super+period", for the log.
QString chordName(const KeyChord& chord)
{
    QString name;
    const std::pair<uint64_t, const char*> names[] { { flags::Control, "Ctrl+" }, { flags::Alt, "Alt+" },
        { flags::Shift, "Shift+" }, { flags::Super, "Super+" } };
    for (const auto& [mask, text] : names)
        if (chord.modifiers & mask)
            name += QLatin1String(text);
    const char* keysym = XKeysymToString(chord.keysym);
    return name + (keysym ? QString::fromLatin1(keysym) : QString::number(chord.keysym, 16));
}

struct PressMatch {
    unsigned keycode;
    Time time;
};

// Characters, dead keys for compose, the keypad and the keys that edit a line.
bool typesText(uint32_t keysym)
{
    return (keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff) || keysym >= 0x1000100
        || (keysym >= XKB_KEY_dead_grave && keysym <= 0xfe8f) || (keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9)
        || keysym == XKB_KEY_BackSpace || keysym == XKB_KEY_Return || keysym == XKB_KEY_Tab || keysym == XKB_KEY_Delete;
}

Bool isMatchingPress(Display*, XEvent* event, XPointer arg)
{
    const auto* match = reinterpret_cast<const PressMatch*>(arg);
    return event->type == KeyPress && event->xkey.keycode == match->keycode && event->xkey.time == match->time;
}
} // namespace

// A key press that froze the keyboard and that the watchdog holds for the callback. Whatever
// happens in the callback, leaving the scope releases the keyboard, passing the key on unless
// the callback decided to withhold it.
class X11EventTap::FrozenKey {
public:
    FrozenKey(X11EventTap& tap, bool frozen, unsigned long time)
        : m_tap(tap)
        , m_frozen(frozen)
        , m_time(time)
    {
        if (m_frozen)
            m_tap.m_frozen = true;
    }
    ~FrozenKey()
    {
        if (m_frozen)
            m_tap.release(m_swallow, m_time);
    }
    FrozenKey(const FrozenKey&) = delete;
    FrozenKey& operator=(const FrozenKey&) = delete;
    void decide(bool swallow) { m_swallow = swallow; }

private:
    X11EventTap& m_tap;
    bool m_frozen;
    unsigned long m_time;
    bool m_swallow = false;
};

X11EventTap::X11EventTap(XConnection& connection, Keymap& keymap)
    : m_connection(connection)
    , m_keymap(keymap)
    , m_watchdog(std::make_unique<GrabWatchdog>(connection.display(), FreezeLimit))
{
    m_handler = m_connection.addEventHandler([this](XEvent& event) { handleEvent(event); });
    // A new layout may put the popup's keys on other keycodes.
    m_keymap.onChanged = [this] { applyGrabs(); };
    m_keyUpTimer.setSingleShot(true);
    m_keyUpTimer.setInterval(KeyUpLimit);
    QObject::connect(&m_keyUpTimer, &QTimer::timeout, [this] {
        if (!m_afterRelease.empty())
            m_userKeysDown.erase(m_afterRelease.front().pressedKeycode);
        runFreeWork();
    });
    m_ownPressTimer.setSingleShot(true);
    m_ownPressTimer.setInterval(OwnPressLimit);
    QObject::connect(&m_ownPressTimer, &QTimer::timeout, [this] { runFreeWork(); });
}

X11EventTap::~X11EventTap()
{
    destroy();
    m_keymap.onChanged = {};
    m_connection.removeEventHandler(m_handler);
}

bool X11EventTap::create(Callback callback)
{
    if (m_exists)
        return true;
    if (!m_connection.hasXInput22() || m_connection.isLost() || !m_keymap.isValid())
        return false;
    m_callback = std::move(callback);
    m_exists = true;
    m_enabled = true;
    selectRawEvents(true);
    applyGrabs();
    return true;
}

void X11EventTap::destroy()
{
    if (!m_exists)
        return;
    releaseGrabs();
    selectRawEvents(false);
    m_exists = false;
    m_enabled = false;
    m_callback = {};
}

bool X11EventTap::isEnabled() const
{
    return m_exists && m_enabled && !m_connection.isLost();
}

void X11EventTap::setEnabled(bool enabled)
{
    if (!m_exists || m_enabled == enabled)
        return;
    m_enabled = enabled;
    selectRawEvents(enabled);
    applyGrabs();
}

void X11EventTap::setWithholdableKeys(const std::vector<int64_t>& keyCodes)
{
    if (keyCodes == m_withholdable)
        return;
    m_withholdable = keyCodes;
    applyGrabs();
}

void X11EventTap::setShortcut(const std::optional<KeyChord>& chord)
{
    if (chord == m_shortcut)
        return;
    m_shortcut = chord;
    applyGrabs();
}

bool X11EventTap::isSecureInputActive() const
{
    return m_secureProbe && m_secureProbe();
}

void X11EventTap::whenKeyboardFree(std::function<void()> work, unsigned pressedKeycode)
{
    m_afterRelease.push_back({ pressedKeycode, std::move(work) });
    runFreeWork();
}

void X11EventTap::runFreeWork()
{
    // Work waits for the grabs of an open batch too: the held keys typed again must meet them.
    while (!m_afterRelease.empty() && !m_frozen && m_batches == 0) {
        if (awaitsOwnPress()) {
            if (!m_ownPressTimer.isActive())
                m_ownPressTimer.start();
            return;
        }
        m_ownPressTimer.stop();
        if (m_userKeysDown.contains(m_afterRelease.front().pressedKeycode)) {
            if (!m_keyUpTimer.isActive())
                m_keyUpTimer.start();
            return;
        }
        m_keyUpTimer.stop();
        std::function<void()> work = std::move(m_afterRelease.front().work);
        m_afterRelease.pop_front();
        work();
    }
}

void X11EventTap::selectRawEvents(bool on)
{
    // Unwatched, a release would go unseen and leave its key down here.
    m_userKeysDown.clear();
    if (m_connection.isLost())
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawKeyRelease);
        XISetMask(bits, XI_RawButtonPress);
    }
    XIEventMask mask { XIAllDevices, sizeof bits, bits };
    XISelectEvents(m_connection.display(), m_connection.rootWindow(), &mask, 1);
    XFlush(m_connection.display());
}

void X11EventTap::handleEvent(XEvent& event)
{
    if (!m_exists)
        return;
    if (event.type == GenericEvent && event.xcookie.extension == m_connection.xinputOpcode()
        && event.xcookie.evtype == XI_RawKeyPress && event.xcookie.data) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        // Each key comes twice, from its own device and from the master; keep the first.
        if (raw->deviceid == raw->sourceid)
            handleRawPress(static_cast<unsigned>(raw->detail), raw->time);
    } else if (event.type == GenericEvent && event.xcookie.extension == m_connection.xinputOpcode()
        && event.xcookie.evtype == XI_RawKeyRelease && event.xcookie.data) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        if (raw->deviceid == raw->sourceid)
            handleRawRelease(static_cast<unsigned>(raw->detail));
    } else if (event.type == GenericEvent && event.xcookie.extension == m_connection.xinputOpcode()
        && event.xcookie.evtype == XI_RawButtonPress && event.xcookie.data) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        if (raw->deviceid == raw->sourceid)
            handleRawButton(raw->detail);
    } else if (event.type == KeyPress) {
        handleGrabbedPress(event.xkey.keycode, event.xkey.time, event.xkey.state);
    }
}

void X11EventTap::handleRawPress(unsigned keycode, unsigned long time)
{
    // The grab's own press has the same keycode and time; take it now so the callback runs
    // once and the freeze it caused is released right after.
    const bool ours = takeExpectedSynthetic(keycode);
    if (!ours)
        m_userKeysDown.insert(keycode);
    const bool grabbed = m_grabbedKeycodes.contains(keycode);
    unsigned state = 0;
    const bool frozen = grabbed && takeGrabbedPress(keycode, time, state);
    // The watchdog times every grabbed press from its own connection; a press that did not
    // freeze has nothing for it to release.
    if (grabbed && !(frozen ? m_watchdog->hold(time) : m_watchdog->answer(time))) {
        skipPassedOn(keycode);
        return;
    }
    FrozenKey key(*this, frozen, time);
    // Our own keys are no one's typing: a snippet typed into a terminal must not start an entry.
    if (ours) {
        m_keymap.press(keycode);
        if (!frozen && grabbed)
            remember(keycode, time, false);
        // A frozen key runs the work waiting for it when it is released.
        if (!frozen)
            runFreeWork();
        return;
    }
    if (grabbed && isHolding(keycode)) {
        // A press whose grab event has not come yet is held when it comes.
        if (frozen)
            hold(key, keycode, state);
        return;
    }
    const bool swallow = deliver(keycode, frozen);
    key.decide(swallow);
    if (!frozen && grabbed)
        remember(keycode, time, swallow);
}

void X11EventTap::handleRawRelease(unsigned keycode)
{
    if (m_userKeysDown.erase(keycode) > 0)
        runFreeWork();
}

// Buttons 1 to 3 click; 4 and up scroll, which moves neither the caret nor the focus.
void X11EventTap::handleRawButton(int button)
{
    if (button < Button1 || button > Button3 || !m_callback || !isEnabled())
        return;
    TapEvent event;
    event.type = TapEvent::Type::PointerDown;
    try {
        m_callback(event);
    } catch (...) { // a click is never withheld
    }
}

void X11EventTap::handleGrabbedPress(unsigned keycode, unsigned long time, unsigned state)
{
    if (const Seen* earlier = seen(keycode, time)) {
        release(earlier->swallow, time);
        return;
    }
    // Autorepeat of a grabbed key comes without a raw event.
    if (!m_watchdog->hold(time)) {
        skipPassedOn(keycode);
        return;
    }
    FrozenKey key(*this, true, time);
    if (isHolding(keycode)) {
        hold(key, keycode, state);
        return;
    }
    key.decide(deliver(keycode, true));
}

bool X11EventTap::takeGrabbedPress(unsigned keycode, unsigned long time, unsigned& state)
{
    XSync(m_connection.display(), False);
    PressMatch match { keycode, time };
    XEvent event;
    if (!XCheckIfEvent(m_connection.display(), &event, isMatchingPress, reinterpret_cast<XPointer>(&match)))
        return false;
    state = event.xkey.state;
    return true;
}

void X11EventTap::expectSynthetic(unsigned keycode)
{
    if (keys::isModifierKeysym(m_keymap.keysymOf(keycode)))
        return;
    m_expectedSynthetic.emplace_back(keycode, std::chrono::steady_clock::now());
}

// Our presses come back in the order we faked them: those before the one that came were
// dropped. One that never came is forgotten after a while, so that it cannot claim a user's
// key much later.
bool X11EventTap::takeExpectedSynthetic(unsigned keycode)
{
    const auto now = std::chrono::steady_clock::now();
    while (!m_expectedSynthetic.empty() && now - m_expectedSynthetic.front().second > std::chrono::seconds(1))
        m_expectedSynthetic.pop_front();
    const auto found = std::find_if(m_expectedSynthetic.begin(), m_expectedSynthetic.end(),
        [keycode](const auto& expected) { return expected.first == keycode; });
    if (found == m_expectedSynthetic.end())
        return false;
    m_expectedSynthetic.erase(m_expectedSynthetic.begin(), found + 1);
    return true;
}

// A press of ours that meets one of our grabs (any key while a hold lasts) freezes the keyboard
// until we have seen it, and the server queues every key after it. Sent before that, the next
// work would ask for the modifiers held and get them as they were before the queued keys: a
// Shift we had let go of would be lifted and pressed again, and stay down for the user's typing.
bool X11EventTap::awaitsOwnPress() const
{
    return !m_expectedSynthetic.empty()
        && std::chrono::steady_clock::now() - m_expectedSynthetic.back().second < OwnPressLimit;
}

void X11EventTap::holdUserKeys(bool hold)
{
    if (hold) {
        if (m_holds++ == 0) {
            m_holdStart = std::chrono::steady_clock::now();
            applyGrabs();
        }
        return;
    }
    if (m_holds > 0 && --m_holds == 0)
        endHold();
}

// Modifiers pass while a hold lasts, so that the keys typed again get the state they had.
bool X11EventTap::isHolding(unsigned keycode)
{
    if (m_holds == 0 || keys::isModifierKeysym(m_keymap.keysymOf(keycode)))
        return false;
    if (std::chrono::steady_clock::now() - m_holdStart <= HoldLimit)
        return true;
    logLine(QStringLiteral("[X11] An insertion held the keys too long; they go on to the application"));
    m_holds = 0;
    endHold();
    return false;
}

// The press is withheld now and typed again when the hold ends.
void X11EventTap::hold(FrozenKey& key, unsigned keycode, unsigned state)
{
    m_held.push_back({ keycode, state });
    key.decide(true);
}

void X11EventTap::endHold()
{
    applyGrabs();
    // The server drops a press of a key it has down already: a held key the user has not let
    // go of yet (the last of a quick burst) would lose its press typed again.
    whenKeyboardFree([this] { typeHeldKeys(); }, heldKeyDown());
}

unsigned X11EventTap::heldKeyDown() const
{
    for (const HeldKey& key : m_held)
        if (m_userKeysDown.contains(key.keycode))
            return key.keycode;
    return 0;
}

// The held keys, typed again through XTest with the Shift they had; they then pass the tap
// as typed keys.
void X11EventTap::typeHeldKeys()
{
    const std::vector<HeldKey> held = std::exchange(m_held, {});
    if (held.empty() || m_connection.isLost() || !m_connection.hasXTest())
        return;
    Display* display = m_connection.display();
    const std::optional<Keymap::Stroke> shift = m_keymap.strokeFor(XKB_KEY_Shift_L);
    for (const HeldKey& key : held) {
        const bool shifted = (key.state & ShiftMask) && shift;
        if (shifted)
            XTestFakeKeyEvent(display, shift->keycode, True, CurrentTime);
        XTestFakeKeyEvent(display, key.keycode, True, CurrentTime);
        XTestFakeKeyEvent(display, key.keycode, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display, shift->keycode, False, CurrentTime);
    }
    XFlush(display);
}

void X11EventTap::noticeSecureInput()
{
    if (m_secureInputNoticed)
        return;
    m_secureInputNoticed = true;
    TapEvent event;
    event.type = TapEvent::Type::SecureInputBegan;
    try {
        m_callback(event);
    } catch (...) { // the key still goes on to the field
    }
}

// Only a press our grab froze is the reserved combination's: where another client holds it,
// the raw event still comes, and that program acts on it.
bool X11EventTap::deliver(unsigned keycode, bool grabbedPress)
{
    const Keymap::Key key = m_keymap.press(keycode);
    if (!m_callback || !isEnabled())
        return false;
    if (isSecureInputActive()) {
        noticeSecureInput();
        return false;
    }
    m_secureInputNoticed = false;
    TapEvent event;
    event.type = key.isModifier ? TapEvent::Type::FlagsChanged : TapEvent::Type::KeyDown;
    if (grabbedPress && isShortcut(keycode, key.flags))
        event.type = TapEvent::Type::Shortcut;
    event.keyCode = key.keyCode;
    event.flags = key.flags;
    event.characters = key.characters;
    // A callback must not leave the keyboard frozen by escaping with an exception.
    try {
        return m_callback(event) && !key.isModifier;
    } catch (...) {
        return false;
    }
}

bool X11EventTap::isShortcut(unsigned keycode, uint64_t held) const
{
    constexpr uint64_t chordModifiers = flags::Shift | flags::Control | flags::Alt | flags::Super;
    return m_shortcut && m_shortcutKeycodes.contains(keycode) && (held & chordModifiers) == m_shortcut->modifiers;
}

void X11EventTap::skipPassedOn(unsigned keycode)
{
    // The keymap still follows the key, for compose sequences.
    m_keymap.press(keycode);
    logLine(QStringLiteral("[X11] A key was passed on unhandled while the program did not answer"));
    applyGrabs();
}

void X11EventTap::release(bool swallow, unsigned long time)
{
    // A key the watchdog released is not ours to release again: by now the keyboard may be
    // frozen on a newer key.
    const bool late = !m_watchdog->answer(time);
    Display* display = m_connection.display();
    if (!late && !m_connection.isLost()) {
        // The keys typed meanwhile meet the grabs the handler asked for.
        if (m_grabsStale)
            sendGrabs();
        // Ungrabbing withholds the key and lets keys typed meanwhile reach the focused window;
        // a plain AsyncKeyboard would hand them to us.
        if (swallow)
            XUngrabKeyboard(display, time);
        XAllowEvents(display, swallow ? AsyncKeyboard : ReplayKeyboard, time);
        XFlush(display);
    }
    m_frozen = false;
    if (late) {
        logLine(QStringLiteral("[X11] A key took too long to handle; the keyboard was released without waiting"));
        // The watchdog took the grabs off: the same requests must be sent again, not skipped.
        m_hasGrabs = false;
    }
    if (late || m_grabsStale)
        sendGrabs();
    runFreeWork();
}

void X11EventTap::remember(unsigned keycode, unsigned long time, bool swallow)
{
    m_seen[m_nextSeen] = { keycode, time, swallow };
    m_nextSeen = (m_nextSeen + 1) % m_seen.size();
}

const X11EventTap::Seen* X11EventTap::seen(unsigned keycode, unsigned long time) const
{
    for (const Seen& entry : m_seen) {
        if (entry.keycode == keycode && entry.time == time && time != 0)
            return &entry;
    }
    return nullptr;
}

std::vector<unsigned> X11EventTap::lockCombinations() const
{
    const unsigned numLock = m_keymap.modifierMaskFor(XKB_KEY_Num_Lock);
    const unsigned scrollLock = m_keymap.modifierMaskFor(XKB_KEY_Scroll_Lock);
    std::set<unsigned> masks;
    for (unsigned caps : { 0u, unsigned(LockMask) })
        for (unsigned num : { 0u, numLock })
            for (unsigned scroll : { 0u, scrollLock })
                masks.insert(caps | num | scroll);
    return { masks.begin(), masks.end() };
}

// A change asked for while a key is frozen waits for its release: the server matches the keys
// typed meanwhile against the grabs only once the keyboard thaws. A popup hidden, a hold begun
// and ended and a Backspace reserved while one key is handled then cost one change, not four.
// A batch (beginChanges) defers changes the same way until it ends.
void X11EventTap::applyGrabs()
{
    if (m_frozen || m_batches > 0) {
        m_grabsStale = true;
        return;
    }
    sendGrabs();
}

void X11EventTap::endChanges()
{
    if (m_batches == 0 || --m_batches > 0 || m_frozen)
        return;
    if (m_grabsStale)
        sendGrabs();
    runFreeWork();
}

// Lets go of every grab and takes those the state asks for, in one batch: one round trip tells
// which of them another client holds, and the fallbacks for those go without waiting.
void X11EventTap::sendGrabs()
{
    m_grabsStale = false;
    if (!isEnabled()) {
        releaseGrabs();
        return;
    }
    GrabRequests requests;
    const std::set<unsigned> popup = popupKeycodes();
    // Any modifiers in one request each: the popup owns its keys whatever the user holds.
    for (unsigned keycode : popup)
        requests.popup.push_back({ static_cast<int>(keycode), AnyModifier });
    requests.shortcut = shortcutGrabs();
    const bool typing = m_holds > 0 || withholdsTyping();
    if (typing)
        requests.typing = typingGrabs();
    // A keymap change that moved none of these keys (a spare keycode we lent for a character)
    // keeps the grabs: letting go of them for a moment would let keys typed meanwhile slip past.
    if (m_hasGrabs && requests == m_sentRequests)
        return;
    releaseGrabs();
    m_sentRequests = requests;
    const GrabRequests refused = refusedGrabs(requests);
    noteRefusals(refused);
    // Every combination of the four modifiers the flags report, as long as no one else has taken it.
    grabCombinations(refused.popup, { ShiftMask, ControlMask, Mod1Mask, Mod4Mask });
    grabTypingKeysOneByOne(refused.typing);
    std::set<unsigned> keycodes = popup;
    keycodes.insert(m_shortcutKeycodes.begin(), m_shortcutKeycodes.end());
    if (typing)
        keycodes.merge(allKeycodes());
    m_grabbedKeycodes = keycodes;
    m_watchdog->setGrabbedKeycodes(keycodes);
    XFlush(m_connection.display());
}

// keys::Other among the withholdable keys stands for every key that types text.
bool X11EventTap::withholdsTyping() const
{
    return std::find(m_withholdable.begin(), m_withholdable.end(), keys::Other) != m_withholdable.end();
}

std::set<unsigned> X11EventTap::popupKeycodes() const
{
    std::set<unsigned> keycodes;
    for (int64_t keyCode : m_withholdable)
        for (uint32_t keysym : keysymsFor(keyCode))
            for (unsigned keycode : m_keymap.keycodesFor(keysym))
                keycodes.insert(keycode);
    return keycodes;
}

// The reserved combination under every lock modifier.
std::vector<X11EventTap::KeyGrab> X11EventTap::shortcutGrabs()
{
    m_shortcutKeycodes.clear();
    if (!m_shortcut)
        return {};
    const std::vector<unsigned> keycodes = m_keymap.keycodesFor(m_shortcut->keysym);
    if (keycodes.empty()) {
        logLine(
            QStringLiteral("[X11] No key of the keyboard layout types the shortcut %1").arg(chordName(*m_shortcut)));
        return {};
    }
    const unsigned modifiers = xModifiers(m_shortcut->modifiers);
    std::vector<KeyGrab> grabs;
    for (unsigned keycode : keycodes)
        for (unsigned lock : lockCombinations())
            grabs.push_back({ static_cast<int>(keycode), modifiers | lock });
    m_shortcutKeycodes.insert(keycodes.begin(), keycodes.end());
    return grabs;
}

// A hold takes every key pressed alone or with Shift, and so does the picker while it is open;
// a chord with Control or Alt goes on as it is. One grab of any key per combination costs a
// few requests.
std::vector<X11EventTap::KeyGrab> X11EventTap::typingGrabs() const
{
    std::vector<KeyGrab> anyKey;
    for (unsigned shift : { 0u, unsigned(ShiftMask) })
        for (unsigned lock : lockCombinations())
            anyKey.push_back({ AnyKey, shift | lock });
    return anyKey;
}

// Where another client holds any of the shortcut's combinations, that client gets the key.
void X11EventTap::noteRefusals(const GrabRequests& refused)
{
    if (!refused.popup.empty() && !m_reportedRefusal) {
        m_reportedRefusal = true;
        logLine(
            QStringLiteral("[X11] Another client holds some of the popup's key combinations; they are not withheld"));
    }
    m_shortcutHeldElsewhere = !refused.shortcut.empty();
    if (m_shortcutHeldElsewhere && m_reportedShortcut != m_shortcut) {
        m_reportedShortcut = m_shortcut;
        logLine(QStringLiteral("[X11] Another program holds the shortcut %1; its presses do not reach Quorvel")
                    .arg(chordName(*m_shortcut)));
    }
}

// Where another client holds some keys of a combination (a window manager's Print or volume
// keys), the keys that type or edit text are grabbed one by one instead, which costs far fewer
// requests than all of them.
void X11EventTap::grabTypingKeysOneByOne(const std::vector<KeyGrab>& refused)
{
    if (refused.empty())
        return;
    std::vector<unsigned> typing;
    for (unsigned keycode : allKeycodes())
        if (typesText(m_keymap.keysymOf(keycode)))
            typing.push_back(keycode);
    for (const KeyGrab& grab : refused)
        for (unsigned keycode : typing)
            grabKey(static_cast<int>(keycode), grab.modifiers);
}

std::set<unsigned> X11EventTap::allKeycodes() const
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(m_connection.display(), &first, &last);
    std::set<unsigned> all;
    for (int keycode = first; keycode <= last; ++keycode)
        all.insert(static_cast<unsigned>(keycode));
    return all;
}

// Grabs each refused key with every combination of these modifiers and of the lock modifiers.
// Hundreds of grabs: the server takes milliseconds over them, which the key that opened the
// popup does not wait for. Those another client holds fail unseen.
void X11EventTap::grabCombinations(const std::vector<KeyGrab>& refused, const std::vector<unsigned>& held)
{
    const std::vector<unsigned> locks = lockCombinations();
    const unsigned combinations = 1u << held.size();
    for (const KeyGrab& grab : refused) {
        for (unsigned combination = 0; combination < combinations; ++combination) {
            unsigned modifiers = 0;
            for (size_t bit = 0; bit < held.size(); ++bit)
                if (combination & (1u << bit))
                    modifiers |= held[bit];
            for (unsigned lock : locks)
                grabKey(grab.keycode, modifiers | lock);
        }
    }
}

// Asks for all the grabs at once and returns those refused. A refusal is known only after a
// round trip; one for the whole change, where one per kind of grab cost milliseconds on the key
// that changed them.
X11EventTap::GrabRequests X11EventTap::refusedGrabs(const GrabRequests& requests)
{
    XConnection::ErrorTrap trap(m_connection);
    const auto send = [this](const std::vector<KeyGrab>& grabs) {
        std::vector<unsigned long> serials;
        serials.reserve(grabs.size());
        for (const KeyGrab& grab : grabs) {
            serials.push_back(NextRequest(m_connection.display()));
            grabKey(grab.keycode, grab.modifiers);
        }
        return serials;
    };
    const std::vector<unsigned long> popup = send(requests.popup);
    const std::vector<unsigned long> shortcut = send(requests.shortcut);
    const std::vector<unsigned long> typing = send(requests.typing);
    const std::set<unsigned long>& failed = trap.failedSerials();
    const auto refused = [&failed](const std::vector<KeyGrab>& grabs, const std::vector<unsigned long>& serials) {
        std::vector<KeyGrab> result;
        for (size_t i = 0; i < grabs.size(); ++i)
            if (failed.contains(serials[i]))
                result.push_back(grabs[i]);
        return result;
    };
    return { refused(requests.popup, popup), refused(requests.shortcut, shortcut), refused(requests.typing, typing) };
}

void X11EventTap::grabKey(int keycode, unsigned modifiers)
{
    XGrabKey(m_connection.display(), keycode, modifiers, m_connection.rootWindow(), False, GrabModeAsync, GrabModeSync);
    m_hasGrabs = true;
}

void X11EventTap::releaseGrabs()
{
    // Every passive grab this connection holds is ours, all on the root window: one request
    // lets go of them, where one per grab cost milliseconds on the key that changed them.
    if (!m_connection.isLost() && m_hasGrabs) {
        XUngrabKey(m_connection.display(), AnyKey, AnyModifier, m_connection.rootWindow());
        XFlush(m_connection.display());
    }
    m_hasGrabs = false;
    m_grabbedKeycodes.clear();
    m_watchdog->setGrabbedKeycodes({});
}

} // namespace quorvel::x11
