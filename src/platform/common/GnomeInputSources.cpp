#include "GnomeInputSources.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace quorvel {

namespace {
const QString Schema = QStringLiteral("org.gnome.desktop.input-sources");
const QString SourcesKey = QStringLiteral("sources");
const InputSourceEntry Ours { QStringLiteral("ibus"), QString::fromLatin1(InputSources::EngineName) };

bool succeeded(const QProcess& process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString outputOf(QProcess& process)
{
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// "GNOME", or a list naming it among others ("ubuntu:GNOME", "Budgie:GNOME").
bool isGnomeDesktop()
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    return desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}
} // namespace

GnomeInputSources::GnomeInputSources(Session session)
    : GnomeInputSources(session, Commands {})
{
}

GnomeInputSources::GnomeInputSources(Session session, Commands commands)
    : m_session(session)
    , m_commands(std::move(commands))
    , m_onGnome(isGnomeDesktop())
{
    refresh();
}

GnomeInputSources::~GnomeInputSources()
{
    // A command still running must not report to an object that is going.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(static_cast<int>(CommandTimeout.count()));
    }
}

void GnomeInputSources::refresh()
{
    if (m_pending > 0)
        return;
    m_state.inputMethodInstalled = !QStandardPaths::findExecutable(m_commands.ibus).isEmpty();
    readDaemon();
    readSources();
}

void GnomeInputSources::start(const QString& command, const QStringList& arguments, Done done)
{
    const QString path = QStandardPaths::findExecutable(command);
    if (path.isEmpty()) {
        done(false, {});
        return;
    }
    auto* process = new QProcess(this);
    ++m_pending;
    auto finish = [this, process, done](bool ok) {
        --m_pending;
        done(ok, ok ? outputOf(*process) : QString());
        process->deleteLater();
    };
    connect(process, &QProcess::finished, this, [process, finish] { finish(succeeded(*process)); });
    connect(process, &QProcess::errorOccurred, this, [finish](QProcess::ProcessError error) {
        // Any other error ends in finished() as well.
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    QTimer::singleShot(CommandTimeout, process, [process] { process->kill(); });
    process->start(path, arguments);
}

void GnomeInputSources::readDaemon()
{
    // The address of a daemon that is not running is printed as "(null)".
    start(m_commands.ibus, { QStringLiteral("address") }, [this](bool ok, const QString& output) {
        m_state.inputMethodRunning = ok && !output.isEmpty() && output != QLatin1String("(null)");
        if (m_state.inputMethodRunning)
            readEngine();
        else
            m_state.engineActive = false;
    });
}

void GnomeInputSources::readEngine()
{
    start(m_commands.ibus, { QStringLiteral("engine") },
        [this](bool ok, const QString& output) { m_state.engineActive = ok && output == Ours.id; });
}

void GnomeInputSources::readSources()
{
    if (!m_onGnome)
        return;
    start(m_commands.gsettings, { QStringLiteral("get"), Schema, SourcesKey },
        [this](bool ok, const QString& output) { takeSources(ok ? InputSourceList::parse(output) : std::nullopt); });
}

void GnomeInputSources::takeSources(const std::optional<QList<InputSourceEntry>>& sources)
{
    // Without the schema gsettings fails, and there is no list to add to.
    m_state.canAdd = sources.has_value();
    m_state.listed = sources && sources->contains(Ours);
}

bool GnomeInputSources::add()
{
    if (!m_onGnome)
        return false;
    // Read again right before writing, so that a source the user added meanwhile stays.
    const std::optional<QString> current = runNow(m_commands.gsettings, { QStringLiteral("get"), Schema, SourcesKey });
    std::optional<QList<InputSourceEntry>> sources = current ? InputSourceList::parse(*current) : std::nullopt;
    takeSources(sources);
    if (!sources)
        return false;
    if (m_state.listed)
        return true;
    sources->append(Ours);
    if (!runNow(m_commands.gsettings, { QStringLiteral("set"), Schema, SourcesKey, InputSourceList::print(*sources) }))
        return false;
    m_state.listed = true;
    return true;
}

std::optional<QString> GnomeInputSources::runNow(const QString& command, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(command);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(static_cast<int>(CommandTimeout.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (!succeeded(process))
        return std::nullopt;
    return outputOf(process);
}

} // namespace quorvel
