#include "app/StallProbe.h"

#include "base/Log.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace quorvel {

namespace {
// Short enough that a turn's lateness is its stall within that much. Every turn is kept, about
// half a megabyte a minute: the probe is for benchmark runs.
constexpr std::chrono::milliseconds Interval { 2 };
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
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, &StallProbe::turned);
    m_previous = std::chrono::steady_clock::now();
    m_timer.start();
}

StallProbe::~StallProbe()
{
    write();
}

void StallProbe::turned()
{
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<float, std::milli> late = now - m_previous - Interval;
    m_previous = now;
    m_turns.push_back({ QDateTime::currentMSecsSinceEpoch(), std::max(0.0F, late.count()) });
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
        const int length = std::snprintf(line, sizeof line, "%lld %.2f\n", static_cast<long long>(turn.wallMs),
            static_cast<double>(turn.lateMs));
        text.append(line, length);
    }
    file.write(text);
}

} // namespace quorvel
