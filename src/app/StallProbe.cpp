#include "app/StallProbe.h"

#include "base/Log.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvel {

namespace {
using Clock = std::chrono::steady_clock;

// Short enough that a turn's lateness is its stall within that much. Every turn is kept, about
// half a megabyte a minute: the probe is for benchmark runs.
constexpr std::chrono::milliseconds Interval { 2 };
// A turn this overdue is a stall worth a look.
constexpr std::chrono::milliseconds Overdue { 8 };

// The calls a stalled event loop is seen in; others by their number.
std::string nameOfCall(const std::string& number)
{
    static const std::map<std::string, std::string> names {
        { std::to_string(SYS_poll), "poll" },
        { std::to_string(SYS_ppoll), "ppoll" },
        { std::to_string(SYS_read), "read" },
        { std::to_string(SYS_write), "write" },
        { std::to_string(SYS_recvmsg), "recvmsg" },
        { std::to_string(SYS_sendmsg), "sendmsg" },
        { std::to_string(SYS_futex), "futex" },
        { std::to_string(SYS_openat), "openat" },
        { std::to_string(SYS_fsync), "fsync" },
        { std::to_string(SYS_fdatasync), "fdatasync" },
        { std::to_string(SYS_rename), "rename" },
        { std::to_string(SYS_renameat2), "renameat2" },
        { std::to_string(SYS_close), "close" },
    };
    const auto found = names.find(number);
    return found == names.end() ? "call " + number : found->second;
}

// What the thread is in, from the kernel's /proc/.../syscall: "running", a call's name, or
// "kernel" (blocked outside a call, on a page fault say).
std::string stateOf(const std::string& file)
{
    std::ifstream in(file);
    std::string first;
    if (!(in >> first))
        return "unknown";
    if (first == "running")
        return first;
    if (first == "-1")
        return "kernel";
    return nameOfCall(first);
}
} // namespace

std::unique_ptr<StallProbe> StallProbe::fromEnvironment()
{
    const QString path = qEnvironmentVariable("QUORVEL_STALL_LOG");
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<StallProbe>(path);
}

StallProbe::StallProbe(QString path)
    : m_path(std::move(path))
    , m_mainThreadState("/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/syscall")
    , m_lastTurn(Clock::now().time_since_epoch().count())
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, &StallProbe::turned);
    m_previous = Clock::now();
    m_timer.start();
    m_watchdog = std::thread([this] { watch(); });
}

StallProbe::~StallProbe()
{
    m_stopping = true;
    m_watchdog.join();
    write();
}

void StallProbe::turned()
{
    const Clock::time_point now = Clock::now();
    m_lastTurn = now.time_since_epoch().count();
    const std::chrono::duration<float, std::milli> late = now - m_previous - Interval;
    m_previous = now;
    Turn turn { QDateTime::currentMSecsSinceEpoch(), std::max(0.0F, late.count()), {} };
    {
        const std::lock_guard lock(m_seenMutex);
        for (const auto& [state, count] : m_seen)
            turn.seen += (turn.seen.empty() ? "" : ", ") + state + " " + std::to_string(count);
        m_seen.clear();
    }
    m_turns.push_back(std::move(turn));
}

void StallProbe::watch()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(Interval);
        const Clock::time_point lastTurn { Clock::duration(m_lastTurn.load()) };
        if (Clock::now() - lastTurn < Interval + Overdue)
            continue;
        const std::string state = stateOf(m_mainThreadState);
        const std::lock_guard lock(m_seenMutex);
        ++m_seen[state];
    }
}

void StallProbe::write() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logLine(QStringLiteral("[StallProbe] Cannot write %1: %2").arg(m_path, file.errorString()),
            LogLevel::Warning);
        return;
    }
    QByteArray text;
    text.reserve(static_cast<qsizetype>(m_turns.size() * 20));
    char line[48];
    for (const Turn& turn : m_turns) {
        const int length = std::snprintf(line, sizeof line, "%lld %.2f", static_cast<long long>(turn.wallMs),
            static_cast<double>(turn.lateMs));
        text.append(line, length);
        if (!turn.seen.empty())
            text.append(' ').append(turn.seen.data(), static_cast<qsizetype>(turn.seen.size()));
        text.append('\n');
    }
    file.write(text);
}

} // namespace quorvel
