#pragma once

#include <QString>

// Text taken from a file, made safe to print on a terminal: a control character in a certificate's
// subject or a CSV field could otherwise move the cursor, erase a line or rewrite the screen.
namespace common {

// Control characters (C0, DEL and C1) as \n, \r, \t or \xNN; everything else as it is.
QString withControlsEscaped(const QString &text);

// The text in double quotes with backslash and quote escaped as well, so it reads back exactly.
QString quoted(const QString &text);

} // namespace common
