#include "app/report/map_text_object.h"

#include "app/commissioning_report.h"
#include "app/report/map_drawing.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace report {

namespace {

constexpr int kMapObjectType = QTextFormat::UserObject + 1;
constexpr int kMapPartProperty = QTextFormat::UserProperty + 1;
// A line is this part of a byte's width high: two digits fit, and the whole array keeps to less than a
// page.
constexpr qreal kLineToCell = 0.8;

struct PictureAt
{
    int position;
    int length;
    int part;
};

// The map's pictures from the document's end to its start.
QList<PictureAt> mapPictures(const QTextDocument &document, int parts)
{
    QList<PictureAt> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            for (int part = 0; part < parts; ++part) {
                if (name == mapPartName(part)) {
                    found.prepend({fragment.fragment().position(), fragment.fragment().length(), part});
                    break;
                }
            }
        }
    }
    return found;
}

} // namespace

MapTextObject::MapTextObject(tables::variables::DataMap map, QObject *parent)
    : QObject(parent), m_map(std::move(map))
{}

QSizeF MapTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    // The whole width the text has, less a little, so that the line never wraps around the object.
    const qreal width = document->pageSize().width() - 2 * document->documentMargin() - 2;
    const qreal cell = width / (kMapColumns + kMapLabelCells);
    const int lines = mapPartLines(m_map.size(), format.intProperty(kMapPartProperty));
    return {width, (lines + 1) * cell * kLineToCell};
}

void MapTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                               const QTextFormat &format)
{
    paintMapPart(*painter, rect, m_map, format.intProperty(kMapPartProperty));
}

void MapTextObject::replacePictures(QTextDocument &document)
{
    document.documentLayout()->registerHandler(kMapObjectType, this);
    const QList<PictureAt> pictures = mapPictures(document, mapParts(m_map.size()));
    // From the last on, so that each replacement leaves the positions before it as they were; one edit,
    // laid out once.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (const PictureAt &picture : pictures) {
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        QTextCharFormat object;
        object.setObjectType(kMapObjectType);
        object.setProperty(kMapPartProperty, picture.part);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
    edit.endEditBlock();
}

} // namespace report
