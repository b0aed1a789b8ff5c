#pragma once

#include "preferences/Preferences.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class EventTap;

// The picker key as the General tab records it: click, press the combination, and it is
// stored at once in Qt's portable key-sequence text; Escape gives up, Clear leaves no picker
// key. A combination that would take a key from typing (a letter alone or with Shift) is
// refused with a word why, and so is one another program already holds.
class PickerKeySetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    // "Super+." or "None".
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY changed)
    Q_PROPERTY(bool hasShortcut READ hasShortcut NOTIFY changed)
    Q_PROPERTY(bool recording READ isRecording NOTIFY changed)
    // Why the last combination was refused, or that another program holds the key; empty when all is well.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    // The hook's tap says whether another program holds the key; while recording it lets go
    // of it, so that pressing the current key records it instead of opening the picker.
    PickerKeySetting(UserDefaults& defaults, EventTap& hookTap, QObject* parent = nullptr);
    ~PickerKeySetting() override;

    QString shortcutText() const;
    bool hasShortcut() const { return !m_preferences.pickerShortcut().isEmpty(); }
    bool isRecording() const { return m_recording; }
    const QString& message() const { return m_message; }

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void cancelRecording();
    // One key press while recording, as Qt Quick reports it (Qt::Key, Qt::KeyboardModifiers).
    // Modifier keys alone keep waiting.
    Q_INVOKABLE void record(int key, int modifiers);
    Q_INVOKABLE void clear();

    // The portable text shown with Super for Meta, as Linux names the key.
    static QString displayText(const QString& portableText);

signals:
    void changed();

private:
    void store(const QString& portableText);
    void stopRecording();
    QString availabilityMessage() const;
    QString refusal(int key, int modifiers, const QString& portableText) const;

    Preferences m_preferences;
    EventTap& m_hookTap;
    bool m_recording = false;
    QString m_message;
};

} // namespace quorvel
