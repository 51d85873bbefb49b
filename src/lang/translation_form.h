#pragma once

#include <QString>
#include <QStringList>

namespace lang {

// What a translated text must keep of its English text, because the program joins texts and fills
// in values: every placeholder (%1 ... %99) as often as English has it, and the blank at its start
// and at its end where English has one. Each departure in words, empty when the form is kept.
QStringList formDepartures(const QString &english, const QString &translated);

} // namespace lang
