// Speed of the windows on Qt's offscreen platform: the start of the whole program against a minimal Qt
// Widgets program, and opening and saving each editor with the largest configuration.
#include "largest_configuration.h"

#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "lang/language_loader.h"
#include "lang/text_table.h"
#include "settings/ui/pargen_window.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <type_traits>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Boxes are answered, never shown: a benchmark must run to its end without a user. The generated TLS
// material draws the question whether to save anyway: the user says Yes.
class YesPrompts final : public Prompts
{
public:
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int exec(QDialog *) override { return QDialog::Rejected; }

protected:
    bool showBox(QWidget *, messages::Kind kind, const QString &) override
    {
        return kind == messages::Kind::Question;
    }
};

QString g_programDir; // a program folder with the shipped languages and Italian chosen
QString g_largest;

struct ProbeRun
{
    double seconds = 0;
    double peakKb = 0;
};

ProbeRun runProbe(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return {clock.nsecsElapsed() / 1e9, process.readAllStandardOutput().trimmed().toDouble()};
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both programs start in turn in every iteration, so that a busy machine slows both alike; the counters
// are medians over the iterations, the ratios divide the Configurator's medians by the minimal program's.
void BM_StartupAgainstMinimalQt(benchmark::State &state)
{
    std::vector<double> program, minimal, programPeak, minimalPeak;
    for (auto _ : state) {
        const ProbeRun small = runProbe(QStringLiteral(CX_MINIMAL_PROBE), {});
        const ProbeRun whole = runProbe(QStringLiteral(CX_STARTUP_PROBE), {g_programDir});
        if (small.seconds == 0 || whole.seconds == 0) {
            state.SkipWithError("a probe failed");
            break;
        }
        state.SetIterationTime(whole.seconds);
        program.push_back(whole.seconds);
        minimal.push_back(small.seconds);
        programPeak.push_back(whole.peakKb);
        minimalPeak.push_back(small.peakKb);
    }
    if (!minimal.empty()) {
        state.counters["median_ms"] = 1000 * median(program);
        state.counters["minimal_median_ms"] = 1000 * median(minimal);
        state.counters["ratio"] = median(program) / median(minimal);
        state.counters["peak_kB"] = median(programPeak);
        state.counters["minimal_peak_kB"] = median(minimalPeak);
        state.counters["peak_ratio"] = median(programPeak) / median(minimalPeak);
    }
}

struct EditorBench
{
    Workspace workspace;
    lang::TextTable texts;
    YesPrompts prompts;

    EditorBench()
    {
        workspace.SW_Code = program::kSwCode;
        workspace.Conf_Dir = g_largest;
        workspace.Set_Files();
        texts.Init_Default_Texts();
    }
};

// The settings window reads only the project's files; the table editors also the options and the row
// clipboard.
template <typename Window> std::unique_ptr<Window> makeEditor(EditorBench &bench)
{
    std::unique_ptr<Window> window;
    if constexpr (std::is_same_v<Window, TFParGen>)
        window = std::make_unique<Window>(bench.workspace, bench.texts, bench.prompts, nullptr);
    else
        window = std::make_unique<Window>(bench.workspace, bench.workspace, bench.workspace.Row_Clipboard,
                                          bench.texts, bench.prompts, nullptr);
    window->Set_Lang();
    return window;
}

template <typename Window> void openEditor(benchmark::State &state)
{
    EditorBench bench;
    const std::unique_ptr<Window> editor = makeEditor<Window>(bench);
    Window &window = *editor;
    for (auto _ : state) {
        window.show(); // every showing reloads the file
        QApplication::processEvents();
        window.hide();
    }
}

// OK validates and writes the whole file, then closes the window; reopening it is not timed.
template <typename Window> void saveEditor(benchmark::State &state)
{
    EditorBench bench;
    const std::unique_ptr<Window> editor = makeEditor<Window>(bench);
    Window &window = *editor;
    for (auto _ : state) {
        state.PauseTiming();
        window.show();
        QApplication::processEvents();
        state.ResumeTiming();
        window.Btn_OKClick();
        if (window.result() != QDialog::Accepted)
            state.SkipWithError("OK did not save");
    }
}

void BM_OpenVariablesEditor(benchmark::State &state)
{
    openEditor<TFIEC61850_Variables>(state);
}
void BM_SaveVariablesEditor(benchmark::State &state)
{
    saveEditor<TFIEC61850_Variables>(state);
}
void BM_OpenCertificatesEditor(benchmark::State &state)
{
    openEditor<TFTLS_Server_Known_Cert>(state);
}
void BM_SaveCertificatesEditor(benchmark::State &state)
{
    saveEditor<TFTLS_Server_Known_Cert>(state);
}
void BM_OpenCommunicationSettings(benchmark::State &state)
{
    openEditor<TFParGen>(state);
}
void BM_SaveCommunicationSettings(benchmark::State &state)
{
    saveEditor<TFParGen>(state);
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + u'/' + name, to + u'/' + name);
}

} // namespace

BENCHMARK(BM_StartupAgainstMinimalQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenVariablesEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVariablesEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCertificatesEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCertificatesEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCommunicationSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCommunicationSettings)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    g_programDir = dir.filePath(QStringLiteral("program"));
    g_largest = dir.filePath(QStringLiteral("largest"));
    copyFolder(QStringLiteral(CX_LANGUAGES_DIR), g_programDir + QStringLiteral("/LANGUAGE"));
    QFile settings(g_programDir + QStringLiteral("/Morvex.xml"));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    settings.close();
    writeLargestConfiguration(g_largest);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
