#include "Log.h"

#include <QLoggingCategory>

#include <array>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace quorvel {

namespace {
Q_LOGGING_CATEGORY(generalLog, "quorvel", QtInfoMsg)
Q_LOGGING_CATEGORY(appLog, "quorvel.app", QtInfoMsg)
Q_LOGGING_CATEGORY(dataLog, "quorvel.data", QtInfoMsg)
Q_LOGGING_CATEGORY(inputLog, "quorvel.input", QtInfoMsg)
Q_LOGGING_CATEGORY(insertionLog, "quorvel.insertion", QtInfoMsg)
Q_LOGGING_CATEGORY(popupLog, "quorvel.popup", QtInfoMsg)
Q_LOGGING_CATEGORY(preferencesLog, "quorvel.preferences", QtInfoMsg)
Q_LOGGING_CATEGORY(uiLog, "quorvel.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(updatesLog, "quorvel.updates", QtInfoMsg)
Q_LOGGING_CATEGORY(platformLog, "quorvel.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(x11Log, "quorvel.platform.x11", QtInfoMsg)
Q_LOGGING_CATEGORY(ibusLog, "quorvel.platform.ibus", QtInfoMsg)
Q_LOGGING_CATEGORY(waylandLog, "quorvel.platform.wayland", QtInfoMsg)
Q_LOGGING_CATEGORY(fakeLog, "quorvel.platform.fake", QtInfoMsg)

struct FolderCategory {
    std::string_view folder;
    const QLoggingCategory& (*category)();
};

// A backend's folder before the seam's, which holds it.
const std::array<FolderCategory, 13> folderCategories { {
    { "app/", appLog },
    { "data/", dataLog },
    { "input/", inputLog },
    { "insertion/", insertionLog },
    { "popup/", popupLog },
    { "preferences/", preferencesLog },
    { "ui/", uiLog },
    { "updates/", updatesLog },
    { "platform/x11/", x11Log },
    { "platform/ibus/", ibusLog },
    { "platform/wayland/", waylandLog },
    { "platform/fake/", fakeLog },
    { "platform/", platformLog },
} };

// The path below the last "src/" folder of the file's path, or empty.
std::string_view belowSources(std::string_view path)
{
    constexpr std::string_view Sources = "src/";
    std::size_t at = path.rfind(Sources);
    while (at != std::string_view::npos && at > 0 && path[at - 1] != '/')
        at = path.rfind(Sources, at - 1);
    return at == std::string_view::npos ? std::string_view() : path.substr(at + Sources.size());
}

LogSink& sink()
{
    static LogSink instance;
    return instance;
}

// Lines also come from worker threads (the preference writer's): one at a time, whole.
std::mutex& lineMutex()
{
    static std::mutex instance;
    return instance;
}

bool isEnabled(const QLoggingCategory& category, LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return category.isDebugEnabled();
    case LogLevel::Info:
        return category.isInfoEnabled();
    case LogLevel::Warning:
        return category.isWarningEnabled();
    }
    return true;
}
} // namespace

const QLoggingCategory& logCategory(const char* sourceFile)
{
    const std::string_view below = belowSources(sourceFile ? sourceFile : "");
    for (const FolderCategory& entry : folderCategories) {
        if (below.starts_with(entry.folder))
            return entry.category();
    }
    return generalLog();
}

void logLine(const QString& line, LogLevel level, const std::source_location& where)
{
    if (!isEnabled(logCategory(where.file_name()), level))
        return;
    const std::lock_guard lock(lineMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void logVerbosely()
{
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel*.debug=true"));
}

void setLogSink(LogSink newSink)
{
    const std::lock_guard lock(lineMutex());
    sink() = std::move(newSink);
}

} // namespace quorvel
