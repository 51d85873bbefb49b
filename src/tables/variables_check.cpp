/*
 * Combines list reading, validation and the placement warnings into the verdicts on a variables
 * list. firstListFailure and listWarnings work on a list already read, with the caller's decimal
 * separator and texts. checkVariablesFile and variablesWarnings read the file themselves, use the
 * separator from Get_Decimal_Sep and word their results in the default texts.
 */
#include "tables/variables_check.h"

#include "common/number_reading.h"
#include "common/trim.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/device_limits.h"
#include "tables/variable_values.h"
#include "tables/variable_warnings.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

namespace tables::variables {

namespace {

// Built fresh on each call from the default texts, so file-level verdicts do not depend on the
// language the editor shows.
lang::TextTable englishTexts()
{
    lang::TextTable english;
    english.Init_Default_Texts();
    return english;
}

// A cell of a drop-down column that holds none of its items, and the item the device reads it as.
void appendUnlistedItem(QStringList &lines, int r, const QString &cell, int column, const QString &readAs,
                        lang::TextId text, const lang::TextTable &texts)
{
    // An empty cell and an exact item pass without a line. Other text is reported with the item
    // the device reads it as: a Type of "double" reads as "Int".
    if (cell.isEmpty() || layout().columns.at(column).items.contains(cell))
        return;
    lines.append(texts[text].arg(r).arg(cell, readAs));
}

} // namespace

std::optional<ListFailure> firstListFailure(const ListReading &reading, QChar decimalSep)
{
    // The order fixes which failure is reported when several apply: data below the list end, then
    // an enabled row without a name, then the first validation failure.
    if (auto below = dataBelowListEnd(reading.shown, layout()))
        return below;
    if (auto nameless = compiledRowWithoutKey(reading, layout()))
        return nameless;
    // The validation failure is captured by value, so the message can be built later in whatever
    // texts the caller passes.
    if (const auto failure = Controllo_dati(reading.shown, decimalSep))
        return ListFailure{failure->row, [failure = *failure](const lang::TextTable &texts) {
                               return failure.message(texts);
                           }};
    return std::nullopt;
}

QString checkVariablesFile(const QString &path)
{
    const ListReading reading = readListFile(path, layout());
    if (!reading.load.ok)
        return QStringLiteral("cannot be read: ") + reading.load.error;
    // The row count is judged before the content, so a file that is too long reports that even
    // when its rows also fail.
    if (QString tooMany = tooManyRowsMessage(reading.load.rowsInFile, kDeviceVariables); !tooMany.isEmpty())
        return tooMany;
    if (const auto failure = firstListFailure(reading, number_reading::Get_Decimal_Sep()))
        return failure->message(englishTexts());
    return QStringLiteral("OK");
}

QStringList listWarnings(const ListReading &reading, QChar decimalSep, const lang::TextTable &texts)
{
    // Lines come in three groups: rows shown enabled that are not compiled, then unlisted items of
    // the compiled rows, then overlaps among the rows of deviceGrid.
    QStringList lines = notCompiledWarnings(reading, kName, texts);
    for (const int r : compiledRows(reading)) {
        const QString &type = reading.shown.text(r, kType);
        const QString &conversion = reading.shown.text(r, kConversion);
        appendUnlistedItem(lines, r, type, kType, itemOf(typeOf(type)), lang::TextId::TypeNotListed, texts);
        appendUnlistedItem(lines, r, conversion, kConversion, itemOf(conversionOf(conversion)),
                           lang::TextId::ConversionNotListed, texts);
    }
    for (const Warning &warning : findWarnings(placementsOf(deviceGrid(reading), decimalSep)))
        lines.append(warning.message(texts));
    return lines;
}

QStringList variablesWarnings(const QString &path)
{
    const ListReading reading = readListFile(path, layout());
    // An unreadable file gives no warnings; checkVariablesFile is the one that reports the read
    // error.
    if (!reading.load.ok)
        return {};
    return listWarnings(reading, number_reading::Get_Decimal_Sep(), englishTexts());
}

} // namespace tables::variables
