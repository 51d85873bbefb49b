// Speed of the TLS assessment that the windows run on every edit of the material and the check runs
// per project: the server set (an encrypted 2048-bit RSA key with its password, the server and the
// root certificate) and 10 known certificates of about 2 KB each (4096-bit RSA with names).
#include "tables/certificates_assessment.h"
#include "tables/certificates_table.h"
#include "tls/engine.h"
#include "tls/server_set_assessment.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The fixtures' moment: every certificate is judged valid, so each check runs to its end.
const QDateTime kNow(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC);

QString fixture(const char *name)
{
    QFile file(QStringLiteral(CX_TLS_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing TLS fixture %s", name);
    return QString::fromLatin1(file.readAll());
}

tls::ServerSetTexts serverSet()
{
    return {fixture("server.key"), QStringLiteral("fixture-pass"), fixture("server.pem"),
            fixture("root.pem")};
}

// The module beside the benchmark, loaded at the first assessment as in the program.
const tls::EngineSource engine = tls::programEngine();

tables::GridModel fullList()
{
    using namespace tables::certificates;
    tables::GridModel grid = layout().freshGrid();
    const QString certificate = fixture("client_ok.pem");
    for (int row = 1; row < grid.rowCount(); ++row) {
        grid.setTicked(row, kEnable, true);
        grid.setText(row, kCertificate, certificate);
    }
    return grid;
}

void BM_AssessServerSet(benchmark::State &state)
{
    const tls::ServerSetTexts set = serverSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(tls::assessServerSet(engine(), set, kNow));
}

void BM_AssessKnownCertificates(benchmark::State &state)
{
    const tables::GridModel grid = fullList();
    for (auto _ : state)
        benchmark::DoNotOptimize(tables::certificates::assessKnownCertificates(engine, grid, kNow));
}

// What the check of a whole configuration assesses; to stay well under 10 ms.
void BM_AssessFullConfiguration(benchmark::State &state)
{
    const tls::ServerSetTexts set = serverSet();
    const tables::GridModel grid = fullList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tls::assessServerSet(engine(), set, kNow));
        benchmark::DoNotOptimize(tables::certificates::assessKnownCertificates(engine, grid, kNow));
    }
}

} // namespace

BENCHMARK(BM_AssessServerSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssessKnownCertificates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssessFullConfiguration)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Qt finds its TLS backend through the application's plugin paths.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
