#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

// One of GNOME's input sources: ('xkb', 'us') is a keyboard layout, ('ibus', 'quorvel') an
// IBus engine.
struct InputSourceEntry {
    QString type;
    QString id;
    friend bool operator==(const InputSourceEntry&, const InputSourceEntry&) = default;
};

// GNOME's list of input sources (org.gnome.desktop.input-sources sources, of type a(ss)) in
// the text form that gsettings prints and reads: [('xkb', 'us'), ('ibus', 'quorvel')].
class InputSourceList final {
public:
    // Null when the text is not a list of pairs of strings.
    static std::optional<QList<InputSourceEntry>> parse(const QString& text);
    static QString print(const QList<InputSourceEntry>& entries);
};

} // namespace quorvel
