#include "common/ui/window_look.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace look {

namespace {

const QColor kGrey(128, 128, 128);

// The title panel: the program's code in large type, the window's description under it.
constexpr int kTitleLeft = 16;
constexpr int kTitleCodeTop = 8;
constexpr int kTitleDescriptionTop = 46;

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

// Before the window is first shown the system has not told its frame yet, so a title bar and a thin
// border are assumed.
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
    if (!known.isNull())
        return known;
    constexpr int kBorder = 4;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {kBorder, titleBar + kBorder, kBorder, kBorder};
}

namespace {

// Moves the controls of a fixed-size window into a scroll area of the same size.
void scrollContent(QWidget *window)
{
    const QSize contentSize = window->size();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("P_Content"));
    content->setFixedSize(contentSize);
    const QList<QWidget *> children = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const bool shown = !child->isHidden();
        child->setParent(content);
        child->setVisible(shown);
    }
    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("P_Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(contentSize);
    area->show();
}

} // namespace

QSize roomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins frame = frameMargins(window);
    const QRect available = screen->availableGeometry();
    return {available.width() - frame.left() - frame.right(),
            available.height() - frame.top() - frame.bottom()};
}

void fitToScreen(QWidget *window)
{
    const QSize room = roomOnScreen(window);
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed && !window->findChild<QScrollArea *>(QStringLiteral("P_Scroll"), Qt::FindDirectChildrenOnly))
        scrollContent(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        QRect frame = window->frameGeometry();
        const QMargins margins = frameMargins(window);
        frame = QRect(frame.topLeft(), window->size().grownBy(margins));
        frame.moveCenter(available.center());
        // A window larger than the screen in spite of everything keeps its title bar on the screen.
        frame.moveTop(qMax(frame.top(), available.top()));
        frame.moveLeft(qMax(frame.left(), available.left()));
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
    title.L_SW_Code->move(kTitleLeft, kTitleCodeTop);
    title.L_SW_Code->adjustSize();

    title.L_SW_Desc = makeGreyLabel(title.panel, QStringLiteral("L_SW_Desc"), true);
    title.L_SW_Desc->move(kTitleLeft, kTitleDescriptionTop);
    return title;
}

void setTextKeepingSize(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace look
