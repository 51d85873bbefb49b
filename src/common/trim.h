#pragma once

#include <QString>
#include <QStringView>

namespace common {

// Removes leading and trailing characters up to U+0020: blanks, tabs and other control characters.
QString trimControl(QStringView text);

// Removes leading and trailing blanks (U+0020) only.
QString trimBlanks(QStringView text);

} // namespace common
