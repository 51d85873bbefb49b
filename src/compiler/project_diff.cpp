#include "common/project_paths.h"
#include "compiler/compiler.h"
#include "compiler/configuration_diff.h"
#include "lang/text_table.h"
#include "settings/pargen_file.h"
#include "tables/certificates_table.h"
#include "tables/list_reading.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QFileInfo>

namespace compiler::diff {

namespace {

const QString kParGen = QStringLiteral("ParGen.xml");

// The parameters that hold a password or the key: never printed, only said to differ.
bool isSecret(settings::Param param)
{
    return param == settings::IEC61850_Server_Password || param == settings::TLS_Server_Key ||
           param == settings::TLS_Server_Key_Password;
}

Difference changedText(const QString &file, const QString &item, const QString &a, const QString &b,
                       bool secret)
{
    Difference difference;
    difference.file = file;
    difference.item = item;
    difference.secret = secret;
    if (!secret) {
        difference.shownA = dump::quoted(a);
        difference.shownB = dump::quoted(b);
        difference.valueA = a;
        difference.valueB = b;
    }
    return difference;
}

// One configuration as its editors and the compiler see it.
struct Configuration
{
    settings::ParameterValues parameters;
    tables::GridModel variables = tables::variables::layout().freshGrid();
    int variableRows = 0;
    tables::GridModel certificates = tables::certificates::layout().freshGrid();
    int certificateRows = 0;
    CompileResult banks;
};

common::Expected<void> loadList(const QString &path, const tables::TableLayout &layout,
                                tables::GridModel &grid, int &rows)
{
    // Rows are compared as the device gets them: Enable as the file holds it, not as an editor shows it.
    const tables::ListReading reading = tables::readListFile(path, layout);
    if (!reading.load.ok)
        return common::fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reading.load.error));
    grid = tables::deviceGrid(reading);
    rows = qMin(reading.load.rowsInFile, layout.capacity());
    return {};
}

QString whyNotCompiled(const CompileResult &result)
{
    switch (result.failure) {
    case CompileResult::Failure::MalformedFile:
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(result.file), result.reason);
    case CompileResult::Failure::BankTooLarge:
        return QStringLiteral("bank 2 would need %1 bytes, more than the device holds").arg(result.bank2Size);
    case CompileResult::Failure::TooManyRows:
        return QStringLiteral("%1 holds %2 rows, more than the device takes")
            .arg(QDir::toNativeSeparators(result.file))
            .arg(result.rowsInFile);
    case CompileResult::Failure::Refused: {
        lang::TextTable english;
        english.Init_Default_Texts();
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(result.file), result.refusal(english));
    }
    case CompileResult::Failure::None:
        break;
    }
    return QString();
}

common::Expected<Configuration> loadConfiguration(const QString &dir, QChar decimalSep)
{
    if (!QFileInfo(dir).isDir())
        return common::fail(
            QStringLiteral("%1 is not a configuration folder").arg(QDir::toNativeSeparators(dir)));
    ProjectPaths paths;
    paths.Conf_Dir = QDir::fromNativeSeparators(dir);
    paths.Set_Files();
    Configuration configuration;
    const settings::ParGenLoad parGen = settings::loadParGen(paths.File_ParGen);
    if (parGen.status == settings::ParGenLoad::Status::Unreadable)
        return common::fail(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(paths.File_ParGen), parGen.error));
    configuration.parameters = parGen.values;
    if (auto loaded = loadList(paths.File_IEC61850_Variables, tables::variables::layout(),
                               configuration.variables, configuration.variableRows);
        !loaded)
        return common::Failure{loaded.error()};
    if (auto loaded = loadList(paths.File_TLS_Known_Cert, tables::certificates::layout(),
                               configuration.certificates, configuration.certificateRows);
        !loaded)
        return common::Failure{loaded.error()};
    Compiler compiler;
    configuration.banks = compiler.Compile(ProjectFiles::of(paths), decimalSep);
    if (!configuration.banks.ok())
        return common::fail(whyNotCompiled(configuration.banks));
    return configuration;
}

void compareParameters(const settings::ParameterValues &a, const settings::ParameterValues &b,
                       QList<Difference> &out)
{
    for (int i = 0; i < settings::kParameterCount; ++i) {
        const auto param = settings::Param(i);
        if (a[param] != b[param])
            out.append(changedText(kParGen, QLatin1String(settings::parameterInfo(param).key), a[param],
                                   b[param], isSecret(param)));
    }
}

QString cellValue(const tables::GridModel &grid, int row, int column)
{
    if (grid.kind(column) == tables::ColumnKind::StateCheckBox)
        return grid.ticked(row, column) ? QStringLiteral("Y") : QStringLiteral("N");
    return grid.text(row, column);
}

struct ListSide
{
    const tables::GridModel &grid;
    int rows;
};

// Rows are matched by their number: the device knows a variable or a certificate by its place.
void compareList(const QString &file, const tables::TableLayout &layout, ListSide a, ListSide b,
                 QList<Difference> &out)
{
    for (int row = 1; row <= qMax(a.rows, b.rows); ++row) {
        const QString rowName = QStringLiteral("row %1").arg(row);
        if (row > b.rows || row > a.rows) {
            Difference presence;
            presence.file = file;
            presence.item = rowName;
            presence.kind = row > b.rows ? Difference::Kind::Removed : Difference::Kind::Added;
            out.append(presence);
            continue;
        }
        for (int column = 1; column < layout.columns.size(); ++column) {
            const QString valueA = cellValue(a.grid, row, column);
            const QString valueB = cellValue(b.grid, row, column);
            if (valueA != valueB)
                out.append(changedText(
                    file, rowName + QStringLiteral(": ") + QLatin1String(layout.columns.at(column).attribute),
                    valueA, valueB, false));
        }
    }
}

} // namespace

common::Expected<Comparison> compareFolders(const QString &dirA, const QString &dirB, QChar decimalSep)
{
    const common::Expected<Configuration> a = loadConfiguration(dirA, decimalSep);
    if (!a)
        return common::Failure{a.error()};
    const common::Expected<Configuration> b = loadConfiguration(dirB, decimalSep);
    if (!b)
        return common::Failure{b.error()};
    Comparison comparison;
    QList<Difference> &out = comparison.differences;
    compareParameters(a->parameters, b->parameters, out);
    compareList(tables::variables::kFileName, tables::variables::layout(), {a->variables, a->variableRows},
                {b->variables, b->variableRows}, out);
    compareList(tables::certificates::kFileName, tables::certificates::layout(),
                {a->certificates, a->certificateRows}, {b->certificates, b->certificateRows}, out);
    out += compareBanks(QStringLiteral("bin/bank1.bin"), a->banks.bank1, b->banks.bank1, dump::Kind::Bank1);
    out += compareBanks(QStringLiteral("bin/bank2.bin"), a->banks.bank2, b->banks.bank2, dump::Kind::Bank2);
    return comparison;
}

} // namespace compiler::diff
