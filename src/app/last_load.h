#pragma once

#include <QDateTime>
#include <QString>

namespace lang {
class TextTable;
}

// What the device holds, at a glance: when and to which address the configuration was last loaded and
// whether its project files changed since (update/load_history.h).
namespace last_load {

// "Last loaded 2026-12-13 10:42 to 10.0.0.7; changed since", the time in the computer's local time;
// empty when the configuration was never loaded into a device.
QString lastLoadText(const QString &confDir, const lang::TextTable &texts);

// A load's moment as the windows show it: local time, to the minute.
QString loadMoment(const QDateTime &utc);

} // namespace last_load
