#pragma once

#include <QIcon>

// The program's icon at the sizes title bars, task bars and window switchers ask for; every window of
// the program shows it once it is the application's window icon.
QIcon programIcon();
