/*
 * Compares two configuration folders as the device would see them. For each folder,
 * loadConfiguration reads ParGen.xml into per-parameter meanings, reads the variables and
 * known-certificates lists into device-form grids and compiles the folder. Any load or compile
 * failure stops the comparison with a message. compareFolders appends differences in a fixed
 * order: parameters in settings window order, then variable rows, certificate rows and finally the
 * two compiled banks through compareBanks. A secret parameter's Difference records only whether
 * each side is set, never its values.
 */
#include "common/project_paths.h"
#include "common/xml_file.h"
#include "compiler/compiler.h"
#include "compiler/configuration_diff.h"
#include "compiler/par_gen_reading.h"
#include "lang/text_table.h"
#include "settings/pargen_file.h"
#include "settings/setting_names.h"
#include "tables/certificates_table.h"
#include "tables/list_reading.h"
#include "tables/variable_values.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace compiler::diff {

namespace {

// The file name given to every parameter difference.
const QString kParGen = QStringLiteral("ParGen.xml");

// The parameters that hold a password or the key: never printed, only said to differ.
bool isSecret(settings::Param param)
{
    // The caller passes place.first, so a secret has to be a setting's first parameter.
    return param == settings::IEC61850_Server_Password || param == settings::TLS_Server_Key ||
           param == settings::TLS_Server_Key_Password;
}

// A value as the device reads it, and how it is shown.
struct Meaning
{
    enum class Shape { Quoted, Plain, CheckBox };

    QString text;
    Shape shape = Shape::Quoted;

    // Only Quoted texts go through dump::quoted; Plain and CheckBox texts are shown as they stand.
    QString shown() const { return shape == Shape::Quoted ? dump::quoted(text) : text; }

    QJsonValue json() const
    {
        // A CheckBox becomes JSON true or false only for "0" or "1"; any other text stays a JSON
        // string.
        if (shape == Shape::CheckBox && (text == u"0" || text == u"1"))
            return text == u"1";
        return text;
    }
};

Difference changed(const QString &file, const QString &item, const Meaning &a, const Meaning &b, bool secret)
{
    Difference difference;
    difference.file = file;
    difference.item = item;
    difference.secret = secret;
    // These are filled even for non-secret items, and an empty text counts as unset. For a secret,
    // the shown and JSON values keep their defaults.
    difference.secretSetA = !a.text.isEmpty();
    difference.secretSetB = !b.text.isEmpty();
    // The shape is taken from a alone; in every caller here both sides of one item get the same
    // shape.
    difference.checkBox = a.shape == Meaning::Shape::CheckBox;
    if (!secret) {
        difference.shownA = a.shown();
        difference.shownB = b.shown();
        difference.valueA = a.json();
        difference.valueB = b.json();
    }
    return difference;
}

// Each parameter as the compile reads it (ParGenReading::meaning).
using Parameters = std::array<QString, settings::kParameterCount>;

// One configuration as its editors and the compiler see it.
struct Configuration
{
    Parameters parameters;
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
    // Rows beyond the layout's capacity are not compared. With a capacity of 200, a file of 300
    // rows compares 200.
    rows = qMin(reading.load.rowsInFile, layout.capacity());
    return {};
}

QString whyNotCompiled(const CompileResult &result)
{
    // Gives one message per failure kind; None gives an empty text.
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
        // A fresh table filled with its default texts, so refusals always read in those texts
        // whatever the interface language.
        lang::TextTable english;
        english.Init_Default_Texts();
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(result.file), result.refusal(english));
    }
    case CompileResult::Failure::None:
        break;
    }
    return QString();
}

// Without ParGen.xml the settings are those the window would save for a new configuration.
common::Expected<void> loadParameters(const QString &path, Parameters &out)
{
    pugi::xml_document doc;
    // A missing file is replaced by the document the defaults build, so both cases are read
    // through the same ParGenReading.
    if (!QFileInfo::exists(path))
        settings::buildParGenDocument(doc, settings::defaultParameters(settings::DefaultsFor::MissingFile));
    else if (common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded)
        return common::fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), loaded.error()));
    const ParGenReading reading(common::documentRoot(doc));
    for (int i = 0; i < settings::kParameterCount; ++i)
        out[i] = reading.meaning(settings::Param(i));
    return {};
}

common::Expected<Configuration> loadConfiguration(const QString &dir, QChar decimalSep)
{
    if (!QFileInfo(dir).isDir())
        return common::fail(
            QStringLiteral("%1 is not a configuration folder").arg(QDir::toNativeSeparators(dir)));
    ProjectPaths paths;
    // Conf_Dir has to be set before Set_Files, because the File_ paths read next come after it.
    paths.Conf_Dir = QDir::fromNativeSeparators(dir);
    paths.Set_Files();
    Configuration configuration;
    if (auto loaded = loadParameters(paths.File_ParGen, configuration.parameters); !loaded)
        return common::Failure{loaded.error()};
    if (auto loaded = loadList(paths.File_IEC61850_Variables, tables::variables::layout(),
                               configuration.variables, configuration.variableRows);
        !loaded)
        return common::Failure{loaded.error()};
    if (auto loaded = loadList(paths.File_TLS_Known_Cert, tables::certificates::layout(),
                               configuration.certificates, configuration.certificateRows);
        !loaded)
        return common::Failure{loaded.error()};
    // A folder whose files load but which the compiler refuses is reported as an error and is not
    // compared.
    Compiler compiler;
    configuration.banks = compiler.Compile(ProjectFiles::of(paths), decimalSep);
    if (!configuration.banks.ok())
        return common::fail(whyNotCompiled(configuration.banks));
    return configuration;
}

Meaning parameterMeaning(const Parameters &values, const settings::SettingPlace &place)
{
    using Shape = Meaning::Shape;
    if (place.shape == settings::SettingShape::Address) {
        QStringList octets;
        for (int i = 0; i < 4; ++i)
            octets.append(values[place.first + i]);
        return {octets.join(u'.'), Shape::Plain};
    }
    if (place.shape == settings::SettingShape::Flag)
        return {values[place.first], Shape::CheckBox};
    // Text parameters are quoted, and numbers are shown plain.
    return {values[place.first],
            parGenField(place.first) == ParGenField::Text ? Shape::Quoted : Shape::Plain};
}

// In the order the settings window shows them; an address is one setting of four keys.
void compareParameters(const Parameters &a, const Parameters &b, QList<Difference> &out)
{
    for (const settings::SettingPlace &place : settings::settingPlaces()) {
        const Meaning meaningA = parameterMeaning(a, place);
        const Meaning meaningB = parameterMeaning(b, place);
        // Only the texts are compared, so shape never makes two values differ.
        if (meaningA.text == meaningB.text)
            continue;
        QString key = QLatin1String(settings::parameterInfo(place.first).key);
        QStringList keys{key};
        if (place.shape == settings::SettingShape::Address) {
            // A first-octet key such as "X_IP1" names the whole address "X_IP", while keys lists
            // all four octet keys.
            key.chop(1); // the octet's number
            for (int i = 1; i < 4; ++i)
                keys.append(QLatin1String(settings::parameterInfo(settings::Param(place.first + i)).key));
        }
        Difference difference = changed(kParGen, key, meaningA, meaningB, isSecret(place.first));
        difference.keys = keys;
        difference.panel = place.panel;
        difference.label = place.label;
        out.append(difference);
    }
}

// A variable's cell as the compile reads the row (valuesOf), so a box counts as ticked exactly when the
// compile takes it so; the mnemonic, which the device never gets, as it stands.
Meaning variableCell(const tables::GridModel &grid, int row, int column, QChar decimalSep)
{
    using Shape = Meaning::Shape;
    namespace variables = tables::variables;
    const variables::VariableValues values = variables::valuesOf(grid, row, decimalSep);
    const auto box = [](bool ticked) { return Meaning{settings::flagText(ticked), Shape::CheckBox}; };
    const auto number = [](quint32 value) { return Meaning{QString::number(value), Shape::Plain}; };
    switch (column) {
    case variables::kEnable:
        // Only the exact text "Y" in the grid counts as ticked.
        return box(grid.text(row, column) == u"Y");
    case variables::kName:
        return {values.name};
    case variables::kType:
        return {variables::itemOf(values.type)};
    case variables::kLength:
        return number(values.length);
    case variables::kReadOnly:
        return box(values.readOnly);
    case variables::kPosition:
        return number(values.position);
    case variables::kStartBit:
        return number(values.startBit);
    case variables::kConversion:
        return {variables::itemOf(values.conversion)};
    case variables::kMultiplicationFactor:
        // Printed with QString::number's default six significant digits, so factors that differ
        // only beyond that compare equal.
        return {QString::number(double(values.factor)), Shape::Plain};
    case variables::kSwap:
        return box(values.swap);
    case variables::kSwapWord:
        return box(values.swapWord);
    default:
        break;
    }
    // Any other column is compared by its raw text, shown quoted.
    return {grid.text(row, column)};
}

Meaning certificateCell(const tables::GridModel &grid, int row, int column)
{
    // State checkboxes compare by ticked state; every other column compares by its raw text.
    if (grid.kind(column) == tables::ColumnKind::StateCheckBox)
        return {settings::flagText(grid.ticked(row, column)), Meaning::Shape::CheckBox};
    return {grid.text(row, column)};
}

// grid is a reference, so the Configuration it comes from has to outlive the ListSide; in
// compareFolders both stay alive.
struct ListSide
{
    const tables::GridModel &grid;
    int rows;
};

using CellReading = std::function<Meaning(const tables::GridModel &, int row, int column)>;

// Rows are matched by their number: the device knows a variable or a certificate by its place.
void compareList(const QString &file, const tables::TableLayout &layout, const CellReading &cell, ListSide a,
                 ListSide b, QList<Difference> &out)
{
    // Rows are numbered from 1 up to the larger count. If a has 3 rows and b has 5, rows 4 and 5
    // are Added, and in the reverse case they are Removed.
    for (int row = 1; row <= qMax(a.rows, b.rows); ++row) {
        const QString rowName = QStringLiteral("row %1").arg(row);
        if (row > b.rows || row > a.rows) {
            Difference presence;
            presence.file = file;
            presence.item = rowName;
            presence.row = row;
            presence.kind = row > b.rows ? Difference::Kind::Removed : Difference::Kind::Added;
            out.append(presence);
            continue;
        }
        // Column 0 is never compared.
        for (int column = 1; column < layout.columns.size(); ++column) {
            const Meaning valueA = cell(a.grid, row, column);
            const Meaning valueB = cell(b.grid, row, column);
            if (valueA.text == valueB.text)
                continue;
            const tables::ColumnDef &def = layout.columns.at(column);
            // The item reads like "row 2: " followed by the column's attribute.
            Difference difference = changed(
                file, rowName + QStringLiteral(": ") + QLatin1String(def.attribute), valueA, valueB, false);
            difference.row = row;
            difference.label = def.headerText;
            out.append(difference);
        }
    }
}

} // namespace

common::Expected<Comparison> compareFolders(const QString &dirA, const QString &dirB, QChar decimalSep)
{
    // When a fails, b is never loaded.
    const common::Expected<Configuration> a = loadConfiguration(dirA, decimalSep);
    if (!a)
        return common::Failure{a.error()};
    const common::Expected<Configuration> b = loadConfiguration(dirB, decimalSep);
    if (!b)
        return common::Failure{b.error()};
    Comparison comparison;
    QList<Difference> &out = comparison.differences;
    compareParameters(a->parameters, b->parameters, out);
    const auto variableReading = [decimalSep](const tables::GridModel &grid, int row, int column) {
        return variableCell(grid, row, column, decimalSep);
    };
    compareList(tables::variables::kFileName, tables::variables::layout(), variableReading,
                {a->variables, a->variableRows}, {b->variables, b->variableRows}, out);
    compareList(tables::certificates::kFileName, tables::certificates::layout(), certificateCell,
                {a->certificates, a->certificateRows}, {b->certificates, b->certificateRows}, out);
    // The banks are compared even when the parameters or lists already differ.
    out += compareBanks(QStringLiteral("bin/bank1.bin"), a->banks.bank1, b->banks.bank1, dump::Kind::Bank1);
    out += compareBanks(QStringLiteral("bin/bank2.bin"), a->banks.bank2, b->banks.bank2, dump::Kind::Bank2);
    return comparison;
}

} // namespace compiler::diff
