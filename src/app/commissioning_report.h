#pragma once

#include "common/expected.h"
#include "tables/variable_placement.h"
#include "tls/engine.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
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
    QString confDir; // "/" separated; a project folder, or a load folder of its history
    QString confName;
    QDateTime now;      // the moment written in the report
    QDateTime judgedAt; // the moment the certificates are judged at; now when not valid
    tls::EngineSource tlsEngine = tls::programEngine(); // what reads the TLS material
    QString lastDeviceAddress;
    QChar decimalSep = u'.';
    QLocale locale; // the form of dates and numbers: the one of the texts' language (lang::localeOfLanguage)
};

// The map of the data array is drawn kMapColumns bytes to a line, in parts of kMapLinesPerPart lines,
// each part a picture of its own, so that a page may end between two parts. The document refers to
// each part by its name; whoever writes the file draws it.
constexpr int kMapColumns = 32;
constexpr int kMapLinesPerPart = 16;
int mapParts(int bytes);
QString mapPartName(int part);
// The lines the part holds of an array of bytes (the last part may be short).
int mapPartLines(int bytes, int part);
// The picture's size in pixels (in the HTML file); a PDF draws the same part to the page's width.
QSize mapPartPictureSize(int bytes, int part);

// What every page of a printed report repeats: above, the configuration and the program; below, the
// moment of the report and "page N of M" (pageOf, with %1 and %2).
struct PageMarks
{
    QString configuration;
    QString program;
    QString created;
    QString pageOf;
};

struct CommissioningReport
{
    // The line page 1 starts with: what the device was loaded with, or that these files are not it.
    QString statement;
    QString xhtml;
    PageMarks marks;
    // Where the variables lie in the data array, for the map pictures.
    QList<tables::variables::Placement> placements;
};

// The report of the configuration in input.confDir, in the language of texts. Fails only when a
// project file cannot be read at all; a configuration that does not compile is reported as such.
common::Expected<CommissioningReport> buildReport(const ReportInput &input, const lang::TextTable &texts);

} // namespace report
