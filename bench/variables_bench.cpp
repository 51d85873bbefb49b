// Speed of the variables list beyond the grid: the CSV export and import of a full list and the
// overlap analysis the editor runs after every edit. Each reports its time per run as a share of one
// millisecond (share_of_1ms), the budget that keeps the editor's response unnoticeable.
#include "tables/variable_warnings.h"
#include "tables/variables_csv.h"
#include "tables/variables_table.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace tables;
using namespace tables::variables;

// 50 enabled rows with names and mnemonics that need quoting, a few sharing bytes and names.
GridModel fullList()
{
    GridModel grid = layout().freshGrid();
    const QString types[] = {QStringLiteral("Int"), QStringLiteral("Float"), kDigitalBit};
    for (int r = 1; r <= 50; ++r) {
        const QStringList cells = {QStringLiteral("Y"),
                                   QStringLiteral("LD0/GGIO%1.AnIn, \"mag\"; f").arg(r % 45),
                                   types[r % 3],
                                   QStringLiteral("4"),
                                   QStringLiteral("N"),
                                   QString::number(r * 3),
                                   QString::number(r % 8),
                                   QStringLiteral("None"),
                                   QStringLiteral("0,125"),
                                   QStringLiteral("Y"),
                                   QStringLiteral("N"),
                                   QStringLiteral("Kessel süd; \"Zeile\" %1").arg(r)};
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setText(r, c, cells.at(c - 1));
    }
    return grid;
}

// Runs step over the state's iterations and reports the time of one as a share of a millisecond.
template <typename Step> void againstOneMillisecond(benchmark::State &state, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["share_of_1ms"] = elapsed.count() / double(state.iterations()) / 1e-3;
}

void BM_ExportVariablesCsv(benchmark::State &state)
{
    const GridModel grid = fullList();
    againstOneMillisecond(state, [&] { benchmark::DoNotOptimize(exportCsv(grid, 50)); });
}

void BM_ImportVariablesCsv(benchmark::State &state)
{
    const QByteArray csv = exportCsv(fullList(), 50);
    againstOneMillisecond(state, [&] {
        const CsvImport imported = importCsv(csv);
        if (imported.problem || imported.rows != 50)
            state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(imported.rows);
    });
}

void BM_VariableWarnings(benchmark::State &state)
{
    const GridModel grid = fullList();
    againstOneMillisecond(state, [&] { benchmark::DoNotOptimize(findWarnings(placementsOf(grid, u','))); });
}

} // namespace

BENCHMARK(BM_ExportVariablesCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportVariablesCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VariableWarnings)->Unit(benchmark::kMicrosecond);
