#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace update {

// Splits a dotted IPv4 address into its four octet texts (each trimmed), or nothing when the text has
// fewer than three dots or an octet is not a whole number from 0 to 255 in the program's integer form.
std::optional<QStringList> splitDottedAddress(const QString &text);

} // namespace update
