// The IBus engine's key handler in this process, without a daemon: the GObject signal that
// ibus-daemon's ProcessKeyEvent call raises, the key's translation and the dispatch to the
// channel's callback; then the same with the coordinator behind it, on the fake desktop with
// the real built-in data. The round trip through a daemon is a figure of the channel's
// desktop test.
#include "EngineDriver.h"
#include "app/AppDelegate.h"
#include "app/RecordingShell.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/ibus/IBusChannel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

// Keysyms.
constexpr uint32_t Colon = 0x3a;
constexpr uint32_t LetterA = 0x61;
constexpr uint32_t LetterE = 0x65;

// The program on the fake desktop with the engine as its input-method channel.
class LaunchedProgram {
public:
    LaunchedProgram()
        : channel(ibus::IBusChannel::createUnconnected())
    {
        Platform platform = desktop.platform();
        // On X11: the popup is our own window, the shell's surface here.
        platform.inputMethod = channel.get();
        desktop.userDefaults().setBoolean(prefkeys::HasCompletedOnboarding, true);
        delegate = std::make_unique<AppDelegate>(platform, shell, dataFolder.path());
        delegate->applicationDidFinishLaunching();
        desktop.advance(std::chrono::milliseconds(1000));
        engine = std::make_unique<bench::FocusedEngine>(*channel);
    }

    fake::FakeDesktop desktop;
    std::unique_ptr<ibus::IBusChannel> channel;
    QTemporaryDir dataFolder;
    test::RecordingShell shell;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<bench::FocusedEngine> engine;
};

// The channel's own share: the callback answers at once.
void BM_EngineKeyTranslationAndDispatch(benchmark::State& state)
{
    const auto channel = ibus::IBusChannel::createUnconnected();
    channel->create([](const TapEvent& event) { return event.characters == QStringLiteral("#"); });
    bench::FocusedEngine engine(*channel);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.press(LetterA));
}
BENCHMARK(BM_EngineKeyTranslationAndDispatch);

// A letter typed outside an entry: checked and passed on, nothing searched.
void BM_EngineKeyWithoutQueryChange(benchmark::State& state)
{
    LaunchedProgram program;
    if (!program.channel->servesFocusedField())
        state.SkipWithError("the engine does not serve the field");
    for (auto _ : state)
        benchmark::DoNotOptimize(program.engine->press(LetterA));
}
BENCHMARK(BM_EngineKeyWithoutQueryChange);

// A letter that extends the query: search, the popup's update and the pre-edit made anew.
void BM_EngineKeyExtendingTheQuery(benchmark::State& state)
{
    LaunchedProgram program;
    // Held back as the composition from the trigger on.
    if (!program.engine->press(Colon))
        state.SkipWithError("the trigger did not start a composition");
    for (const char letter : QByteArrayLiteral("smil"))
        program.engine->press(uint32_t(letter));
    const auto query = TriggerDetector::State::accumulating(QStringLiteral("smil"));
    for (auto _ : state) {
        program.delegate->triggerDetector().state = query;
        benchmark::DoNotOptimize(program.engine->press(LetterE));
    }
    if (program.delegate->autocompleteViewModel().resultCount() == 0)
        state.SkipWithError("the search found nothing: are the built-in data files there?");
}
BENCHMARK(BM_EngineKeyExtendingTheQuery);

} // namespace
} // namespace quorvel
