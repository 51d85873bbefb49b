#include "common/ui/window_look.h"

#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace look {

namespace {

const QColor kGrey(128, 128, 128);

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

QColor background()
{
    return QColor(248, 247, 237);
}

QFont baseFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void applyWindowLook(QWidget *window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background());
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(baseFont());
}

QLabel *makeGreyLabel(QWidget *parent, const QString &objectName, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    setTextColour(label, kGrey);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

void makeLinkLabel(QLabel *label)
{
    setTextColour(label, QColor(0, 0, 255));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

TitlePanel makeTitlePanel(QWidget *parent, const QString &swCode)
{
    TitlePanel title;
    title.panel = new QWidget(parent);
    title.panel->setObjectName(QStringLiteral("P_Title"));
    title.panel->setFixedHeight(kTitlePanelHeight);

    title.L_SW_Code = makeGreyLabel(title.panel, QStringLiteral("L_SW_Code"));
    QFont codeFont = baseFont();
    codeFont.setPixelSize(32);
    title.L_SW_Code->setFont(codeFont);
    title.L_SW_Code->setText(swCode);
    title.L_SW_Code->move(16, 8);
    title.L_SW_Code->adjustSize();

    title.L_SW_Desc = makeGreyLabel(title.panel, QStringLiteral("L_SW_Desc"), true);
    title.L_SW_Desc->move(16, 46);
    return title;
}

QWidget *makeButtonPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("P_Button"));
    panel->setFixedHeight(kButtonPanelHeight);
    return panel;
}

} // namespace look
