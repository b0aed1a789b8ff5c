#pragma once

#include "InputSourceList.h"
#include "platform/InputSources.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvel {

// The input method as IBus and GNOME show it to any program, through their own commands:
// `ibus address` says whether a daemon runs, `ibus engine` which engine it uses, and
// `gsettings` reads and writes GNOME's list of input sources on a GNOME desktop (by
// XDG_CURRENT_DESKTOP) where that schema is installed; other desktops install the schema too
// but never read it.
// Readings run beside the main loop and never hold it up; adding waits for the commands, a
// short while at most, since the user has just pressed the button.
class GnomeInputSources final : public QObject, public InputSources {
    Q_OBJECT
public:
    // How long one command may take before it is ended and taken as failed.
    static constexpr std::chrono::milliseconds CommandTimeout { 500 };

    // The commands, by name (looked up in PATH) or path.
    struct Commands {
        QString ibus = QStringLiteral("ibus");
        QString gsettings = QStringLiteral("gsettings");
    };

    // Starts the first reading.
    explicit GnomeInputSources(Session session);
    GnomeInputSources(Session session, Commands commands);
    ~GnomeInputSources() override;

    Session session() const override { return m_session; }
    State state() const override { return m_state; }
    // Does nothing while the previous reading is still under way.
    void refresh() override;
    bool add() override;

    // No reading under way.
    bool isIdle() const { return m_pending == 0; }

private:
    using Done = std::function<void(bool succeeded, const QString& output)>;

    void start(const QString& command, const QStringList& arguments, Done done);
    void readDaemon();
    void readEngine();
    void readSources();
    void takeSources(const std::optional<QList<InputSourceEntry>>& sources);
    // Runs a command and waits for it: its output, or null when it failed.
    std::optional<QString> runNow(const QString& command, const QStringList& arguments);

    Session m_session;
    Commands m_commands;
    bool m_onGnome;
    State m_state;
    int m_pending = 0;
};

} // namespace quorvel
