// Speed of the TLS inspection that the windows run on every edit of the material and the check runs
// per project: the server set (an encrypted 2048-bit RSA key with its password, the server and the
// root certificate) and 10 known certificates of about 2 KB each (4096-bit RSA with names).
#include "tables/certificates_inspection.h"
#include "tables/certificates_table.h"
#include "tls/server_set_inspection.h"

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

void BM_InspectServerSet(benchmark::State &state)
{
    const tls::ServerSetTexts set = serverSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(tls::inspectServerSet(set, kNow));
}

void BM_InspectKnownCertificates(benchmark::State &state)
{
    const tables::GridModel grid = fullList();
    for (auto _ : state)
        benchmark::DoNotOptimize(tables::certificates::inspectKnownCertificates(grid, kNow));
}

// What the check of a whole configuration inspects; to stay well under 10 ms.
void BM_InspectFullConfiguration(benchmark::State &state)
{
    const tls::ServerSetTexts set = serverSet();
    const tables::GridModel grid = fullList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tls::inspectServerSet(set, kNow));
        benchmark::DoNotOptimize(tables::certificates::inspectKnownCertificates(grid, kNow));
    }
}

} // namespace

BENCHMARK(BM_InspectServerSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InspectKnownCertificates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InspectFullConfiguration)->Unit(benchmark::kMicrosecond);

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
