#pragma once

#include "base/Log.h"

#include <QStringList>

namespace quorvel::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() { setLogSink([this](const QString& line) { m_lines.append(line); }); }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

} // namespace quorvel::test
