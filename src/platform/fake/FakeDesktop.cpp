#include "FakeDesktop.h"

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

namespace quorvel::fake {

namespace {
// What the system reports as a key's text when the caller gave none.
std::optional<QString> defaultCharacters(int64_t keyCode)
{
    switch (keyCode) {
    case keys::Space:
        return QStringLiteral(" ");
    case keys::Return:
        return QStringLiteral("\r");
    case keys::Tab:
        return QStringLiteral("\t");
    case keys::V:
        return QStringLiteral("v");
    default:
        return std::nullopt;
    }
}

int64_t keyCodeOfCharacter(const QString& character)
{
    if (character == QLatin1String("\n") || character == QLatin1String("\r\n") || character == QLatin1String("\r"))
        return keys::Return;
    if (character == QLatin1String("\t"))
        return keys::Tab;
    if (character == QLatin1String(" "))
        return keys::Space;
    return keys::Other;
}

bool isPasteChord(const KeyRecord& key)
{
    return key.keyCode == keys::V && (key.flags & (keys::SuperMask | keys::ControlMask)) != 0;
}
} // namespace

FakeDesktop::FakeDesktop()
{
    m_keySynthesizer.setSink([this](const PostedKey& key) { onPosted(key); });
    m_keySynthesizer.setTypedSink([this](const QString& character) {
        enqueue(QueuedEvent { TapEvent { TapEvent::Type::KeyDown, keys::Other, 0, character }, true });
        scheduleDrain();
    });
    m_eventTap.setSecureInputSource([this] { return isSecureInputActive(); });
    m_eventTap.setHoldReleasedSink([this] { typeHeldKeys(); });
}

FakeDesktop::~FakeDesktop()
{
    m_keySynthesizer.setSink(nullptr);
    m_keySynthesizer.setTypedSink(nullptr);
    m_eventTap.setSecureInputSource(nullptr);
    m_eventTap.setHoldReleasedSink(nullptr);
}

Platform FakeDesktop::platform()
{
    return Platform { m_eventTap, m_keySynthesizer, m_accessibility, m_workspace, m_pasteboard, m_screens,
        m_userDefaults, m_loginItem, m_permissions, m_clock, m_scheduler, m_hasInputMethod ? &m_inputMethod : nullptr,
        m_hasInputMethod ? &m_inputMethod : nullptr, &m_inputSources };
}

std::shared_ptr<FakeApplication> FakeDesktop::addApplication(
    const std::optional<QString>& bundleIdentifier, const QString& name)
{
    RunningApplication info;
    info.bundleIdentifier = bundleIdentifier;
    if (!name.isEmpty())
        info.localizedName = name;
    return addApplication(std::move(info));
}

std::shared_ptr<FakeApplication> FakeDesktop::addApplication(RunningApplication info)
{
    return m_workspace.addApplication(std::move(info));
}

void FakeDesktop::setFrontmost(const std::shared_ptr<FakeApplication>& application, FakeWorkspace::Notify notify)
{
    m_workspace.setFrontmost(application, notify);
}

std::shared_ptr<FakeElement> FakeDesktop::addTextField(
    const std::shared_ptr<FakeApplication>& application, Role role, const QString& value)
{
    if (!application->focusedWindow()) {
        auto window = FakeElement::create(Role::Window, application->element());
        window->setFrame(Rect { 100, 100, 800, 600 });
        application->setFocusedWindow(window);
        application->windowFrame = Rect { 100, 100, 800, 600 };
    }
    auto field = FakeElement::createText(role, value, application->focusedWindow());
    field->setFrame(Rect { 120, 140, 400, 24 });
    focus(application, field);
    setFrontmost(application);
    return field;
}

void FakeDesktop::focus(const std::shared_ptr<FakeApplication>& application, std::shared_ptr<FakeElement> element)
{
    application->setFocusedElement(std::move(element));
}

std::shared_ptr<FakeElement> FakeDesktop::focusedElement() const
{
    const auto& frontmost = m_workspace.frontmost();
    return frontmost ? frontmost->focusedElement() : nullptr;
}

bool FakeDesktop::isSecureInputActive() const
{
    const auto element = focusedElement();
    return element && element->isSecure();
}

void FakeDesktop::typeText(const QString& text)
{
    for (const QString& character : text::graphemes(text)) {
        const int64_t code = keyCodeOfCharacter(character);
        pressKey(code, 0, code == keys::Other ? std::optional<QString>(character) : std::nullopt);
    }
}

void FakeDesktop::pressKey(int64_t keyCode, uint64_t flags, std::optional<QString> characters)
{
    if (!characters)
        characters = defaultCharacters(keyCode);
    enqueue(QueuedEvent { TapEvent { TapEvent::Type::KeyDown, keyCode, flags, std::move(characters) }, false });
    drainEvents();
}

void FakeDesktop::pressModifier(uint64_t flags, int64_t keyCode)
{
    enqueue(QueuedEvent { TapEvent { TapEvent::Type::FlagsChanged, keyCode, flags, std::nullopt }, false });
    drainEvents();
}

void FakeDesktop::click()
{
    enqueue(QueuedEvent { TapEvent { TapEvent::Type::PointerDown, 0, 0, std::nullopt }, false });
    drainEvents();
}

void FakeDesktop::drainEvents()
{
    // Keys posted while a key is being handled join the queue; the outer drain takes them.
    if (m_draining)
        return;
    m_draining = true;
    m_workspace.deliverPendingActivations();
    while (!m_queue.empty()) {
        const QueuedEvent next = std::move(m_queue.front());
        m_queue.pop_front();
        process(next);
    }
    m_draining = false;
}

void FakeDesktop::sendTapDisabledNotice()
{
    if (const auto notice = m_eventTap.takePendingNotice())
        callTap(TapEvent { *notice, 0, 0, std::nullopt });
}

void FakeDesktop::clearKeyLogs()
{
    m_delivered.clear();
    m_withheld.clear();
    m_tapEvents.clear();
}

void FakeDesktop::enqueue(QueuedEvent event)
{
    m_queue.push_back(std::move(event));
}

void FakeDesktop::onPosted(const PostedKey& key)
{
    // Only presses are modelled; a release changes nothing in a field.
    if (!key.keyDown)
        return;
    enqueue(QueuedEvent {
        TapEvent { TapEvent::Type::KeyDown, key.keyCode, key.flags, defaultCharacters(key.keyCode) }, true });
    scheduleDrain();
}

void FakeDesktop::scheduleDrain()
{
    if (m_draining || m_drainScheduled)
        return;
    m_drainScheduled = true;
    m_scheduler.callAfter(std::chrono::milliseconds(0), [this] {
        m_drainScheduled = false;
        drainEvents();
    });
}

// The keys held during an insertion are typed again, after what is queued already.
void FakeDesktop::typeHeldKeys()
{
    for (QueuedEvent& held : m_heldKeys)
        enqueue(std::move(held));
    m_heldKeys.clear();
    scheduleDrain();
}

void FakeDesktop::process(const QueuedEvent& queued)
{
    const TapEvent& event = queued.event;
    if (!queued.synthetic && event.type == TapEvent::Type::KeyDown && m_eventTap.isHoldingUserKeys()) {
        m_heldKeys.push_back(queued);
        return;
    }
    const KeyRecord key { event.keyCode, event.flags, event.characters, queued.synthetic };
    if (const auto notice = m_eventTap.takePendingNotice()) {
        // The tap was off when this event came: the notice reaches the callback, the event
        // goes past it.
        callTap(TapEvent { *notice, 0, 0, std::nullopt });
        if (event.type == TapEvent::Type::KeyDown)
            deliver(key);
        return;
    }
    if (event.type == TapEvent::Type::KeyDown && m_eventTap.takeSecureInputNotice())
        callTap(TapEvent { TapEvent::Type::SecureInputBegan, 0, 0, std::nullopt });
    TapEvent seen = event;
    if (!queued.synthetic && m_eventTap.isShortcut(event)) {
        // The program that holds the combination takes it; neither the tap nor the field sees it.
        if (m_eventTap.isShortcutHeldElsewhere())
            return;
        seen.type = TapEvent::Type::Shortcut;
    }
    // Our own keys are no one's typing: they pass the tap unseen, as the real one lets them.
    const bool withheld = !queued.synthetic && m_eventTap.seesKeys() && callTap(seen);
    if (event.type != TapEvent::Type::KeyDown)
        return;
    if (withheld)
        m_withheld.push_back(key);
    else
        deliver(key);
}

bool FakeDesktop::callTap(const TapEvent& event)
{
    // A copy: the callback may destroy the tap while it runs.
    const EventTap::Callback callback = m_eventTap.callback();
    if (!callback)
        return false;
    m_tapEvents.push_back(event);
    return callback(event);
}

void FakeDesktop::deliver(const KeyRecord& key)
{
    if (m_deliveryDelay.count() <= 0) {
        applyKey(key);
        return;
    }
    m_scheduler.callAfter(m_deliveryDelay, [this, key] { applyKey(key); });
}

void FakeDesktop::applyKey(const KeyRecord& key)
{
    m_delivered.push_back(key);
    const auto element = focusedElement();
    if (!element || !element->hasText())
        return;
    if (isPasteChord(key)) {
        if (const auto text = m_pasteboard.fetchString())
            element->replaceSelection(*text);
        return;
    }
    switch (key.keyCode) {
    case keys::Delete:
        element->deleteBackward();
        return;
    case keys::Left:
    case keys::Right:
        element->moveCaret(key.keyCode == keys::Left ? -1 : 1);
        return;
    case keys::Return:
    case keys::Tab:
    case keys::Escape:
    case keys::Up:
    case keys::Down:
        return;
    default:
        break;
    }
    if ((key.flags & (keys::SuperMask | keys::ControlMask)) == 0 && key.characters && !key.characters->isEmpty())
        element->replaceSelection(*key.characters);
}

} // namespace quorvel::fake
