#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace quorvel {

// How a second launch reaches the Quorvel that already runs: a local socket beside the
// one-instance lock, in a folder only the user can enter. The running instance answers
// only peers of its own user, and only the one request it knows: show the settings.
class InstanceChannel final : public QObject {
    Q_OBJECT

public:
    // The startup or activation token of the launch, so the window may take the focus.
    using ShowSettings = std::function<void(const QString& activationToken)>;

    enum class Answer { Shown, NoAnswer, NotPrivate };

    ~InstanceChannel() override;

    // Serves the socket for the lock at lockPath; null, with the reason, when the folder is
    // not the user's alone or the socket cannot be made. Call only while holding the lock:
    // a socket left by a process that died is replaced.
    static std::unique_ptr<InstanceChannel> listen(const QString& lockPath, ShowSettings onShowSettings,
        QString* error);
    // Asks the instance serving lockPath to show its settings, waiting at most timeout.
    static Answer askToShowSettings(
        const QString& lockPath, const QString& activationToken, std::chrono::milliseconds timeout);

    static QString socketPathFor(const QString& lockPath);
    // True when the folder belongs to this user and no one else may enter or list it.
    static bool isPrivateFolder(const QString& folder);

private:
    explicit InstanceChannel(ShowSettings onShowSettings);
    void answer(QLocalSocket* peer);

    QLocalServer m_server;
    ShowSettings m_onShowSettings;
};

} // namespace quorvel
