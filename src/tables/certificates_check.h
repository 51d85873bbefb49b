#pragma once

#include "tables/list_reading.h"
#include "tls/engine.h"

#include <QString>

// The verdict on a known certificates list, shared by the command-line check, the editor and the
// compile.
namespace tables::certificates {

// The first row of grid whose certificate holds a private key (tls::holdsPrivateKey), enabled or not
// and wherever it stands: the file keeps it, and the history every copy of the file.
std::optional<ListFailure> rowHoldingKey(const GridModel &grid, const tls::EngineSource &engine);

// The first reason the list cannot go to the device: a row holding a private key, then rows holding
// data below the first blank certificate, which the editor would drop.
std::optional<ListFailure> firstListFailure(const ListReading &reading, const tls::EngineSource &engine);

// Whether the device gets a known certificate from the list as deviceGrid holds it: an enabled row
// above its end.
bool anyCertificateEnabled(const GridModel &deviceGrid);

// Reads TLS_Known_Cert.xml as the editor does and judges it as the compile does. Returns "OK", the
// English message when it holds more rows than the device takes or of its first failure, or
// "cannot be read: " and the reason. A missing file is fine.
QString checkCertificatesFile(const QString &path, const tls::EngineSource &engine);

} // namespace tables::certificates
