#pragma once

#include <QString>

namespace common {

// A name that stays inside the folder it is joined to: not empty, no path separator, not "." or "..".
// Names read from files (a configuration, a language) pass this before they become a path.
bool staysInsideFolder(const QString &name);

} // namespace common
