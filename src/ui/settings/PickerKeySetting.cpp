#include "PickerKeySetting.h"

#include "input/KeyChordText.h"
#include "platform/EventTap.h"

#include <QKeySequence>

namespace quorvel {

namespace {
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

constexpr int kChordModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
} // namespace

PickerKeySetting::PickerKeySetting(UserDefaults& defaults, EventTap& hookTap, QObject* parent)
    : QObject(parent)
    , m_preferences(defaults)
    , m_hookTap(hookTap)
    , m_message(availabilityMessage())
{
}

PickerKeySetting::~PickerKeySetting()
{
    if (m_recording)
        stopRecording();
}

QString PickerKeySetting::shortcutText() const
{
    const QString stored = m_preferences.pickerShortcut();
    return stored.isEmpty() ? tr("None", "no picker key") : displayText(stored);
}

QString PickerKeySetting::displayText(const QString& portableText)
{
    const QString native
        = QKeySequence::fromString(portableText, QKeySequence::PortableText).toString(QKeySequence::NativeText);
    return QString(native).replace(QStringLiteral("Meta+"), tr("Super") + QLatin1Char('+'));
}

void PickerKeySetting::startRecording()
{
    m_recording = true;
    m_message.clear();
    m_hookTap.setShortcut(std::nullopt);
    emit changed();
}

void PickerKeySetting::cancelRecording()
{
    if (!m_recording)
        return;
    stopRecording();
    m_message = availabilityMessage();
    emit changed();
}

void PickerKeySetting::stopRecording()
{
    m_recording = false;
    m_hookTap.setShortcut(keychord::fromPortableText(m_preferences.pickerShortcut()));
}

void PickerKeySetting::record(int key, int modifiers)
{
    if (!m_recording || isModifierKey(key))
        return;
    const int held = modifiers & kChordModifiers;
    if (key == Qt::Key_Escape && held == 0) {
        cancelRecording();
        return;
    }
    const QString text
        = QKeySequence(QKeyCombination(Qt::KeyboardModifiers(held), Qt::Key(key))).toString(QKeySequence::PortableText);
    m_message = refusal(key, held, text);
    if (m_message.isEmpty())
        store(text);
    emit changed();
}

// A key that types text, alone or with Shift, would no longer reach the field.
QString PickerKeySetting::refusal(int key, int modifiers, const QString& portableText) const
{
    if (!keychord::fromPortableText(portableText))
        return tr("This key cannot open the picker. Try another combination.");
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F35;
    if (!functionKey && (modifiers & ~int(Qt::ShiftModifier)) == 0)
        return tr("%1 is needed for typing. Hold Ctrl, Alt or Super with the key.").arg(displayText(portableText));
    return {};
}

void PickerKeySetting::clear()
{
    if (m_recording)
        m_recording = false;
    store(QString());
    emit changed();
}

// The program follows the preference at once (its grab moves with it), so the tap can tell
// right after whether another program holds the new key.
void PickerKeySetting::store(const QString& portableText)
{
    m_preferences.setPickerShortcut(portableText);
    if (m_recording)
        stopRecording();
    m_message = availabilityMessage();
}

QString PickerKeySetting::availabilityMessage() const
{
    if (!hasShortcut() || !m_hookTap.isShortcutHeldElsewhere())
        return {};
    return tr("Another program already uses %1, so it does not reach Quorvel. Choose another combination.")
        .arg(shortcutText());
}

} // namespace quorvel
