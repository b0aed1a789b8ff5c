// The popup's share of the first letter of an entry, in process on the offscreen platform with
// the program's software renderer: the rows filled for the letter's results while the window
// is hidden, then those rows shown and drawn once. Each try follows an entry of other results,
// as a real one follows the last entry, so that every row changes.
#include "base/Log.h"
#include "data/SnippetStore.h"
#include "platform/common/SystemClock.h"
#include "platform/fake/FakeDesktop.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/PopupWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

const QString kResources = QStringLiteral(QUORVEL_BENCH_RESOURCES);

class Popup {
public:
    Popup()
        : m_store(m_clock, m_dataFolder.path(), kResources)
        , m_window(m_model, m_desktop.userDefaults())
    {
        m_store.waitForUserSnippets();
        m_store.finishSearchIndex();
        m_letter = m_store.search(QStringLiteral("s"), 8);
        m_last = m_store.search(QStringLiteral("smile"), 8);
        QObject::connect(&m_window.view(), &QQuickWindow::frameSwapped, [this] { m_drawn = true; });
    }

    bool ready() const { return m_letter.size() == 8 && m_last.size() == 8; }

    // The last entry drawn, then closed as the trigger of the next one leaves it.
    void previousEntry()
    {
        m_model.update(m_last, QStringLiteral("smile"));
        showAndDraw();
        m_window.hide();
        m_model.reset();
    }
    void fillRows() { m_model.update(m_letter, QStringLiteral("s")); }
    bool showAndDraw()
    {
        m_drawn = false;
        m_window.show(Rect { 400, 300, 320, 64 + 8 * 36 });
        QElapsedTimer waited;
        waited.start();
        while (!m_drawn && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_drawn;
    }

private:
    SystemClock m_clock;
    QTemporaryDir m_dataFolder;
    SnippetStore m_store;
    fake::FakeDesktop m_desktop;
    AutocompleteViewModel m_model;
    PopupWindow m_window;
    QList<Snippet> m_letter;
    QList<Snippet> m_last;
    bool m_drawn = false;
};

// Each try after the last entry, timed from the letter's results on; drawn: the window shown
// and its first frame drawn too.
void firstLetter(benchmark::State& state, bool drawn)
{
    Popup popup;
    if (!popup.ready())
        state.SkipWithError("no built-in data");
    for (auto _ : state) {
        state.PauseTiming();
        popup.previousEntry();
        state.ResumeTiming();
        popup.fillRows();
        if (drawn && !popup.showAndDraw())
            state.SkipWithError("no frame within a second");
    }
}

// The rows, the header and the footer take the letter's results; nothing is drawn yet.
void BM_FirstLetterFillsTheRows(benchmark::State& state)
{
    firstLetter(state, false);
}
BENCHMARK(BM_FirstLetterFillsTheRows)->Unit(benchmark::kMicrosecond);

void BM_FirstLetterToFrame(benchmark::State& state)
{
    firstLetter(state, true);
}
BENCHMARK(BM_FirstLetterToFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvel

int main(int argc, char** argv)
{
    // As the program draws: in software, on a platform of no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    quorvel::setLogSink([](const QString&) {});
    // The offscreen platform says on every show that it cannot raise a window.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
