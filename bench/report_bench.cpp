// Speed of the commissioning report of the largest configuration: the document built from the project
// files (read, assessed, compiled) and each file written from it; the whole should stay under 200 ms.
#include "largest_configuration.h"

#include "app/commissioning_report.h"
#include "app/report/report_files.h"
#include "lang/text_table.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_largest;
lang::TextTable g_texts;

report::ReportInput largestInput()
{
    report::ReportInput input;
    input.confDir = g_largest;
    input.confName = QStringLiteral("largest");
    input.now = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    input.lastDeviceAddress = QStringLiteral("192.168.2.205");
    return input;
}

void BM_ReportDocument(benchmark::State &state)
{
    for (auto _ : state) {
        const common::Expected<report::CommissioningReport> built =
            report::buildReport(largestInput(), g_texts);
        if (!built)
            state.SkipWithError("the report failed");
    }
}

void writeWith(benchmark::State &state, QByteArray (*write)(const report::CommissioningReport &))
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const common::Expected<report::CommissioningReport> built =
            report::buildReport(largestInput(), g_texts);
        if (!built) {
            state.SkipWithError("the report failed");
            return;
        }
        bytes = write(*built).size();
    }
    state.counters["bytes"] = double(bytes);
}

// The whole report as the companion tool and the Report button make it: document and PDF.
void BM_ReportPdf(benchmark::State &state)
{
    writeWith(state, report::pdfOf);
}

void BM_ReportHtml(benchmark::State &state)
{
    writeWith(state, report::htmlOf);
}

} // namespace

BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    g_texts.Init_Default_Texts();
    QTemporaryDir dir;
    g_largest = dir.filePath(QStringLiteral("largest"));
    writeLargestConfiguration(g_largest);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
