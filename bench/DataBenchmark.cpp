// Search, recording a use and loading the store, at the sizes the budgets name: the
// built-in set plus 1,000 or 10,000 user snippets, and the event log at its cap.
#include "SnippetCollection.h"
#include "base/Log.h"
#include "data/DataFiles.h"
#include "data/SnippetFormats.h"
#include "data/SnippetSearch.h"
#include "data/SnippetStore.h"
#include "data/UsageFormats.h"
#include "data/UsageTracker.h"
#include "platform/common/SystemClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <random>

namespace quorvel {
namespace {

const QString kResources = QStringLiteral(QUORVEL_BENCH_RESOURCES);

// One to four letters, keyword-only hits, a word inside a trigger, misses, a non-ASCII one.
const char* const kQueries[]
    = { "s", "h", "sm", "ca", "he", "smi", "joy", "hap", "up", "face", "lau", "_", "+1", "zzq", "qx", "é" };

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
}

// As loaded from the file or recorded: in UTC.
QList<UsageEvent> fullLog(const QDateTime& now)
{
    QList<UsageEvent> events;
    for (qsizetype i = 0; i < UsageTracker::maxEvents; ++i)
        events.append(UsageEvent { QStringLiteral("trigger%1").arg(i % 300), now.toUTC().addSecs(-i * 60) });
    return events;
}

// A data folder with the given number of user snippets, some counted uses and a full log.
class DataFolder {
public:
    explicit DataFolder(int userCount)
    {
        const QString folder = path();
        writeFile(folder + "/user-snippets.json",
            formats::encodeSnippets(bench::userSnippets(userCount), formats::Layout::Compact));
        writeFile(folder + "/usage-counts.json", R"({"smile":12,"heart":3,"joy":1,"sob":5})");
        writeFile(folder + "/usage-stats.json", formats::encodeUsageEvents(fullLog(SystemClock().now())));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Quorvel")); }

private:
    QTemporaryDir m_dir;
};

struct QuietLog {
    QuietLog()
    {
        setLogSink([](const QString&) {});
    }
    ~QuietLog() { setLogSink({}); }
};

// The median of the queries' own times, which the budget is about.
double medianMicroseconds(std::vector<double>& samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// The slowest query but one in a hundred: the budget at 100,000 snippets names it.
double p99Microseconds(std::vector<double>& samples)
{
    if (samples.empty())
        return 0;
    const auto slowest = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() * 99 / 100);
    std::nth_element(samples.begin(), slowest, samples.end());
    return *slowest;
}

void searchBenchmark(benchmark::State& state, bool mixed)
{
    const QuietLog quiet;
    const SystemClock clock;
    const DataFolder folder(static_cast<int>(state.range(0)));
    SnippetStore store(clock, folder.path(), kResources);
    store.waitForUserSnippets();
    if (store.builtInSnippets().isEmpty())
        state.SkipWithError("no built-in data");
    // As between keystrokes, once the event loop has had its turns after a change.
    store.finishSearchIndex();
    const size_t queryCount = std::size(kQueries);
    size_t next = mixed ? 0 : static_cast<size_t>(state.range(1));
    std::vector<double> samples;
    for (auto _ : state) {
        const QString query = QString::fromUtf8(kQueries[next]);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.search(query, 8));
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (mixed)
            next = (next + 1) % queryCount;
    }
    state.counters["median_us"] = medianMicroseconds(samples);
    state.counters["p99_us"] = p99Microseconds(samples);
    state.SetLabel(mixed ? std::string("mix") : std::string(kQueries[next]));
    state.counters["candidates"] = static_cast<double>(store.builtInSnippets().size() + store.userSnippets().size());
}

void BM_Search(benchmark::State& state)
{
    searchBenchmark(state, false);
}
void BM_SearchMix(benchmark::State& state)
{
    searchBenchmark(state, true);
}

void queryArguments(benchmark::internal::Benchmark* benchmark)
{
    for (const int users : { 1000, 10000, 100000 }) {
        for (int query = 0; query < static_cast<int>(std::size(kQueries)); ++query)
            benchmark->Args({ users, query });
    }
}

BENCHMARK(BM_Search)->Apply(queryArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchMix)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The built-in snippets followed by this many user snippets, as the store loads them, with the
// emoji's words in the language when one is given.
QList<Snippet> allSnippetsWithUsers(int users, const char* language = nullptr)
{
    const QuietLog quiet;
    const SystemClock clock;
    const DataFolder folder(users);
    SnippetStore store(clock, folder.path(), kResources);
    store.waitForUserSnippets();
    if (language)
        store.localiseEmoji({ QString::fromLatin1(language) });
    return store.allSnippets();
}

// The first one-character query after the snippets changed, before the event loop has built
// any character's list, so it scans; the rebuild itself is not counted.
void BM_SearchOneCharacterAfterChange(benchmark::State& state)
{
    const QList<Snippet> snippets = allSnippetsWithUsers(static_cast<int>(state.range(0)));
    SearchIndex index;
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        index.rebuild(snippets);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(index.search(QStringLiteral("s"), 8));
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = medianMicroseconds(samples);
}
BENCHMARK(BM_SearchOneCharacterAfterChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The user file alone: read and decoded into snippets, as a load does before anything else.
void BM_DecodeUserFile(benchmark::State& state)
{
    const QuietLog quiet;
    const DataFolder folder(static_cast<int>(state.range(0)));
    const QString path = folder.path() + "/user-snippets.json";
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readAll(path).andThen(formats::decodeSnippets));
}
BENCHMARK(BM_DecodeUserFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The command line's search of the user file, its bytes read: scored straight from them.
void BM_SearchUserFileBytes(benchmark::State& state)
{
    const QuietLog quiet;
    const DataFolder folder(static_cast<int>(state.range(0)));
    const QByteArray bytes = files::readAll(folder.path() + "/user-snippets.json").value();
    const QHash<QString, qint64> counts { { QStringLiteral("smile"), 12 } };
    const QString query = QString::fromUtf8(kQueries[state.range(1)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchSnippetList(bytes, query, 8, counts));
    state.SetLabel(kQueries[state.range(1)]);
}
BENCHMARK(BM_SearchUserFileBytes)->ArgsProduct({ { 100000 }, { 0, 5, 15 } })->Unit(benchmark::kMillisecond);

// The index over the built-in and the user snippets, without its one-character lists.
void BM_IndexRebuild(benchmark::State& state)
{
    const QList<Snippet> snippets = allSnippetsWithUsers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SearchIndex index;
        index.rebuild(snippets);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_IndexRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every step that builds the one-character lists after a change, each timed on its own: the
// longest step is what a keystroke can wait behind. The iteration time is the whole build.
void buildStepBenchmark(benchmark::State& state, const char* language)
{
    const QList<Snippet> snippets = allSnippetsWithUsers(static_cast<int>(state.range(0)), language);
    SearchIndex index;
    std::vector<double> samples;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        index.rebuild(snippets);
        state.ResumeTiming();
        for (bool more = true; more;) {
            const auto start = std::chrono::steady_clock::now();
            more = index.buildCharacterStep();
            samples.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            longest = std::max(longest, samples.back());
        }
    }
    state.counters["steps"] = static_cast<double>(samples.size()) / static_cast<double>(state.iterations());
    state.counters["longest_step_us"] = longest; // the machine's own pauses show here too
    state.counters["p99_step_us"] = p99Microseconds(samples);
    state.counters["median_step_us"] = medianMicroseconds(samples);
}

void BM_SearchBuildStep(benchmark::State& state)
{
    buildStepBenchmark(state, nullptr);
}
BENCHMARK(BM_SearchBuildStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both files rewritten with the log at its cap, as after every expansion.
void BM_RecordUsageAtCap(benchmark::State& state)
{
    const QuietLog quiet;
    const SystemClock clock;
    const DataFolder folder(0);
    UsageTracker tracker(clock, folder.path());
    if (tracker.usageEvents().size() != UsageTracker::maxEvents)
        state.SkipWithError("the log is not full");
    for (auto _ : state)
        tracker.recordUsage(QStringLiteral("smile"));
}
BENCHMARK(BM_RecordUsageAtCap)->Unit(benchmark::kMillisecond);

void BM_EncodeUsageEventsAtCap(benchmark::State& state)
{
    const QList<UsageEvent> events = fullLog(SystemClock().now());
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::encodeUsageEvents(events));
}
BENCHMARK(BM_EncodeUsageEventsAtCap)->Unit(benchmark::kMicrosecond);

// Five files read, decoded and prepared for search.
void BM_StoreConstruction(benchmark::State& state)
{
    const QuietLog quiet;
    const SystemClock clock;
    const DataFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SnippetStore store(clock, folder.path(), kResources);
        store.waitForUserSnippets();
        benchmark::DoNotOptimize(store.builtInSnippets().size());
    }
}
BENCHMARK(BM_StoreConstruction)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The emoji in one more language, as the program runs for a user of it: every query of the
// mix above, then words of that language.
const char* const kLanguages[] = { "de-DE", "fr-FR", "ja-JP", "zh-CN" };
const char* const kLocalQueries[] = { "d", "dau", "daumen", "herz", "traurig", "c", "cœur", "etoile", "pleurer", "泣",
    "笑", "猫", "泣き顔", "哭", "心", "thumbs down" };

void BM_SearchMixWithLanguage(benchmark::State& state)
{
    const QuietLog quiet;
    const SystemClock clock;
    const DataFolder folder(static_cast<int>(state.range(0)));
    SnippetStore store(clock, folder.path(), kResources);
    store.waitForUserSnippets();
    const char* language = kLanguages[state.range(1)];
    store.localiseEmoji({ QString::fromLatin1(language) });
    store.finishSearchIndex();
    std::vector<QString> queries;
    for (const char* query : kQueries)
        queries.push_back(QString::fromUtf8(query));
    for (const char* query : kLocalQueries)
        queries.push_back(QString::fromUtf8(query));
    size_t next = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.search(queries[next], 8));
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        next = (next + 1) % queries.size();
    }
    state.counters["median_us"] = medianMicroseconds(samples);
    state.SetLabel(language);
}
BENCHMARK(BM_SearchMixWithLanguage)->ArgsProduct({ { 1000, 10000 }, { 0, 1, 2, 3 } })->Unit(benchmark::kMicrosecond);

// The build steps with one more language: Japanese and Chinese hold thousands of characters,
// each with a list of its own.
void BM_SearchBuildStepWithLanguage(benchmark::State& state)
{
    buildStepBenchmark(state, kLanguages[state.range(1)]);
    state.SetLabel(kLanguages[state.range(1)]);
}
BENCHMARK(BM_SearchBuildStepWithLanguage)
    ->ArgsProduct({ { 1000 }, { 0, 1, 2, 3 } })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Memory a language adds once its words are loaded and indexed, against the English store:
// the heap in use (exact) and the resident set (what the system sees, in whole pages).
struct Footprint {
    double heapKiB = 0;
    double residentKiB = 0;
};

Footprint footprint()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    long pages = 0;
    if (statm.open(QIODevice::ReadOnly))
        pages = statm.readAll().split(' ').value(1).toLong();
    // Big blocks are mapped on their own and counted apart from the heap's.
    const struct mallinfo2 heap = mallinfo2();
    return { static_cast<double>(heap.uordblks + heap.hblkhd) / 1024, static_cast<double>(pages * 4) };
}

Footprint storeFootprint(const char* language)
{
    const SystemClock clock;
    const DataFolder folder(1000);
    const Footprint before = footprint();
    SnippetStore store(clock, folder.path(), kResources);
    store.waitForUserSnippets();
    if (language)
        store.localiseEmoji({ QString::fromLatin1(language) });
    store.finishSearchIndex();
    const Footprint after = footprint();
    return { after.heapKiB - before.heapKiB, after.residentKiB - before.residentKiB };
}

void BM_LanguageMemory(benchmark::State& state)
{
    const QuietLog quiet;
    const char* const language = kLanguages[state.range(0)];
    Footprint english;
    Footprint local;
    storeFootprint(nullptr); // the first store also sets up what every later one shares
    for (auto _ : state) {
        english = storeFootprint(nullptr);
        local = storeFootprint(language);
    }
    state.counters["added_heap_KiB"] = local.heapKiB - english.heapKiB;
    state.counters["added_resident_KiB"] = local.residentKiB - english.residentKiB;
    state.SetLabel(language);
}
BENCHMARK(BM_LanguageMemory)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap each user snippet takes, in bytes, by stage: decoded into the compact list, indexed,
// with the one-character lists built; and the resident set of the whole store once loaded.
void BM_UserSnippetMemory(benchmark::State& state)
{
    const QuietLog quiet;
    const int users = static_cast<int>(state.range(0));
    const DataFolder folder(users);
    const double perSnippet = 1024.0 / users;
    for (auto _ : state) {
        const Footprint start = footprint();
        const Result<SnippetColumns> decoded
            = files::readAll(folder.path() + "/user-snippets.json").andThen(formats::decodeSnippetColumns);
        const Footprint listed = footprint();
        SearchIndex index;
        index.rebuild(decoded.value());
        const Footprint indexed = footprint();
        index.buildAllCharacterMatches();
        const Footprint built = footprint();
        state.counters["list_B"] = (listed.heapKiB - start.heapKiB) * perSnippet;
        state.counters["index_B"] = (indexed.heapKiB - listed.heapKiB) * perSnippet;
        state.counters["lists_B"] = (built.heapKiB - indexed.heapKiB) * perSnippet;
    }
}
BENCHMARK(BM_UserSnippetMemory)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The resident set a loaded store adds, the user file read as the program reads it; run it
// alone (--benchmark_filter) for a figure that no earlier benchmark's freed memory blurs.
void BM_StoreResident(benchmark::State& state)
{
    const QuietLog quiet;
    const DataFolder folder(static_cast<int>(state.range(0)));
    const SystemClock clock;
    for (auto _ : state) {
        const Footprint before = footprint();
        SnippetStore store(clock, folder.path(), kResources);
        store.waitForUserSnippets();
        const Footprint loaded = footprint();
        state.counters["heap_MiB"] = (loaded.heapKiB - before.heapKiB) / 1024;
        state.counters["resident_MiB"] = (loaded.residentKiB - before.residentKiB) / 1024;
    }
}
BENCHMARK(BM_StoreResident)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel

BENCHMARK_MAIN();
