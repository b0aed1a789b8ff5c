// The user file changed from outside (a sync tool) at 10,000 and 100,000 user snippets:
// how long until the store holds the new snippets, counted from the moment the file is
// whole and including the watcher's quiet period; the longest the main thread was busy
// meanwhile (a key pressed then waits that long); and the first search after the reload.
#include "SnippetCollection.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "data/UserFileWatcher.h"
#include "platform/common/JsonUserDefaults.h"
#include "platform/common/SystemClock.h"
#include "ui/settings/SnippetListModel.h"
#include "ui/settings/TriggerCharacterSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

const QString kResources = QStringLiteral(QUORVEL_BENCH_RESOURCES);

void replaceByRename(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".sync-tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(temporary));
    file.close();
    QFile::remove(path);
    if (!QFile::rename(temporary, path))
        qFatal("Cannot rename over %s", qPrintable(path));
}

// Two versions of the collection that differ in one snippet, as an edit on another machine.
struct Versions {
    explicit Versions(int count)
    {
        QList<Snippet> snippets = bench::userSnippets(count);
        first = formats::encodeSnippets(snippets, formats::Layout::Compact);
        snippets[count / 2].replacement += QStringLiteral(" (edited elsewhere)");
        second = formats::encodeSnippets(snippets, formats::Layout::Compact);
    }
    QByteArray first;
    QByteArray second;
};

void BM_ReloadFromOutside(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Versions versions(count);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Quorvel"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("user-snippets.json"));
    replaceByRename(path, versions.first);
    SystemClock clock;
    SnippetStore store(clock, folder, kResources);
    store.waitForUserSnippets();
    store.finishSearchIndex();
    int changes = 0;
    QObject::connect(&store, &SnippetStore::userSnippetsChanged, [&changes] { ++changes; });
    bool second = true;
    double longestBusy = 0;
    double firstSearch = 0;
    for (auto _ : state) {
        const int before = changes;
        replaceByRename(path, second ? versions.second : versions.first);
        second = !second;
        QElapsedTimer total;
        total.start();
        while (changes == before) {
            QElapsedTimer busy;
            busy.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            longestBusy = std::max(longestBusy, double(busy.nsecsElapsed()) / 1e6);
            if (total.elapsed() > 5000)
                qFatal("The change was not loaded within 5 s");
        }
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        QElapsedTimer search;
        search.start();
        // One character: the query whose lists are built last.
        benchmark::DoNotOptimize(store.search(QStringLiteral("s"), 8));
        firstSearch = std::max(firstSearch, double(search.nsecsElapsed()) / 1e6);
        // The index's steps between events, as the program's idle loop would run them.
        store.finishSearchIndex();
    }
    state.counters["quiet_period_ms"] = double(UserFileWatcher::QuietPeriod.count());
    state.counters["longest_busy_ms"] = longestBusy;
    state.counters["first_search_ms"] = firstSearch;
}
BENCHMARK(BM_ReloadFromOutside)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The settings window's list taking in a reloaded file with one snippet edited: the rows
// are compared, and only the edited one is redrawn.
void BM_SnippetListTakesAReload(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QList<Snippet> edited = bench::userSnippets(count);
    const SnippetColumns first = SnippetColumns::of(edited);
    edited[count / 2].replacement += QStringLiteral(" (edited elsewhere)");
    const SnippetColumns second = SnippetColumns::of(edited);
    QTemporaryDir dir;
    JsonUserDefaults defaults(dir.filePath(QStringLiteral("preferences.json")));
    TriggerCharacterSetting trigger(defaults);
    SnippetListModel model(trigger);
    model.setSnippets(first);
    bool toSecond = true;
    for (auto _ : state) {
        model.setSnippets(toSecond ? second : first);
        toSecond = !toSecond;
    }
}
BENCHMARK(BM_SnippetListTakesAReload)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
