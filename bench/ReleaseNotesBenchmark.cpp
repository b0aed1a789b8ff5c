// Release notes from the feed turned into the dialog's plain text: ordinary notes, and the
// hostile ones that stalled the program when they were laid out as a text document.
#include "updates/AppcastClient.h"
#include "updates/ReleaseNotes.h"

#include <benchmark/benchmark.h>
#include <string>

namespace quorvel {
namespace {

struct Notes {
    const char* name;
    QByteArray html;
};

QByteArray nested(const QByteArray& open, const QByteArray& close, qsizetype depth)
{
    return open.repeated(depth) + "Deep" + close.repeated(depth);
}

// Cases as attacked, and each kind grown to what a feed under the size cap can hold.
const Notes& notes(int64_t index)
{
    static const Notes all[] = {
        { "ordinary",
            QByteArray("<h2>New</h2><ul><li>Faster search</li><li>Snippet &amp; folder import</li></ul>"
                       "<p>Thanks to everyone who sent a report.</p>")
                .repeated(10) },
        { "16000 nested tables", nested("<table><tr><td>", {}, 16000) },
        { "50000 nested divs", nested("<div>", "</div>", 50000) },
        { "50000 divs in a row", QByteArray("<div>Line</div>").repeated(50000) },
        { "nested tables to the cap", nested("<table><tr><td>", {}, AppcastClient::MaximumFeedSize / 15 - 1) },
        { "tags and entities to the cap",
            "<p>" + QByteArray("<b title='x'>&amp;</b>").repeated(AppcastClient::MaximumFeedSize / 23 - 1) },
    };
    return all[index];
}

void BM_PlainReleaseNotes(benchmark::State& state)
{
    const Notes& input = notes(state.range(0));
    const QString html = QString::fromUtf8(input.html);
    qsizetype shown = 0;
    for (auto _ : state) {
        const QString text = plainReleaseNotes(html);
        shown = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(std::string(input.name) + ", " + std::to_string(input.html.size() / 1024) + " KB");
    state.counters["shown_chars"] = static_cast<double>(shown);
    state.SetBytesProcessed(state.iterations() * input.html.size());
}
BENCHMARK(BM_PlainReleaseNotes)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel

BENCHMARK_MAIN();
