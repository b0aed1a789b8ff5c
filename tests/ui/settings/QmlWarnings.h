#pragma once

#include <QStringList>
#include <QtGlobal>

namespace quorvel::test {

// Collects the QML warnings written while it lives (binding errors, unknown properties),
// so that a view test fails on them instead of passing over a half-drawn view.
class QmlWarnings {
public:
    QmlWarnings()
        : m_previous(qInstallMessageHandler(&QmlWarnings::handle))
    {
        lines().clear();
    }
    ~QmlWarnings() { qInstallMessageHandler(m_previous); }
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && message.contains(QStringLiteral("qrc:/Quorvel/")))
            lines().append(message);
    }

    QtMessageHandler m_previous;
};

} // namespace quorvel::test
