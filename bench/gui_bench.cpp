// Speed of the windows on Qt's offscreen platform: the start of the whole program against minimal Qt
// Widgets programs, and opening and saving each editor with the largest configuration.
#include "child_process.h"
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <type_traits>

#include <optional>
#include <vector>

namespace {

QString g_programDir; // a program folder with the shipped languages and Italian chosen
QString g_largest;

struct ProbeRun
{
    double cpuSeconds = 0;
    double peakKb = 0;
};

std::optional<ProbeRun> runProbe(const QString &program, const QStringList &arguments = {})
{
    const std::optional<child_process::Run> run = child_process::run(program, arguments);
    if (!run)
        return std::nullopt;
    return ProbeRun{run->cpuSeconds, run->output.trimmed().toDouble()};
}

// The medians of one program's starts.
struct Starts
{
    std::vector<double> cpu, peak;

    void add(const ProbeRun &run)
    {
        cpu.push_back(run.cpuSeconds);
        peak.push_back(run.peakKb);
    }
    double cpuMs() const { return 1000 * child_process::median(cpu); }
    double peakKb() const { return child_process::median(peak); }
};

constexpr double kCpuGoal = 1.3;  // the program's processor time against the empty window's
constexpr double kPeakGoal = 1.2; // its peak memory against the empty window's

void reportStarts(benchmark::State &state, const Starts &program, const Starts &empty, const Starts &text)
{
    state.counters["cpu_ms"] = program.cpuMs();
    state.counters["empty_cpu_ms"] = empty.cpuMs();
    state.counters["text_cpu_ms"] = text.cpuMs();
    state.counters["cpu_ratio"] = program.cpuMs() / empty.cpuMs();
    state.counters["cpu_ratio_text"] = program.cpuMs() / text.cpuMs();
    state.counters["peak_kB"] = program.peakKb();
    state.counters["empty_peak_kB"] = empty.peakKb();
    state.counters["text_peak_kB"] = text.peakKb();
    state.counters["peak_ratio"] = program.peakKb() / empty.peakKb();
    state.counters["peak_ratio_text"] = program.peakKb() / text.peakKb();
    state.SetLabel(child_process::goalText("cpu/empty", program.cpuMs() / empty.cpuMs(), kCpuGoal) + "; " +
                   child_process::goalText("peak/empty", program.peakKb() / empty.peakKb(), kPeakGoal));
}

// The program and both yardsticks, an empty window and one with a line of text, start in turn in every
// iteration, so that a busy machine slows all alike; each is measured by its processor time and peak
// memory, and the ratios divide the program's medians by the yardsticks'.
void BM_StartupAgainstEmptyAndTextWindow(benchmark::State &state)
{
    Starts program, empty, text;
    for (auto _ : state) {
        const std::optional<ProbeRun> emptyRun = runProbe(QStringLiteral(CX_MINIMAL_PROBE));
        const std::optional<ProbeRun> textRun = runProbe(QStringLiteral(CX_TEXT_WINDOW_PROBE));
        const std::optional<ProbeRun> whole = runProbe(QStringLiteral(CX_STARTUP_PROBE), {g_programDir});
        if (!emptyRun || !textRun || !whole) {
            state.SkipWithError("a probe failed");
            break;
        }
        state.SetIterationTime(whole->cpuSeconds);
        program.add(*whole);
        empty.add(*emptyRun);
        text.add(*textRun);
    }
    if (!empty.cpu.empty())
        reportStarts(state, program, empty, text);
}

struct EditorBench
{
    Workspace workspace;
    lang::TextTable texts;
    UnattendedPrompts prompts{true}; // the generated TLS material asks whether to save anyway: Yes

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

BENCHMARK(BM_StartupAgainstEmptyAndTextWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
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
