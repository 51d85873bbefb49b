#pragma once

#include <QString>

namespace standin {

struct HandoffCheck;

// The stand-in updater's account of a hand-off: the verdict, the device, and each file with its size,
// start address and read-back.
QString describeHandoff(const HandoffCheck &check);

} // namespace standin
