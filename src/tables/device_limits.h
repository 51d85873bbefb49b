#pragma once

#include <QString>

// What the device holds. The editors' grids have this many slots, and a list with more rows is refused
// where it leaves for the device (the compile) and by the command-line check, so both agree.
namespace tables {

inline constexpr int kDeviceVariables = 50;
inline constexpr int kDeviceKnownCertificates = 10;

// The English message for a list of rowsInFile rows, when that is more than limit; empty otherwise.
QString tooManyRowsMessage(int rowsInFile, int limit);

} // namespace tables
