#include "common/ui/image_button.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QPixmap renderPicture(const QString &picture, const QSize &size)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(picture));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

ImageButton::ImageButton(const QString &objectName, const QString &picture, QWidget *parent,
                         Highlight highlight)
    : QPushButton(parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Enter in a field never presses a button of the window, so it cannot save or close by accident.
    setAutoDefault(false);
    setDefault(false);
    const QString hover = highlight == Highlight::SkyBlue ? QStringLiteral("rgb(135, 206, 235)")
                                                          : QStringLiteral("rgb(255, 255, 0)");
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(248, 247, 237); border: 1px solid "
                       "rgb(190, 186, 170); border-radius: 3px; text-align: left; padding-left: 6px; }"
                       "QPushButton:hover { background-color: %1; }"
                       "QPushButton:pressed { background-color: rgb(255, 128, 0); }"
                       "QPushButton:focus { border: 1px solid rgb(120, 120, 120); }")
            .arg(hover));
    if (!picture.isEmpty()) {
        const QSize pictureSize(24, 24);
        setIcon(QIcon(renderPicture(picture, pictureSize)));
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
