#pragma once

#include "tables/data_map.h"

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// The data map's parts as objects of the report's text document: each is laid out as one character as
// wide as the text and painted with QPainter, so that the PDF holds the map as lines and letters,
// sharp at any size, and a page may end between two parts.
namespace report {

class MapTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit MapTextObject(tables::variables::DataMap map, QObject *parent = nullptr);

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int positionInDocument,
                    const QTextFormat &format) override;

    // Registers the object with the document's layout and puts it in place of each map picture.
    void replacePictures(QTextDocument &document);

private:
    tables::variables::DataMap m_map;
};

} // namespace report
