#pragma once

#include "common/expected.h"
#include "compiler/compiler_records.h"
#include "tables/list_reading.h"

#include <QChar>

// The two lists of a configuration as the compiler lays them out: the rows the one reading of a list
// says the device gets, in list order.
namespace compiler {

// Appends the compiled rows of the variables list to settings.Variables and counts them in Var_Number.
// decimalSep is the user's decimal separator, fetched once per compile.
void appendVariables(const tables::ListReading &reading, QChar decimalSep, TIEC61850 &settings);

// Appends the compiled rows of the known certificates list to tls.Known_Cert and counts them in
// Known_Cert_Num, whatever the TLS settings say.
void appendKnownCertificates(const tables::ListReading &reading, TTLS_Bank &tls);

// Reads IEC61850_Variables.xml and appends its compiled rows. Returns the number of rows in the file,
// enabled or not, or the reason when the file exists but cannot be read or is not well-formed XML.
common::Expected<int> Read_Variables(const QString &path, QChar decimalSep, TIEC61850 &settings);

// Reads TLS_Known_Cert.xml and appends its compiled rows; returns like Read_Variables.
common::Expected<int> Read_Known_Certificates(const QString &path, TTLS_Bank &tls);

} // namespace compiler
