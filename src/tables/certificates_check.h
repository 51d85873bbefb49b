#pragma once

#include <QString>

// The command-line check of a project's known certificates list.
namespace tables::certificates {

// Reads TLS_Known_Cert.xml as the editor does. Returns "OK", the English message when it holds more
// rows than the device takes, or "cannot be read: " and the reason. A missing file is fine.
QString checkCertificatesFile(const QString &path);

} // namespace tables::certificates
