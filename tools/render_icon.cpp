// Build step: renders the program icon for the desktop and the package: a 256-pixel PNG for the desktop
// entry, and a Windows icon file holding the sizes Explorer and the task bar ask for, each entry a PNG
// (which Windows has read in icon files since Vista).
//
// Usage: render_icon ICON_SVG OUT_PNG OUT_ICO
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPngSize = 256;
constexpr int kIcoSizes[] = {16, 24, 32, 48, 64, 256};

QByteArray renderPng(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void appendLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// ICONDIR, then one ICONDIRENTRY per image, then the images; a width or height of 256 is written as 0.
QByteArray iconFile(const std::vector<std::pair<int, QByteArray>> &images)
{
    QByteArray out;
    appendLe16(out, 0);
    appendLe16(out, 1);
    appendLe16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const auto &[size, png] : images) {
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        appendLe16(out, 1);  // colour planes
        appendLe16(out, 32); // bits per pixel
        appendLe32(out, quint32(png.size()));
        appendLe32(out, offset);
        offset += quint32(png.size());
    }
    for (const auto &image : images)
        out.append(image.second);
    return out;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        return true;
    std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon ICON_SVG OUT_PNG OUT_ICO\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot render %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<int, QByteArray>> images;
    for (const int size : kIcoSizes)
        images.emplace_back(size, renderPng(renderer, size));
    const bool written = writeFile(QString::fromLocal8Bit(argv[2]), renderPng(renderer, kPngSize)) &&
                         writeFile(QString::fromLocal8Bit(argv[3]), iconFile(images));
    return written ? 0 : 1;
}
