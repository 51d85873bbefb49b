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
    const compiler::ProjectFiles files = filesIn(dir);
    compiler::Compiler compiler;
    qint64 bytes = 0;
    for (auto _ : state) {
        const compiler::CompileResult result = compiler.Compile(files, u'.');
        if (!result.ok())
            state.SkipWithError("the compile failed");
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
    compileToBuffers(state, g_empty);
}

// Compile and write both bank files, as the main window's device update does.
void BM_BuildBankFilesLargest(benchmark::State &state)
{
    Workspace workspace;
    workspace.Conf_Dir = g_largest;
    workspace.Set_Files();
    for (auto _ : state) {
        if (!compiler::Build_Bank_Files(workspace, u'.').ok())
            state.SkipWithError("the build failed");
    }
}

// cx5183-cli compile as a whole process: start, compile, write, exit.
void BM_CompileCommandLargest(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(CX_CLI_EXECUTABLE), {QStringLiteral("compile"), g_largest});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("cx5183-cli compile failed");
    }
}

} // namespace

BENCHMARK(BM_CompileLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildBankFilesLargest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileCommandLargest)->Unit(benchmark::kMillisecond);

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
