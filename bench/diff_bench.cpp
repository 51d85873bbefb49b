/*
 * Times the folder comparison on a generated largest configuration against an identical copy and
 * against a copy whose server port is changed. It also times the text made from the changed
 * comparison. main writes the three folders and changes the port before the benchmarks run; if
 * that fails it exits with 1 and nothing is timed.
 */
#include "largest_configuration.h"

#include "compiler/configuration_diff.h"
#include "lang/text_table.h"
#include "settings/pargen_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_largest;
QString g_largestCopy;
QString g_largestChanged;

// The comparison the companion tool and the open dialog run: both folders read, compiled in memory
// and compared, the banks field by field.
void compareWith(benchmark::State &state, const QString &other)
{
    // Holds the count from the last successful iteration for the counter.
    qsizetype differences = 0;
    for (auto _ : state) {
        const common::Expected<compiler::diff::Comparison> comparison =
            compiler::diff::compareFolders(g_largest, other, u'.');
        if (!comparison)
            state.SkipWithError("the comparison failed");
        else
            differences = comparison->differences.size();
    }
    state.counters["differences"] = double(differences);
}

void BM_DiffLargestEqual(benchmark::State &state)
{
    compareWith(state, g_largestCopy);
}

// A changed port: both bank 2 listings are decoded and compared field by field.
void BM_DiffLargestChanged(benchmark::State &state)
{
    compareWith(state, g_largestChanged);
}

void BM_DiffTextLargestChanged(benchmark::State &state)
{
    // Compared once, outside the loop, so only the making of the text is timed.
    const common::Expected<compiler::diff::Comparison> comparison =
        compiler::diff::compareFolders(g_largest, g_largestChanged, u'.');
    if (!comparison) {
        state.SkipWithError("the comparison failed");
        return;
    }
    lang::TextTable english;
    english.Init_Default_Texts();
    for (auto _ : state)
        benchmark::DoNotOptimize(compiler::diff::comparisonText(*comparison, english));
}

// Loads ParGen.xml, sets the server port to 1102 where writeParGen wrote 102, and saves. It
// returns true only when the load reported Loaded and the save succeeded.
bool changePort(const QString &dir)
{
    const QString path = dir + QStringLiteral("/ParGen.xml");
    settings::ParGenLoad load = settings::loadParGen(path);
    load.values[settings::IEC61850_Server_Port] = QStringLiteral("1102");
    return load.status == settings::ParGenLoad::Status::Loaded &&
           settings::saveParGen(path, load.values).ok();
}

} // namespace

BENCHMARK(BM_DiffLargestEqual)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiffLargestChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiffTextLargestChanged)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The temporary folder and its three configurations are removed only when main returns, after
    // all benchmarks.
    QTemporaryDir dir;
    g_largest = dir.filePath(QStringLiteral("largest"));
    g_largestCopy = dir.filePath(QStringLiteral("copy"));
    g_largestChanged = dir.filePath(QStringLiteral("changed"));
    writeLargestConfiguration(g_largest);
    writeLargestConfiguration(g_largestCopy);
    writeLargestConfiguration(g_largestChanged);
    if (!changePort(g_largestChanged))
        return 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
