// Speed of the data map window: one whole repaint of the 1438 cells with a full list, reported as a
// share of 16 milliseconds (share_of_16ms), one frame at 60 Hz, so that the map follows typing.
#include "lang/text_table.h"
#include "tables/data_map.h"
#include "tables/ui/data_map_view.h"
#include "tables/variables_table.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace tables::variables;

// 50 rows, every third a bit, some sharing bytes: every kind of cell the map draws.
QList<Placement> fullList()
{
    QList<Placement> placements;
    for (int r = 1; r <= 50; ++r) {
        Placement placement{r, QStringLiteral("LD0/GGIO%1.AnIn.mag.f").arg(r), r * 3, 4, std::nullopt};
        if (r % 3 == 0) {
            placement.length = 1;
            placement.bit = r % 8;
        }
        placements.append(placement);
    }
    return placements;
}

void BM_DataMapRepaint(benchmark::State &state)
{
    lang::TextTable texts;
    texts.Init_Default_Texts();
    DataMapView view(texts, nullptr);
    view.setMap(DataMap(fullList()));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["share_of_16ms"] = elapsed.count() / double(state.iterations()) / 16e-3;
}

} // namespace

BENCHMARK(BM_DataMapRepaint)->Unit(benchmark::kMillisecond);
