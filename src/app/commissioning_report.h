#pragma once

#include "common/expected.h"
#include "tables/variable_placement.h"
#include "tls/finding_texts.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

namespace lang {
class TextTable;
}

// The record a technician hands over after commissioning: what the open configuration holds, what
// may be wrong with it and whether its bank files are what the device should get. The document is
// XHTML built from the project files alone; the windows and the companion tool turn it into a file.
namespace report {

struct ReportInput
{
    QString confDir; // "/" separated
    QString confName;
    QDateTime now;      // the moment written in the report
    QDateTime judgedAt; // the moment the certificates are judged at; now when not valid
    QString lastDeviceAddress;
    QChar decimalSep = u'.';
    tls::DateStyle dateStyle = tls::DateStyle::Iso;
};

// The source the document's data map picture is referred to by; whoever writes the file draws it.
inline const QString kMapImage = QStringLiteral("data-map.png");
// The picture shows the array kMapColumns bytes to a line, each byte a square of kMapCell pixels.
constexpr int kMapColumns = 64;
constexpr int kMapCell = 8;
QSize mapPictureSize(int bytes);

struct CommissioningReport
{
    QString xhtml;
    // Where the variables lie in the data array, for the map picture.
    QList<tables::variables::Placement> placements;
};

// The report of the configuration in input.confDir, in the language of texts. Fails only when a
// project file cannot be read at all; a configuration that does not compile is reported as such.
common::Expected<CommissioningReport> buildReport(const ReportInput &input, const lang::TextTable &texts);

} // namespace report
