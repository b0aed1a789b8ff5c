#include "Log.h"

#include <cstdio>

namespace quorvel {

namespace {
LogSink& sink()
{
    static LogSink instance;
    return instance;
}
} // namespace

void logLine(const QString& line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setLogSink(LogSink newSink)
{
    sink() = std::move(newSink);
}

} // namespace quorvel
