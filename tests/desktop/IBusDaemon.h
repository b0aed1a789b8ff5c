#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace quorvel::test {

using namespace std::chrono_literals;

// The input-method daemon of the headless desktop (scripts/headless-desktop --ibus) or of the
// GNOME session (scripts/headless-gnome), asked over its own bus (IBUS_ADDRESS) and with the
// ibus tool, as a user would.
class IBusDaemon {
public:
    // The object path of the input context that has the focus; "/" or empty when none.
    static QString currentInputContext();
    // Waits for the focus to move to an input context other than the one given: the focused
    // application has made one and talks to the daemon.
    static bool waitForNewInputContext(const QString& previous, std::chrono::milliseconds timeout = 15s);
    // Names on the daemon's bus: engine programs own their component's name there.
    static QStringList busNames();
    // `ibus engine NAME`, then checks that the daemon says it is the engine in use.
    static bool selectEngine(const QString& name);
};

} // namespace quorvel::test
