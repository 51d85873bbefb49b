// Build step: renders the program's SVG pictures at the sizes the windows show them, as raw premultiplied
// ARGB32 pixels in this machine's byte order, so that the program shows its pictures without starting
// the SVG renderer or an image reader.
//
// Usage: render_pictures SVG_DIR OUT_DIR NAME:SIZE...   writes OUT_DIR/NAME_SIZE.argb from SVG_DIR/NAME.svg
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_pictures SVG_DIR OUT_DIR NAME:SIZE...\n");
        return 2;
    }
    const QString svgDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString entry = QString::fromLocal8Bit(argv[i]);
        const QString name = entry.section(u':', 0, 0);
        bool sizeOk = false;
        const int size = entry.section(u':', 1, 1).toInt(&sizeOk);
        QSvgRenderer renderer(svgDir + u'/' + name + QStringLiteral(".svg"));
        if (!sizeOk || size <= 0 || !renderer.isValid()) {
            std::fprintf(stderr, "render_pictures: cannot render %s\n", argv[i]);
            return 1;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString out = outDir + u'/' + name + u'_' + QString::number(size) + QStringLiteral(".argb");
        QFile file(out);
        const auto bytes = qsizetype(image.sizeInBytes());
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(image.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
