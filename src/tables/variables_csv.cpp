/*
 * Converts the variables grid to CSV and back. Export writes the attribute names of columns 1
 * onwards as the header, then each row's cells unchanged. Import matches each header field to a
 * grid column, then fills fresh grid rows record by record and stops at the first problem, leaving
 * rows at the last row that was filled completely. readingOf turns an import into a ListReading,
 * so an import goes through the same checks as a list file.
 */
#include "tables/variables_csv.h"

#include "common/trim.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/cell_values.h"
#include "tables/csv_reading.h"
#include "tables/csv_writing.h"
#include "tables/row_operations.h"
#include "tables/variables_table.h"

namespace tables::variables {

namespace {

// Column 0, the row number, has no attribute, so names.at(k) belongs to grid column k + 1.
QStringList headerNames()
{
    QStringList names;
    for (int c = 1; c < layout().columns.size(); ++c)
        names.append(QLatin1String(layout().columns.at(c).attribute));
    return names;
}

// The grid column of each header field, or the problem with the header.
std::optional<CsvProblem> matchHeader(const csv::Record &header, QList<int> &columns)
{
    const QStringList names = headerNames();
    for (const QString &field : header.fields) {
        const QString name = common::trimBlanks(field);
        // The search is case-insensitive on the blank-trimmed field, so " position" finds
        // "Position"; index + 1 is then the grid column.
        qsizetype index = names.size() - 1;
        while (index >= 0 && names.at(index).compare(name, Qt::CaseInsensitive) != 0)
            --index;
        if (index < 0)
            return CsvProblem{CsvProblem::Kind::UnknownColumn, header.line, field, 0, 0, QString()};
        // A name given twice, even in different letter case, refuses the file.
        if (columns.contains(int(index) + 1))
            return CsvProblem{CsvProblem::Kind::ColumnTwice, header.line, field, 0, 0, QString()};
        columns.append(int(index) + 1);
    }
    return std::nullopt;
}

std::optional<CsvProblem> cellProblem(const csv::Record &record, int column, const QString &value)
{
    const ColumnDef &def = layout().columns.at(column);
    const QString name = QLatin1String(def.attribute);
    // Control characters are checked first, so such a cell reports ControlCharacter even in a
    // drop-down column.
    if (holdsControlCharacter(value))
        return CsvProblem{CsvProblem::Kind::ControlCharacter, record.line, name, 0, 0, QString()};
    const QStringList allowed = fixedValues(def);
    // A column without fixed values takes any text, and an empty cell always passes; otherwise the
    // match is exact, so "int" for Type is refused.
    if (allowed.isEmpty() || value.isEmpty() || allowed.contains(value))
        return std::nullopt;
    return CsvProblem{CsvProblem::Kind::BadCell, record.line, name, 0, 0, value};
}

std::optional<CsvProblem> fillRow(GridModel &grid, int row, const QList<int> &columns,
                                  const csv::Record &record)
{
    // Each cell first gets its missing-attribute value, so a column absent from the header gives
    // "Y" for Enable and "N" for ReadOnly, Swap and SwapWord, as a list file without that
    // attribute would.
    for (int c = 1; c < layout().columns.size(); ++c)
        grid.setText(row, c, layout().columns.at(c).missingValue);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // fields.at(i) stays in range because importCsv has already checked that the record has as
        // many fields as there are matched columns.
        const QString &value = record.fields.at(i);
        if (auto problem = cellProblem(record, columns.at(i), value))
            return problem;
        grid.setText(row, columns.at(i), value);
    }
    return std::nullopt;
}

QString allowedValuesOf(const QString &column, const lang::TextTable &texts)
{
    for (const ColumnDef &def : layout().columns) {
        // The number column has a null attribute, so it is skipped before the comparison.
        if (def.attribute && column == QLatin1String(def.attribute))
            return valuesInWords(def, texts);
    }
    return QString();
}

CsvProblem problemOf(const csv::Fault &fault)
{
    // Every fault other than NotUtf8 is reported as Malformed, on the fault's line.
    const auto kind =
        fault.kind == csv::Fault::Kind::NotUtf8 ? CsvProblem::Kind::NotUtf8 : CsvProblem::Kind::Malformed;
    return CsvProblem{kind, fault.line, QString(), 0, 0, QString()};
}

} // namespace

int lastRowInUse(const GridModel &grid)
{
    // Grid rows count from 1, so the loop stops above row 0 and returns 0 when no data row is in
    // use.
    for (int r = grid.rowCount() - 1; r > 0; --r) {
        if (isRowInUse(grid, r))
            return r;
    }
    return 0;
}

QByteArray exportCsv(const GridModel &grid, int rowCount)
{
    QByteArray out(csv::kByteOrderMark);
    csv::appendRecord(out, headerNames());
    QStringList fields;
    // rowCount is capped by the grid's size, so a count that is too large exports every row, and 0
    // exports the header alone.
    for (int r = 1; r <= rowCount && r < grid.rowCount(); ++r) {
        fields.clear();
        for (int c = 1; c < grid.columnCount(); ++c)
            fields.append(grid.text(r, c));
        csv::appendRecord(out, fields);
    }
    return out;
}

QString CsvProblem::message(const lang::TextTable &texts) const
{
    using lang::TextId;
    const QString at = QString::number(line);
    switch (kind) {
    case Kind::NoHeader:
        return texts[TextId::CsvNoHeader];
    case Kind::UnknownColumn:
        return texts[TextId::CsvUnknownColumn].arg(at, column);
    case Kind::ColumnTwice:
        return texts[TextId::CsvColumnTwice].arg(at, column);
    case Kind::FieldCount:
        return texts[TextId::CsvFieldCount].arg(at, QString::number(count), QString::number(expected));
    case Kind::Malformed:
        return texts[TextId::CsvMalformed].arg(at);
    case Kind::NotUtf8:
        return texts[TextId::CsvNotUtf8].arg(at);
    case Kind::TooManyRows:
        return texts[TextId::CsvTooManyRows].arg(at, QString::number(count));
    case Kind::BadCell:
        return texts[TextId::CsvBadCell].arg(at, column, shownValue(value), allowedValuesOf(column, texts));
    case Kind::ControlCharacter:
        return texts[TextId::CsvControlCharacter].arg(at, column);
    }
    return QString();
}

CsvImport importCsv(QByteArrayView content)
{
    // A fresh grid keeps the default values in every row the file does not reach.
    CsvImport result{layout().freshGrid(), 0, std::nullopt};
    const csv::Table table = csv::readCsv(content);
    if (table.fault) {
        result.problem = problemOf(*table.fault);
        return result;
    }
    if (table.records.isEmpty()) {
        result.problem = CsvProblem{CsvProblem::Kind::NoHeader, 1, QString(), 0, 0, QString()};
        return result;
    }
    QList<int> columns;
    // The assignment stores the header problem in the result and returns when there is one.
    if ((result.problem = matchHeader(table.records.first(), columns)))
        return result;
    const int capacity = layout().capacity();
    for (qsizetype i = 1; i < table.records.size(); ++i) {
        const csv::Record &record = table.records.at(i);
        // Record i fills grid row i, so with a capacity of C the header plus C records pass, and
        // record C + 1 is refused.
        if (i > capacity) {
            result.problem =
                CsvProblem{CsvProblem::Kind::TooManyRows, record.line, QString(), capacity, 0, QString()};
            return result;
        }
        // The field count is checked before any cell, so fillRow never reads past the record's
        // fields.
        if (record.fields.size() != columns.size()) {
            result.problem = CsvProblem{CsvProblem::Kind::FieldCount, record.line,         QString(),
                                        int(record.fields.size()),    int(columns.size()), QString()};
            return result;
        }
        if ((result.problem = fillRow(result.grid, int(i), columns, record)))
            return result;
        // rows advances only after a whole row has filled without a problem.
        result.rows = int(i);
    }
    return result;
}

ListReading readingOf(const CsvImport &imported)
{
    ListReading reading = readListGrid(imported.grid, kName);
    // Each imported row gets the Enable from its CSV cell; rows after imported.rows keep whatever
    // readListGrid gave them.
    for (int r = 1; r <= imported.rows; ++r)
        reading.enableInFile[r] = imported.grid.text(r, kEnable);
    return reading;
}

} // namespace tables::variables
