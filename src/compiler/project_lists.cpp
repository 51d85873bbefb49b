/*
 * Turns the rows of the variables and known-certificates lists into the records the compiler puts
 * into the IEC 61850 settings. Read_Variables and Read_Known_Certificates read a list file with
 * its table layout and return the reader's error when loading fails. Otherwise they append one
 * record for each row that compiledRows yields and raise the matching count each time. They return
 * the file's row count, not the number of records appended.
 */
#include "compiler/project_lists.h"

#include "tables/certificates_table.h"
#include "tables/variable_values.h"
#include "tables/variables_table.h"

namespace compiler {

namespace {

using tables::variables::Conversion;
using tables::variables::VariableType;

// Integer, and any value outside the listed cases, maps to kDataTypeInteger.
quint32 dataTypeOf(VariableType type)
{
    switch (type) {
    case VariableType::Float:
        return kDataTypeFloat;
    case VariableType::DigitalBit:
        return kDataTypeDigital;
    case VariableType::Integer:
        break;
    }
    return kDataTypeInteger;
}

// None, and any value outside the listed cases, maps to kOperationNone.
quint16 operationOf(Conversion conversion)
{
    switch (conversion) {
    case Conversion::IntToFloat:
        return kOperationIntToFloat;
    case Conversion::FloatToInt:
        return kOperationFloatToInt;
    case Conversion::None:
        break;
    }
    return kOperationNone;
}

TIEC61850_Var variableOf(const tables::variables::VariableValues &values)
{
    TIEC61850_Var variable;
    variable.Name = values.name;
    variable.Data_Type = dataTypeOf(values.type);
    variable.Length = values.length;
    // The boolean is stored as the number 1 or 0.
    variable.Read_Only = values.readOnly ? 1 : 0;
    variable.Position = values.position;
    variable.Start_Bit = values.startBit;
    variable.Operation = operationOf(values.conversion);
    variable.Multiplication_Factor = values.factor;
    // Swap and word swap are separate bits, so ticking both sets both.
    if (values.swap)
        variable.Options |= kOptionSwap;
    if (values.swapWord)
        variable.Options |= kOptionSwapWord;
    return variable;
}

} // namespace

void appendVariables(const tables::ListReading &reading, QChar decimalSep, TIEC61850 &settings)
{
    using namespace tables::variables;
    for (const int r : tables::compiledRows(reading)) {
        // Rows are read from reading.shown with decimalSep, which is how the factor text gets
        // parsed.
        settings.Variables.append(variableOf(valuesOf(reading.shown, r, decimalSep)));
        // Var_Number grows with each append, on top of whatever count it already held.
        ++settings.Var_Number;
    }
}

void appendKnownCertificates(const tables::ListReading &reading, TTLS_Bank &tls)
{
    using namespace tables::certificates;
    for (const int r : tables::compiledRows(reading)) {
        TTLS_Certificate certificate;
        certificate.Certificate = reading.shown.text(r, kCertificate);
        // The length comes from the same text, as in the parameter bank's certificates.
        certificate.Certificate_Length = utf8LengthWithZero(certificate.Certificate);
        tls.Known_Cert.append(certificate);
        ++tls.Known_Cert_Num;
    }
}

common::Expected<int> Read_Variables(const QString &path, QChar decimalSep, TIEC61850 &settings)
{
    const tables::ListReading reading = tables::readListFile(path, tables::variables::layout());
    if (!reading.load.ok)
        return common::fail(reading.load.error);
    appendVariables(reading, decimalSep, settings);
    // This is the file's row count, not the number of records appended.
    return reading.load.rowsInFile;
}

common::Expected<int> Read_Known_Certificates(const QString &path, TTLS_Bank &tls)
{
    const tables::ListReading reading = tables::readListFile(path, tables::certificates::layout());
    if (!reading.load.ok)
        return common::fail(reading.load.error);
    appendKnownCertificates(reading, tls);
    return reading.load.rowsInFile;
}

} // namespace compiler
