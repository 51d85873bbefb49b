#pragma once

#include "app/commissioning_report.h"
#include "common/expected.h"
#include "common/safe_save.h"

#include <QByteArray>
#include <optional>

// The commissioning report as a file: an A4 PDF to file (report_pages.h) or a stand-alone XHTML page,
// the map of the data array drawn in black, grey and white so that it prints on any printer. Needs a
// QGuiApplication (fonts).
namespace report {

enum class Format { Pdf, Html };

// Told by the file's extension, ".pdf" or ".html" in any letter case; nothing for any other.
std::optional<Format> formatOf(const QString &path);

QByteArray pdfOf(const CommissioningReport &report);
// The page with the map pictures inside it, so the one file is the whole report.
QByteArray htmlOf(const CommissioningReport &report);

// Writes the report in the format of path's extension through the safe save.
common::Expected<void> saveReport(const QString &path, const CommissioningReport &report,
                                  const common::SaveDevice &device = {});

} // namespace report
