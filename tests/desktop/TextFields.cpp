#include "TextFields.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel::test {

PrintedField::PrintedField(std::unique_ptr<Application> application, Keyboard& keyboard)
    : m_application(std::move(application))
    , m_keyboard(keyboard)
{
}

std::optional<QString> PrintedField::contents(const QString&)
{
    if (m_application->isRunning())
        m_keyboard.send({ pressed(QStringLiteral("Return")) });
    return printedLine(*m_application);
}

bool PrintedField::sawReturnAfter(const QString& text)
{
    const std::optional<QByteArray> output = m_application->finish(5s);
    return output && QString::fromUtf8(*output) == text + QLatin1Char('\n');
}

TerminalField::TerminalField(std::unique_ptr<Application> application, const QString& file, Keyboard& keyboard)
    : m_application(std::move(application))
    , m_file(file)
    , m_keyboard(keyboard)
{
}

std::optional<QString> TerminalField::contents(const QString&)
{
    m_keyboard.send({ pressed(QStringLiteral("Return")) });
    if (!waitUntil([this] { return readFile(m_file).endsWith('\n'); }))
        return std::nullopt;
    return QString::fromUtf8(readFile(m_file).chopped(1));
}

bool TerminalField::sawReturnAfter(const QString& text)
{
    const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
    return waitUntil([&] { return readFile(m_file) == line; }, 5s);
}

EditorField::EditorField(std::unique_ptr<Application> application, const QString& file, Keyboard& keyboard)
    : m_application(std::move(application))
    , m_file(file)
    , m_keyboard(keyboard)
{
}

std::optional<QString> EditorField::contents(const QString&)
{
    m_keyboard.send({ pressed(QStringLiteral("ctrl+s")) });
    if (!waitUntil([this] { return readFile(m_file).endsWith('\n'); }))
        return std::nullopt;
    return QString::fromUtf8(readFile(m_file).chopped(1));
}

bool EditorField::sawReturnAfter(const QString& text)
{
    const std::optional<QString> saved = contents(text + QLatin1Char('\n'));
    return saved == text + QLatin1Char('\n');
}

namespace {
// The server's socket, beside the file (the folder must be the user's alone).
QString emacsSocket(const QString& file)
{
    return file + QStringLiteral(".server");
}
} // namespace

EmacsField::EmacsField(std::unique_ptr<Application> application, const QString& file)
    : m_application(std::move(application))
    , m_file(file)
{
}

// Saved until the file holds what is expected: the typed text may still be on its way.
std::optional<QString> EmacsField::contents(const QString& expected)
{
    std::optional<QString> text;
    waitUntil([&] {
        text = saved();
        return text == expected;
    });
    return text;
}

bool EmacsField::sawReturnAfter(const QString& text)
{
    const QString line = text + QLatin1Char('\n');
    return contents(line) == line;
}

std::optional<QString> EmacsField::saved()
{
    const QString buffer = QFileInfo(m_file).fileName();
    const ToolResult result = runTool(QStringLiteral("emacsclient"),
        { QStringLiteral("--socket-name=") + emacsSocket(m_file), QStringLiteral("--eval"),
            QStringLiteral("(with-current-buffer \"%1\" (set-buffer-modified-p t) (save-buffer))").arg(buffer) });
    const QByteArray bytes = readFile(m_file);
    if (result.exitCode != 0 || !bytes.endsWith('\n'))
        return std::nullopt;
    return QString::fromUtf8(bytes.chopped(1));
}

std::unique_ptr<Application> startEmacs(const QString& file, const QString& title)
{
    const QFileInfo socket(emacsSocket(file));
    const QString server = QStringLiteral("(progn (setq server-socket-dir \"%1\" server-name \"%2\") (server-start))")
                               .arg(socket.absolutePath(), socket.fileName());
    return std::make_unique<Application>(QStringLiteral("emacs"),
        QStringList { QStringLiteral("-Q"), QStringLiteral("-T"), title, QStringLiteral("--eval"), server, file });
}

std::unique_ptr<Application> startEditor(const QString& file)
{
    QFile(file).open(QIODevice::WriteOnly | QIODevice::Truncate);
    // IBus 1.5.27's GTK 4 module, left to answer keys asynchronously, puts keys typed fast out
    // of order (ibus/ibus#2486, fixed in 1.5.29), with or without an engine: it is made to wait
    // for each key's answer. On Wayland the module is not used.
    return std::make_unique<Application>(QStringLiteral("env"),
        QStringList { QStringLiteral("GSETTINGS_BACKEND=memory"), QStringLiteral("IBUS_ENABLE_SYNC_MODE=1"),
            QStringLiteral("gnome-text-editor"), QStringLiteral("--standalone"), file });
}

QString editorTitle(const QString& file)
{
    const QFileInfo info(file);
    return QStringLiteral("%1 (%2) - Text Editor").arg(info.fileName(), info.absolutePath());
}

} // namespace quorvel::test
