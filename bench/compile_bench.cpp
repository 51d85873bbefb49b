/*
 * Times the compiler on a generated largest configuration and on an empty folder: in memory, with
 * the bank files written, and as a whole cx5183-cli process. That process's processor time is also
 * compared with a Qt Core program that only starts. main writes both folders into a temporary
 * directory and sets the two globals before any benchmark runs. The directory lives until main
 * returns, so the folders exist for every benchmark.
 */
#include "child_process.h"
#include "largest_configuration.h"

#include "app/workspace.h"
#include "compiler/bank_build.h"
#include "compiler/compiler.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_largest;
QString g_empty;

compiler::ProjectFiles filesIn(const QString &dir)
{
    Workspace workspace;
    workspace.Conf_Dir = dir;
    workspace.Set_Files();
    return compiler::ProjectFiles::of(workspace);
}

// One compile from the files on disk to both buffers.
void compileToBuffers(benchmark::State &state, const QString &dir)
{
    // The files are gathered once, outside the loop, so only Compile is timed.
    const compiler::ProjectFiles files = filesIn(dir);
    compiler::Compiler compiler;
    qint64 bytes = 0;
    for (auto _ : state) {
        const compiler::CompileResult result = compiler.Compile(files, u'.');
        if (!result.ok())
            state.SkipWithError("the compile failed");
        // Only the last iteration's sizes reach the counter.
        bytes = result.bank1.size() + result.bank2.size();
        benchmark::DoNotOptimize(result.bank2.constData());
    }
    state.counters["bank_bytes"] = double(bytes);
}

void BM_CompileLargest(benchmark::State &state)
{
    compileToBuffers(state, g_largest);
}

void BM_CompileEmpty(benchmark::State &state)
{
    // An empty folder gives the compile's fixed cost with no project files.
    compileToBuffers(state, g_empty);
}

// Compile and write both bank files, as the main window's device update does.
void BM_BuildBankFilesLargest(benchmark::State &state)
{
    Workspace workspace;
    workspace.Conf_Dir = g_largest;
    workspace.Set_Files();
    // Each iteration both compiles and writes the bank files; Set_Files above runs only once.
    for (auto _ : state) {
        if (!compiler::Build_Bank_Files(workspace, u'.').ok())
            state.SkipWithError("the build failed");
    }
}

// cx5183-cli compile as a whole process: start, compile, write, exit.
void BM_CompileCommandLargest(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh process in each iteration, so the timed wall clock includes its start and exit.
        QProcess process;
        process.start(QStringLiteral(CX_CLI_EXECUTABLE), {QStringLiteral("compile"), g_largest});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("cx5183-cli compile failed");
    }
}

// goalText reports the goal met when the ratio is at most this, e.g. for 1.4 but not for 1.6.
constexpr double kCompileCommandGoal = 1.5; // its processor time against the minimal Qt Core program's

// cx5183-cli compile of the largest configuration against a Qt Core program that only starts, in turn
// in every iteration; the ratio divides the medians of their processor times.
void BM_CompileCommandAgainstQtCore(benchmark::State &state)
{
    std::vector<double> command, minimal;
    for (auto _ : state) {
        // The two programs alternate in every iteration, so a busy machine slows both alike; run
        // measures each one's processor time on its own.
        const std::optional<child_process::Run> core = child_process::run(QStringLiteral(CX_CORE_PROBE), {});
        const std::optional<child_process::Run> compile =
            child_process::run(QStringLiteral(CX_CLI_EXECUTABLE), {QStringLiteral("compile"), g_largest});
        if (!core || !compile) {
            state.SkipWithError("a program failed");
            break;
        }
        // With UseManualTime the reported time is the child's processor time, not the wall clock.
        state.SetIterationTime(compile->cpuSeconds);
        command.push_back(compile->cpuSeconds);
        minimal.push_back(core->cpuSeconds);
    }
    // A failure in the first iteration leaves no samples, and then no counters are reported.
    if (minimal.empty())
        return;
    // E.g. medians of 0.060 s and 0.040 s give a ratio of 1.5, reported as 60 and 40 ms with the
    // goal met.
    const double ratio = child_process::median(command) / child_process::median(minimal);
    state.counters["cpu_ms"] = 1000 * child_process::median(command);
    state.counters["core_cpu_ms"] = 1000 * child_process::median(minimal);
    state.counters["cpu_ratio"] = ratio;
    state.SetLabel(child_process::goalText("cpu/Qt Core", ratio, kCompileCommandGoal));
}

} // namespace

BENCHMARK(BM_CompileLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildBankFilesLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileCommandLargest)->Unit(benchmark::kMillisecond);
// A fixed count of 20 pairs feeds the medians.
BENCHMARK(BM_CompileCommandAgainstQtCore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    g_largest = dir.filePath(QStringLiteral("largest"));
    g_empty = dir.filePath(QStringLiteral("empty"));
    writeLargestConfiguration(g_largest);
    QDir().mkpath(g_empty);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
