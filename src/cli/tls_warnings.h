#pragma once

#include "settings/communication_parameters.h"
#include "tables/grid_model.h"
#include "tls/engine.h"

#include <QDateTime>
#include <QStringList>

namespace lang {
class TextTable;
}

// The findings of the TLS material of a project as the check prints them, one line each, with ISO
// dates, judged through the engine at now. Nothing is judged of a server set while TLS is off, nor of a
// disabled known certificate.
namespace cli {

QStringList serverSetWarnings(const settings::ParameterValues &values, const tls::EngineSource &engine,
                              const QDateTime &now, const lang::TextTable &texts);
QStringList knownCertificateWarnings(const tables::GridModel &grid, const tls::EngineSource &engine,
                                     const QDateTime &now, const lang::TextTable &texts);

} // namespace cli
