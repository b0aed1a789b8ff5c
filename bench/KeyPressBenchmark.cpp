// The handling of one key press in the event tap's callback, or in the input method's, which
// also keeps the composition: monitor, detector and coordinator on the fake desktop, with the
// real built-in snippet data.
#include "app/AppDelegate.h"
#include "app/RecordingShell.h"
#include "data/SkinTones.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

class LaunchedProgram {
public:
    explicit LaunchedProgram(bool withInputMethod = false)
    {
        if (withInputMethod)
            desktop.addInputMethod();
        auto editor = desktop.addApplication(QStringLiteral("org.example.Editor"));
        auto field = desktop.addTextField(editor);
        field->setBoundsForRange(Rect { 300, 200, 2, 18 });
        desktop.userDefaults().setBoolean(prefkeys::HasCompletedOnboarding, true);
        delegate = std::make_unique<AppDelegate>(desktop.platform(), shell, dataFolder.path());
        delegate->applicationDidFinishLaunching();
        desktop.advance(std::chrono::milliseconds(1000));
        if (withInputMethod)
            desktop.inputMethod().focusField({ {}, FieldKind::Plain, Rect { 300, 200, 0, 18 }, {} });
    }

    // What the system hands the tap for one key press; true when the key is withheld.
    bool press(int64_t keyCode, const std::optional<QString>& characters)
    {
        return desktop.eventTap().callback()(TapEvent { TapEvent::Type::KeyDown, keyCode, 0, characters });
    }

    fake::FakeDesktop desktop;
    QTemporaryDir dataFolder;
    test::RecordingShell shell;
    std::unique_ptr<AppDelegate> delegate;
};

// A letter typed outside an entry: checked and passed on, nothing searched.
void BM_KeyWithoutQueryChange(benchmark::State& state)
{
    LaunchedProgram program;
    const std::optional<QString> letter = QStringLiteral("a");
    for (auto _ : state)
        benchmark::DoNotOptimize(program.press(keys::Other, letter));
}
BENCHMARK(BM_KeyWithoutQueryChange);

// Down while the popup is shown: the selection moves, nothing is searched.
void BM_ArrowInTheShownPopup(benchmark::State& state)
{
    LaunchedProgram program;
    program.press(keys::Other, QStringLiteral(":"));
    program.press(keys::Other, QStringLiteral("s"));
    if (!program.shell.surface->isVisible())
        state.SkipWithError("the popup did not open");
    for (auto _ : state)
        benchmark::DoNotOptimize(program.press(keys::Down, std::nullopt));
}
BENCHMARK(BM_ArrowInTheShownPopup);

// The Backspace right after an expansion: the typed shortcode goes back in place of the emoji
// through the (fake) accessibility interface, all within the key's handling.
void BM_BackspaceThatUndoesAnExpansion(benchmark::State& state)
{
    LaunchedProgram program;
    for (auto _ : state) {
        state.PauseTiming();
        program.desktop.focusedElement()->setValue(QStringLiteral("Hi "));
        program.desktop.typeText(QStringLiteral(":smile"));
        program.desktop.pressKey(keys::Return);
        program.desktop.advance(std::chrono::milliseconds(100));
        state.ResumeTiming();
        if (!program.press(keys::Delete, std::nullopt))
            state.SkipWithError("the Backspace undid nothing");
    }
}
BENCHMARK(BM_BackspaceThatUndoesAnExpansion);

// A letter that extends the query: a search over every snippet, the view model and the
// popup's placement at the caret.
void BM_KeyWithSearchAndPopupUpdate(benchmark::State& state)
{
    LaunchedProgram program;
    const auto query = TriggerDetector::State::accumulating(QStringLiteral("smil"));
    const std::optional<QString> letter = QStringLiteral("e");
    for (auto _ : state) {
        program.delegate->triggerDetector().state = query;
        benchmark::DoNotOptimize(program.press(keys::Other, letter));
    }
    if (program.delegate->autocompleteViewModel().resultCount() == 0)
        state.SkipWithError("the search found nothing: are the built-in data files there?");
}
BENCHMARK(BM_KeyWithSearchAndPopupUpdate);

// A letter that extends a query whose results are all hands, with a default skin tone: the
// rows look up the tones picked for their emoji. The argument is how many emoji have a tone
// picked, up to every built-in one that takes a tone (the longest list the preferences hold).
void BM_KeyWithTonedResults(benchmark::State& state)
{
    LaunchedProgram program;
    Preferences preferences(program.desktop.userDefaults());
    preferences.setDefaultSkinTone(SkinTone::Medium);
    int picked = 0;
    for (const Snippet& snippet : program.delegate->snippetStore().builtInSnippets()) {
        if (picked < state.range(0) && supportsSkinTone(snippet.replacement)) {
            preferences.setPickedSkinTone(snippet.replacement, SkinTone::Dark);
            ++picked;
        }
    }
    const auto query = TriggerDetector::State::accumulating(QStringLiteral("han"));
    const std::optional<QString> letter = QStringLiteral("d");
    for (auto _ : state) {
        program.delegate->triggerDetector().state = query;
        benchmark::DoNotOptimize(program.press(keys::Other, letter));
    }
    state.counters["picked"] = picked;
    if (!supportsSkinTone(program.delegate->autocompleteViewModel().results().value(0).replacement))
        state.SkipWithError("the first result takes no tone");
}
BENCHMARK(BM_KeyWithTonedResults)->Arg(0)->Arg(20)->Arg(1000);

// The first letter after the trigger: the broadest search.
void BM_FirstLetterAfterTheTrigger(benchmark::State& state)
{
    LaunchedProgram program;
    const auto query = TriggerDetector::State::accumulating(QString());
    const std::optional<QString> letter = QStringLiteral("s");
    for (auto _ : state) {
        program.delegate->triggerDetector().state = query;
        benchmark::DoNotOptimize(program.press(keys::Other, letter));
    }
}
BENCHMARK(BM_FirstLetterAfterTheTrigger);

// The picker key pressed twice: it opens with the suggestions for an empty query (the most
// used entries; everyday emoji while there are few) and closes again.
void BM_PickerKeyOpensAndCloses(benchmark::State& state)
{
    LaunchedProgram program;
    const EventTap::Callback& tap = program.desktop.eventTap().callback();
    const TapEvent pickerKey { TapEvent::Type::Shortcut, 0x2e, keys::SuperMask, QStringLiteral(".") };
    for (auto _ : state) {
        benchmark::DoNotOptimize(tap(pickerKey));
        benchmark::DoNotOptimize(tap(pickerKey));
    }
    tap(pickerKey);
    if (program.delegate->autocompleteViewModel().resultCount() == 0)
        state.SkipWithError("the picker offered nothing: are the built-in data files there?");
}
BENCHMARK(BM_PickerKeyOpensAndCloses);

// A letter typed to the open picker: withheld, searched, the popup updated.
void BM_LetterInThePicker(benchmark::State& state)
{
    LaunchedProgram program;
    const EventTap::Callback& tap = program.desktop.eventTap().callback();
    tap(TapEvent { TapEvent::Type::Shortcut, 0x2e, keys::SuperMask, QStringLiteral(".") });
    program.press(keys::Other, QStringLiteral("s"));
    program.press(keys::Other, QStringLiteral("m"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.press(keys::Other, QStringLiteral("i")));
        benchmark::DoNotOptimize(program.press(keys::Delete, std::nullopt));
    }
    if (!program.delegate->pickerEntry().isOpen())
        state.SkipWithError("the picker closed");
}
BENCHMARK(BM_LetterInThePicker);

// The input method's key handler for a letter outside an entry.
void BM_InputMethodKeyWithoutQueryChange(benchmark::State& state)
{
    LaunchedProgram program(true);
    fake::FakeInputMethod& inputMethod = program.desktop.inputMethod();
    const std::optional<QString> letter = QStringLiteral("a");
    for (auto _ : state)
        benchmark::DoNotOptimize(inputMethod.callback()(TapEvent { TapEvent::Type::KeyDown, keys::Other, 0, letter }));
}
BENCHMARK(BM_InputMethodKeyWithoutQueryChange);

// The input method's key handler for a letter that extends the query: search, popup update
// and the composition shown anew.
void BM_InputMethodKeyExtendingTheQuery(benchmark::State& state)
{
    LaunchedProgram program(true);
    fake::FakeInputMethod& inputMethod = program.desktop.inputMethod();
    inputMethod.typeText(QStringLiteral(":smil"));
    const auto query = TriggerDetector::State::accumulating(QStringLiteral("smil"));
    const std::optional<QString> letter = QStringLiteral("e");
    for (auto _ : state) {
        program.delegate->triggerDetector().state = query;
        benchmark::DoNotOptimize(inputMethod.callback()(TapEvent { TapEvent::Type::KeyDown, keys::Other, 0, letter }));
    }
    if (inputMethod.composition() != QStringLiteral(":smile"))
        state.SkipWithError("the key did not reach the composition");
}
BENCHMARK(BM_InputMethodKeyExtendingTheQuery);

} // namespace
} // namespace quorvel
