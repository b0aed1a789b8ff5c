#include "KeyboardMonitor.h"

#include "base/Log.h"
#include "platform/KeyCodes.h"
#include "platform/Permissions.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace quorvel {

namespace {
// Built once, so that handing the tap its key set never allocates on a key press.
const std::vector<int64_t>& noKeys()
{
    static const std::vector<int64_t> none;
    return none;
}

// The keys the open popup answers to; the arrows sideways only while the skin-tone row has them.
constexpr int64_t kPopupKeys[] { keys::Return, keys::Tab, keys::Escape, keys::Down, keys::Up };
constexpr int64_t kSidewaysKeys[] { keys::Left, keys::Right };

bool isOneOf(int64_t keyCode, std::span<const int64_t> keys)
{
    return std::ranges::find(keys, keyCode) != keys.end();
}

// The tap reserves the sideways arrows with the others: the Right that opens the skin-tone row
// is decided only while it is handled, and a tap that reserves keys ahead must hold it back by then.
const std::vector<int64_t>& popupKeys()
{
    static const std::vector<int64_t> popup = [] {
        std::vector<int64_t> all(std::begin(kPopupKeys), std::end(kPopupKeys));
        all.insert(all.end(), std::begin(kSidewaysKeys), std::end(kSidewaysKeys));
        return all;
    }();
    return popup;
}

// Right after an expansion only a Backspace may undo it; the popup is closed then.
const std::vector<int64_t>& undoKeys()
{
    static const std::vector<int64_t> undo { keys::Delete };
    return undo;
}

// The picker's: its query is typed while it is open, and every key of it stays with us.
const std::vector<int64_t>& pickerKeys()
{
    static const std::vector<int64_t> picker = [] {
        std::vector<int64_t> keyCodes = popupKeys();
        keyCodes.insert(keyCodes.end(), { keys::Space, keys::Delete, keys::Other });
        return keyCodes;
    }();
    return picker;
}
} // namespace

KeyboardMonitor::KeyboardMonitor(EventTap& eventTap, Permissions& permissions, Scheduler& scheduler)
    : m_eventTap(eventTap)
    , m_permissions(&permissions)
    , m_scheduler(scheduler)
    , m_announcedKeys(&noKeys())
{
}

KeyboardMonitor::KeyboardMonitor(EventTap& eventTap, Scheduler& scheduler)
    : m_eventTap(eventTap)
    , m_permissions(nullptr)
    , m_scheduler(scheduler)
    , m_announcedKeys(&noKeys())
{
}

KeyboardMonitor::~KeyboardMonitor()
{
    stop();
}

bool KeyboardMonitor::start()
{
    if (m_eventTap.exists())
        return true;
    if (m_permissions && !m_permissions->hasAccessibility()) {
        // Only the user turns it on (see the Permissions tab); the monitor waits for it.
        logLine(QStringLiteral("[KeyboardMonitor] No Accessibility permission — waiting for it"));
        return false;
    }
    // The tap is torn down before the monitor goes (destructor), so a plain pointer is safe.
    if (!m_eventTap.create([this](const TapEvent& event) { return shouldSwallow(event); })) {
        logLine(QStringLiteral("[KeyboardMonitor] Failed to create event tap — check Accessibility permission"));
        return false;
    }
    // A new tap reserves nothing yet; the flags may already be set.
    m_announcedKeys = &withholdableKeys();
    m_eventTap.setWithholdableKeys(*m_announcedKeys);
    m_eventTap.setShortcut(m_shortcut);
    m_healthCheckTimer = m_scheduler.repeat(HealthCheckInterval, m_lifetime.guard([this] { checkHealth(); }));
    logLine(QStringLiteral("[KeyboardMonitor] %1 started").arg(sourceName()));
    return true;
}

void KeyboardMonitor::stop()
{
    if (m_healthCheckTimer) {
        m_healthCheckTimer->invalidate();
        m_healthCheckTimer.reset();
    }
    m_eventTap.destroy();
    logLine(QStringLiteral("[KeyboardMonitor] %1 stopped").arg(sourceName()));
}

// Each log line says which key source it is about: the hook's tap needs trust and starts
// later than the input method's, and whoever reads the log must not take one for the other.
QString KeyboardMonitor::sourceName() const
{
    return m_permissions ? QStringLiteral("Event tap") : QStringLiteral("Input method key handler");
}

void KeyboardMonitor::setIntercepting(bool intercepting)
{
    m_isIntercepting = intercepting;
    updateWithholdableKeys();
}

void KeyboardMonitor::setShouldConsumeArrows(bool consume)
{
    m_shouldConsumeArrows = consume;
    updateWithholdableKeys();
}

void KeyboardMonitor::setUndoPending(bool pending)
{
    m_isUndoPending = pending;
    updateWithholdableKeys();
}

void KeyboardMonitor::setWithholdsTyping(bool withhold)
{
    m_withholdsTyping = withhold;
    updateWithholdableKeys();
}

void KeyboardMonitor::setShortcut(const std::optional<KeyChord>& chord)
{
    m_shortcut = chord;
    if (m_eventTap.exists())
        m_eventTap.setShortcut(chord);
}

bool KeyboardMonitor::shouldSwallow(const TapEvent& event)
{
    switch (event.type) {
    case TapEvent::Type::DisabledByTimeout:
    case TapEvent::Type::DisabledByUserInput:
        if (m_eventTap.exists())
            m_eventTap.setEnabled(true);
        return false;
    case TapEvent::Type::KeyDown:
        return shouldSwallowKeyDown(event);
    case TapEvent::Type::FlagsChanged:
        return false;
    case TapEvent::Type::PointerDown:
        if (onPointerDown)
            onPointerDown();
        return false;
    case TapEvent::Type::SecureInputBegan:
        if (onSecureInput)
            onSecureInput();
        return false;
    case TapEvent::Type::Shortcut:
        return onShortcut && onShortcut();
    }
    return false;
}

// A key is withheld when the popup owned it before the handler ran or after it: a confirming
// Return clears the flags yet must not reach the application, and a Right that opens the
// skin-tone row sets them.
bool KeyboardMonitor::shouldSwallowKeyDown(const TapEvent& event)
{
    const bool before = isWithheldNow(event.keyCode);
    bool taken = false;
    if (onKeyEvent) {
        // A key that produced no text reports none, never an empty text.
        static const std::optional<QString> noText;
        const bool hasText = event.characters && !event.characters->isEmpty();
        taken = onKeyEvent(hasText ? event.characters : noText, event.keyCode, event.flags);
    }
    return before || taken || isWithheldNow(event.keyCode);
}

bool KeyboardMonitor::isWithheldNow(int64_t keyCode) const
{
    if (!m_isIntercepting)
        return false;
    return isOneOf(keyCode, kPopupKeys) || (m_shouldConsumeArrows && isOneOf(keyCode, kSidewaysKeys));
}

const std::vector<int64_t>& KeyboardMonitor::withholdableKeys() const
{
    if (m_isIntercepting)
        return m_withholdsTyping ? pickerKeys() : popupKeys();
    return m_isUndoPending ? undoKeys() : noKeys();
}

void KeyboardMonitor::updateWithholdableKeys()
{
    const std::vector<int64_t>& now = withholdableKeys();
    if (&now == m_announcedKeys)
        return;
    m_announcedKeys = &now;
    m_eventTap.setWithholdableKeys(now);
}

void KeyboardMonitor::checkHealth()
{
    if (!m_eventTap.exists() || m_eventTap.isEnabled())
        return;
    logLine(QStringLiteral("[KeyboardMonitor] Re-enabling disabled %1").arg(sourceName().toLower()));
    m_eventTap.setEnabled(true);
}

} // namespace quorvel
