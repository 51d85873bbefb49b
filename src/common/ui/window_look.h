#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace look {

// The light background shared by every window.
QColor background();

// Verdana at 11 pixels, or the closest sans-serif face where Verdana is missing.
QFont baseFont();

// Places the window in the middle of the screen it is on, never beyond the screen's available area.
void centreOnScreen(QWidget *window);

// The frame the system draws around a window's client area; before the window is first shown, the
// frame it will most likely get.
QMargins frameMargins(const QWidget *window);

// The room a window's client area has on its screen: the available area less the window's frame.
QSize roomOnScreen(const QWidget *window);

// Makes a window no larger than the room on its screen. A window that may be resized is made smaller
// (its layout lets its grid or panel group scroll); a window of a fixed size keeps its controls where
// they are and shows them in a scroll area, so every control stays reachable. Nothing changes when
// the window fits.
void fitToScreen(QWidget *window);

// Background colour and font of a window.
void applyWindowLook(QWidget *window);

// The 69-pixel title panel: the code label in 32-pixel grey letters and a bold grey description.
struct TitlePanel
{
    QWidget *panel = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
};
TitlePanel makeTitlePanel(QWidget *parent, const QString &swCode);

constexpr int kTitlePanelHeight = 69;
constexpr int kButtonPanelHeight = 40;
constexpr int kDialogButtonWidth = 110;
constexpr int kDialogButtonHeight = 28;

// A grey label, optionally bold, in the window font.
QLabel *makeGreyLabel(QWidget *parent, const QString &objectName, bool bold = false);

// Shows a label as a web link: blue and underlined.
void makeLinkLabel(QLabel *label);

// Sets a label's text and makes the label as large as the text, so that no language's text is cut.
void setTextKeepingSize(QLabel *label, const QString &text);

} // namespace look
