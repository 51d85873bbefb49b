/*
 * Checks one name so that joining it to a folder path cannot leave that folder: the empty name,
 * ".", ".." and any name holding "/" or "\" are refused.
 */
#include "common/folder_names.h"

namespace common {

bool staysInsideFolder(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace common
