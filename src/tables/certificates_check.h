#pragma once

#include "tables/list_reading.h"

#include <QString>

// The verdict on a known certificates list, shared by the command-line check and the compile.
namespace tables::certificates {

// The first reason the list cannot go to the device: rows holding data below the first blank
// certificate, which the editor would drop.
std::optional<ListFailure> firstListFailure(const ListReading &reading);

// Reads TLS_Known_Cert.xml as the editor does and judges it as the compile does. Returns "OK", the
// English message when it holds more rows than the device takes or of its first failure, or
// "cannot be read: " and the reason. A missing file is fine.
QString checkCertificatesFile(const QString &path);

} // namespace tables::certificates
