#include "app/report/report_files.h"

#include "common/safe_save.h"
#include "tables/data_map.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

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

// Free bytes stay white, a byte of one variable is grey, a byte claimed twice black: the three stay
// apart on a black-and-white print.
QColor byteColour(const tables::variables::ByteUse &use)
{
    if (use.conflict)
        return Qt::black;
    if (use.rows.isEmpty())
        return Qt::white;
    return QColor(160, 160, 160);
}

} // namespace

QImage dataMapPicture(const QList<tables::variables::Placement> &placements)
{
    const tables::variables::DataMap map(placements);
    QImage picture(mapPictureSize(map.size()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(96, 96, 96));
    for (int byte = 0; byte < map.size(); ++byte) {
        const QRect square((byte % kMapColumns) * kMapCell, (byte / kMapColumns) * kMapCell, kMapCell,
                           kMapCell);
        painter.setBrush(byteColour(map.at(byte)));
        painter.drawRect(square);
    }
    return picture;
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
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setResolution(150);
    writer.setCreator(QStringLiteral("CX5183 Configurator"));
    QTextDocument document;
    // Letters stay letters: a ligature would hide "fi" from whoever searches or copies the text.
    QFont font = document.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    // Laid out on the writer itself, so that the document is printed as it is, pictures included.
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.addResource(QTextDocument::ImageResource, QUrl(kMapImage), dataMapPicture(report.placements));
    document.setHtml(report.xhtml);
    document.print(&writer);
    return pdf;
}

QByteArray htmlOf(const CommissioningReport &report)
{
    const QString source = QStringLiteral("src=\"%1\"").arg(kMapImage);
    const QString embedded =
        QStringLiteral("src=\"data:image/png;base64,%1\"")
            .arg(QString::fromLatin1(pngOf(dataMapPicture(report.placements)).toBase64()));
    QString page = report.xhtml;
    return page.replace(source, embedded).toUtf8();
}

common::Expected<void> saveReport(const QString &path, const CommissioningReport &report,
                                  const common::SaveDevice &device)
{
    const std::optional<Format> format = formatOf(path);
    const QByteArray content = format == Format::Html ? htmlOf(report) : pdfOf(report);
    return common::saveFileSafely(path, content, device);
}

} // namespace report
