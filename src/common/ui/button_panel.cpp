#include "common/ui/button_panel.h"

#include "common/ui/window_look.h"

#include <QLayout>

namespace {

constexpr int kButtonPanelGap = 8;
constexpr int kButtonPanelRowTop = (look::kButtonPanelHeight - look::kDialogButtonHeight) / 2;

} // namespace

ButtonPanel::ButtonPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_Button"));
    setFixedHeight(look::kButtonPanelHeight);
}

void ButtonPanel::place(QWidget *button, int left)
{
    m_buttons.append({button, left});
    // Rows are a matter of the width the panel is shown at, which the window's layout has yet to give.
    button->move(left, kButtonPanelRowTop);
}

void ButtonPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ButtonPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

int ButtonPanel::designedWidth() const
{
    int right = 0;
    for (const Placed &placed : m_buttons) {
        if (placed.button && !placed.button->isHidden())
            right = qMax(right, placed.left + placed.button->width());
    }
    return right + kButtonPanelGap;
}

void ButtonPanel::arrange()
{
    if (layout())
        return;
    const bool flowing = designedWidth() > width();
    int row = 0;
    int left = kButtonPanelGap;
    for (const Placed &placed : m_buttons) {
        QWidget *button = placed.button;
        if (!button || button->isHidden())
            continue;
        if (!flowing) {
            button->move(placed.left, kButtonPanelRowTop);
            continue;
        }
        if (left > kButtonPanelGap && left + button->width() + kButtonPanelGap > width()) {
            ++row;
            left = kButtonPanelGap;
        }
        button->move(left, row * look::kButtonPanelHeight + kButtonPanelRowTop);
        left += button->width() + kButtonPanelGap;
    }
    m_rows = row + 1;
    if (height() != m_rows * look::kButtonPanelHeight)
        setFixedHeight(m_rows * look::kButtonPanelHeight);
}
