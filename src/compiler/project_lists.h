#pragma once

#include "common/expected.h"

#include "compiler/compiler_records.h"

#include <QChar>
#include <QString>

// Reading of the two list files of a configuration for the compiler. Only rows whose Enable is
// exactly "Y" are compiled; a missing file is an empty list.
namespace compiler {

// Appends the enabled rows of IEC61850_Variables.xml to settings.Variables and counts them in
// Var_Number. decimalSep is the user's decimal separator, fetched once per compile. Returns the number
// of rows in the file, enabled or not, or the reason when the file exists but cannot be read or is not
// well-formed XML.
common::Expected<int> Read_Variables(const QString &path, QChar decimalSep, TIEC61850 &settings);

// Appends the enabled rows of TLS_Known_Cert.xml to tls.Known_Cert and counts them in Known_Cert_Num,
// whatever the TLS settings say. Returns the rows in the file or the reason, like Read_Variables.
common::Expected<int> Read_Known_Certificates(const QString &path, TTLS_Bank &tls);

} // namespace compiler
