/*
 * Builds collapsible settings panels and stacks them in a scroll area. Each CategoryPanel has a
 * clickable header, with a caption on the left and an expand/collapse picture on the right, above
 * a body widget. Collapsing hides the body, resizes the panel to shownHeight() and emits
 * shownHeightChanged. CategoryPanelGroup listens to that signal from every panel it creates and
 * relays out: it places the visible panels one below another across the viewport and sizes the
 * stack to their total, so the scroll range follows.
 */
#include "settings/ui/category_panel.h"

#include "common/ui/image_button.h"
#include "common/ui/window_look.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

const QColor kHeaderColour(232, 230, 216);
constexpr int kPictureSize = 16;
// The caption's distance from the header's left end and the picture's from its right end.
constexpr int kHeaderInset = 6;
constexpr int kCaptionPixelSize = 15;
// Pixels moved per scroll-bar arrow step.
constexpr int kScrollLineStep = 8;

// The header row: a click anywhere on it expands or collapses its panel.
class PanelHeader : public QWidget
{
public:
    explicit PanelHeader(CategoryPanel *panel) : QWidget(panel), m_panel(panel)
    {
        setCursor(Qt::PointingHandCursor);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kHeaderColour);
        setPalette(colours);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acting on release, and only while the pointer is still over the header, lets a press
        // that is dragged off the header cancel the toggle.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_panel->toggleCollapsed();
    }

private:
    CategoryPanel *m_panel;
};

} // namespace

CategoryPanel::CategoryPanel(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    m_header = new PanelHeader(this);
    m_header->setObjectName(objectName + QStringLiteral("_Header"));

    m_caption = look::makeGreyLabel(m_header, objectName + QStringLiteral("_Caption"), true);
    QFont captionFont = m_caption->font();
    captionFont.setPixelSize(kCaptionPixelSize);
    m_caption->setFont(captionFont);
    // Centres the caption vertically: its y is half of what remains of kHeaderHeight after the
    // label's hint height.
    m_caption->move(kHeaderInset, (kHeaderHeight - m_caption->sizeHint().height()) / 2);

    m_picture = new QLabel(m_header);
    m_picture->setObjectName(objectName + QStringLiteral("_Picture"));
    m_picture->setFixedSize(kPictureSize, kPictureSize);
    // Sets the picture before the panel is first shown, to match the initial collapsed state.
    updatePicture();

    m_body = new QWidget(this);
    m_body->setObjectName(objectName + QStringLiteral("_Body"));
    // Takes its height from m_panelHeight; the group's relayout sets the width later.
    resize(width(), m_panelHeight);
}

QString CategoryPanel::caption() const
{
    return m_caption->text();
}

void CategoryPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    // The label is placed with move rather than by a layout, so adjustSize is what lets it grow
    // with a longer caption.
    m_caption->adjustSize();
}

void CategoryPanel::setPanelHeight(int height)
{
    // An unchanged height returns early, so no needless shownHeightChanged reaches the group.
    if (height == m_panelHeight)
        return;
    m_panelHeight = height;
    resize(width(), shownHeight());
    emit shownHeightChanged();
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    m_body->setVisible(!collapsed);
    updatePicture();
    resize(width(), shownHeight());
    // The group relays out every panel on this signal, moving the panels below up or down.
    emit shownHeightChanged();
}

void CategoryPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Children are placed by hand: the header across the top, the picture inset from its right
    // end, and the body below.
    m_header->setGeometry(0, 0, width(), kHeaderHeight);
    // Example: a panel 300 pixels wide puts the picture at x = 300 − 16 − 6 = 278.
    m_picture->move(width() - kPictureSize - kHeaderInset, (kHeaderHeight - kPictureSize) / 2);
    // qMax keeps the body height at 0 when the panel is no taller than its header.
    m_body->setGeometry(0, kHeaderHeight, width(), qMax(0, height() - kHeaderHeight));
}

void CategoryPanel::updatePicture()
{
    // The picture shows what a click does.
    m_picture->setPixmap(renderPicture(m_collapsed ? QStringLiteral("expand") : QStringLiteral("collapse"),
                                       QSize(kPictureSize, kPictureSize), devicePixelRatioF()));
}

CategoryPanelGroup::CategoryPanelGroup(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("CPG"));
    setFrameShape(QFrame::NoFrame);
    // With the vertical bar always on, the viewport width does not change when content starts or
    // stops overflowing. The panels span that width, so no horizontal bar is needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(kScrollLineStep);
    m_stack = new QWidget(this);
    m_stack->setObjectName(QStringLiteral("CPG_Stack"));
    setWidget(m_stack);
}

CategoryPanel *CategoryPanelGroup::addPanel(const QString &objectName)
{
    auto *panel = new CategoryPanel(objectName, m_stack);
    m_panels.append(panel);
    // Every later height change of this panel relays out the whole group; the immediate call
    // places the new panel at once.
    connect(panel, &CategoryPanel::shownHeightChanged, this, &CategoryPanelGroup::relayout);
    relayout();
    return panel;
}

void CategoryPanelGroup::relayout()
{
    const int width = viewport()->width();
    int top = 0;
    for (CategoryPanel *panel : std::as_const(m_panels)) {
        // Hidden panels take no space, so the panels below close the gap.
        if (panel->isHidden())
            continue;
        panel->setGeometry(0, top, width, panel->shownHeight());
        top += panel->shownHeight();
    }
    // The stack's height is the sum of the visible panels' heights, which sets the scroll range.
    m_stack->resize(width, top);
}

void CategoryPanelGroup::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Keeps every panel as wide as the current viewport after the scroll area itself has resized.
    relayout();
}
