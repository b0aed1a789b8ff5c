#pragma once

#include "support/TempHome.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace quorvel::test {

using namespace std::chrono_literals;

struct UserSnippet {
    QString trigger;
    QString replacement;
};

// The real program (QUORVEL_BINARY), started in the home with the onboarding already done, so
// that no window of its own takes the focus, and with the user snippet given; ended when this
// object goes.
class QuorvelProgram {
public:
    explicit QuorvelProgram(const TempHome& home, const std::optional<UserSnippet>& snippet = std::nullopt);
    ~QuorvelProgram();
    QuorvelProgram(const QuorvelProgram&) = delete;
    QuorvelProgram& operator=(const QuorvelProgram&) = delete;

    // Marks the onboarding done in the configuration folder, so that a program started there,
    // by us or by ibus-daemon, opens no window of its own.
    static void completeOnboarding(const QString& configHome);

    // Waits for the program to write a log line holding the text.
    bool waitForLog(const QByteArray& text, std::chrono::milliseconds timeout = 15s);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    const QByteArray& log() const { return m_log; }

private:
    QProcess m_process;
    QByteArray m_log;
};

} // namespace quorvel::test
