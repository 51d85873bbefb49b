#include "common/ui/image_button.h"

#include "common/ui/window_look.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace {

constexpr int kPadding = 6;
constexpr int kPictureGap = 4;
constexpr qreal kCornerRadius = 3;
const QColor kBorder(190, 186, 170);
const QColor kFocusBorder(120, 120, 120);
const QColor kYellow(255, 255, 0);
const QColor kSkyBlue(135, 206, 235);
const QColor kOrange(255, 128, 0);

} // namespace

namespace {

QPixmap renderedAt(const QString &picture, const QSize &size)
{
    const QByteArray pixels =
        QResource(QStringLiteral(":/pictures/%1_%2.argb").arg(picture).arg(size.width())).uncompressedData();
    if (size.width() != size.height() || pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return QPixmap();
    const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image); // a copy: the pixels need not outlive this call
}

} // namespace

QPixmap renderPicture(const QString &picture, const QSize &size, qreal pixelRatio)
{
    if (pixelRatio > 1) {
        QPixmap sharp = renderedAt(picture, size * 2);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return renderedAt(picture, size);
}

QIcon pictureIcon(const QString &picture, const QSize &size)
{
    // Two sizes of one icon: a screen between 100 and 200 % gets the larger one scaled down, never the
    // smaller one blown up.
    QIcon icon(renderedAt(picture, size));
    if (const QPixmap sharp = renderedAt(picture, size * 2); !sharp.isNull())
        icon.addPixmap(sharp);
    return icon;
}

ImageButton::ImageButton(const QString &objectName, const QString &picture, QWidget *parent,
                         Highlight highlight)
    : QPushButton(parent), m_highlight(highlight)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The focus on a button never makes it the one Enter presses: a dialog names its default button.
    setAutoDefault(false);
    setDefault(false);
    if (!picture.isEmpty()) {
        const QSize pictureSize(24, 24);
        setIcon(pictureIcon(picture, pictureSize));
        setIconSize(pictureSize);
    }
}

void ImageButton::setHint(const QString &hint)
{
    m_hint = hint;
    updateToolTip();
}

void ImageButton::setHintShown(bool shown)
{
    m_hintShown = shown;
    updateToolTip();
}

void ImageButton::updateToolTip()
{
    setToolTip(m_hintShown ? m_hint : QString());
}

QColor ImageButton::fillColour() const
{
    if (isDown())
        return kOrange;
    if (isEnabled() && underMouse())
        return m_highlight == Highlight::SkyBlue ? kSkyBlue : kYellow;
    return look::background();
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? kFocusBorder : kBorder);
    painter.setBrush(fillColour());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);

    if (!icon().isNull()) {
        const QSize picture = iconSize();
        const QRect place(1 + kPadding, (height() - picture.height()) / 2, picture.width(), picture.height());
        icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
}

QRect ImageButton::captionRect() const
{
    int left = 1 + kPadding;
    if (!icon().isNull())
        left += iconSize().width() + kPictureGap;
    return {left, 0, width() - left - kPadding, height()};
}

void ImageButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    update();
}

void ImageButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

bool ImageButton::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && underMouse()) {
        setAttribute(Qt::WA_UnderMouse, false);
        update();
    }
    return QPushButton::event(event);
}
