#pragma once

#include "app/commissioning_report.h"

#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The report as a filed document: A4 pages, each with the configuration and the program above the
// text and the moment of the report and "page N of M" below it, laid out on the device it is printed
// on, with the map drawn as vectors and no table heading broken inside a word.
namespace report {

class ReportPages
{
public:
    // Sets the device's page layout (A4, no margins: the pages draw their own) and lays the text out.
    ReportPages(const CommissioningReport &report, QPagedPaintDevice &device);
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    int pageCount() const;
    const QTextDocument &document() const;
    // Paints every page on the device it was laid out on.
    void print();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// The heading words of the document's tables that a line break cuts, as "Conversio|n"; none when every
// heading keeps its words whole. A heading is a cell of one column whose text is all bold.
QStringList brokenHeadingWords(const QTextDocument &document);

} // namespace report
