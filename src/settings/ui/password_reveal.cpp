/*
 * Puts a checkable eye action at the right end of a line edit that switches the field between
 * masked and plain echo and redraws the eye to match. hidePassword unchecks the action, so masking
 * again goes through the same toggled handler.
 */
#include "settings/ui/password_reveal.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kIconSize = 16;

// An eye drawn in the window's grey; struck through while the password is shown, since a click then
// masks it again.
QIcon eyeIcon(bool struck)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 110), 1.4));
    QPainterPath outline;
    // Two quadratic curves from the left tip to the right tip, over the top and back under, form
    // the eye's outline.
    outline.moveTo(1.5, 8);
    outline.quadTo(8, 1, 14.5, 8);
    outline.quadTo(8, 15, 1.5, 8);
    painter.drawPath(outline);
    painter.setBrush(QColor(110, 110, 110));
    painter.drawEllipse(QPointF(8, 8), 2.4, 2.4);
    if (struck)
        painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    return QIcon(pixmap);
}

} // namespace

QAction *addPasswordReveal(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    QAction *reveal = field->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
    // mid(2) drops the first two characters of the field's name.
    reveal->setObjectName(QStringLiteral("A_Reveal_") + field->objectName().mid(2));
    reveal->setCheckable(true);
    // With the field as context, the connection ends when the field is destroyed.
    QObject::connect(reveal, &QAction::toggled, field, [field, reveal](bool shown) {
        field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setIcon(eyeIcon(shown));
    });
    return reveal;
}

void hidePassword(QAction *reveal)
{
    reveal->setChecked(false);
}
