#include "app/report/report_files.h"

#include "app/report/map_drawing.h"
#include "app/report/report_pages.h"
#include "common/safe_save.h"
#include "tables/data_map.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>

namespace report {

std::optional<Format> formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return Format::Pdf;
    if (suffix == u"html")
        return Format::Html;
    return std::nullopt;
}

namespace {

QByteArray pngOf(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray pdfOf(const CommissioningReport &report)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("CX5183 Configurator"));
    writer.setTitle(report.marks.configuration);
    ReportPages pages(report, writer);
    pages.print();
    return pdf;
}

QByteArray htmlOf(const CommissioningReport &report)
{
    const tables::variables::DataMap map(report.placements);
    QString page = report.xhtml;
    for (int part = 0; part < mapParts(map.size()); ++part) {
        const QString source = QStringLiteral("src=\"%1\"").arg(mapPartName(part));
        const QString embedded = QStringLiteral("src=\"data:image/png;base64,%1\"")
                                     .arg(QString::fromLatin1(pngOf(mapPartPicture(map, part)).toBase64()));
        page.replace(source, embedded);
    }
    return page.toUtf8();
}

common::Expected<void> saveReport(const QString &path, const CommissioningReport &report,
                                  const common::SaveDevice &device)
{
    const std::optional<Format> format = formatOf(path);
    const QByteArray content = format == Format::Html ? htmlOf(report) : pdfOf(report);
    return common::saveFileSafely(path, content, device);
}

} // namespace report
