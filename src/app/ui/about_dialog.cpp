/*
 * Builds the About dialog at a fixed size, with every widget placed by absolute coordinates. A
 * logo sits at the top left with grey captions beside it, bold value labels sit to their right,
 * the web address is in the bottom-right corner and the OK button is in the bottom-left corner.
 * The value labels start empty and FormShow fills them from the Workspace and the program
 * constants each time the dialog is shown. Clicks on the logo or the address reach the dialog's
 * own eventFilter. Both open the home page through m_openUrl, which starts as desktopBrowser() and
 * can be swapped with setUrlOpener.
 */
#include "app/ui/about_dialog.h"

#include "app/maker_site.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"

#include <QEvent>
#include <QLabel>

namespace {

// The address label and the OK button are placed from these two values and the margin, so changing
// the window size moves both of them with it.
constexpr int kAboutWidth = 425;
constexpr int kAboutHeight = 148;
// The logo, the OK button and the web address each keep this distance from the window's nearest edges.
constexpr int kAboutMargin = 12;
constexpr int kLogoSize = 81;
// Beside the logo: the program's name and description, then three lines of a caption and its value.
constexpr int kTextLeft = 108;
// The value column starts 120 px right of the captions at 108, and the code, version and document
// values all share it.
constexpr int kValueLeft = 228;
constexpr int kNameTop = 12;
constexpr int kDescriptionTop = 32;
// The three caption lines are 18 px apart: 56, 74 and 92.
constexpr int kCodeTop = 56;
constexpr int kVersionTop = 74;
constexpr int kDocumentTop = 92;

// A fixed value that FormShow shows as the document code; it is not read from the Workspace.
const QString kDocumentCode = QStringLiteral("UX5183");

} // namespace

TFAbout::TFAbout(const Workspace &workspace, Prompts &prompts, QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FAbout"), prompts, parent), m_workspace(workspace),
      m_openUrl(desktopBrowser())
{
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(kAboutWidth, kAboutHeight);

    I_Logo = new QLabel(this);
    I_Logo->setObjectName(QStringLiteral("I_Logo"));
    I_Logo->setGeometry(kAboutMargin, kAboutMargin, kLogoSize, kLogoSize);
    // The picture is requested at the label's size and device pixel ratio, so its pixels match the
    // screen the label is on.
    I_Logo->setPixmap(
        renderPicture(QStringLiteral("logo"), QSize(kLogoSize, kLogoSize), I_Logo->devicePixelRatioF()));

    addLabel(QStringLiteral("L_Software"), QStringLiteral("Software Morvex "), kTextLeft, kNameTop, true);
    L_SW_Desc = addLabel(QStringLiteral("L_SW_Desc"), QString(), kTextLeft, kDescriptionTop);
    addLabel(QStringLiteral("L_Code_Caption"), QStringLiteral("Software Code : "), kTextLeft, kCodeTop);
    L_SW_Code = addLabel(QStringLiteral("L_SW_Code"), QString(), kValueLeft, kCodeTop, true);
    addLabel(QStringLiteral("L_Version_Caption"), QStringLiteral("Version :"), kTextLeft, kVersionTop);
    L_Version = addLabel(QStringLiteral("L_Version"), QString(), kValueLeft, kVersionTop, true);
    addLabel(QStringLiteral("L_Document_Caption"), QStringLiteral("Document Code :"), kTextLeft,
             kDocumentTop);
    L_Document = addLabel(QStringLiteral("L_Document"), QString(), kValueLeft, kDocumentTop, true);

    // The label is made at the origin, sized to its text, and then moved so its bottom-right
    // corner is kAboutMargin from the window's. For example, a 150×16 label lands at (425−12−150,
    // 148−12−16) = (263, 120). adjustSize must come first because the move uses the label's width
    // and height.
    Label4 = addLabel(QStringLiteral("Label4"), maker_site::displayAddress(), 0, 0);
    look::makeLinkLabel(Label4);
    Label4->adjustSize();
    Label4->move(kAboutWidth - kAboutMargin - Label4->width(),
                 kAboutHeight - kAboutMargin - Label4->height());

    // QLabel has no click signal, so both labels are filtered by this dialog, and eventFilter
    // turns a mouse release on either one into Label4Click.
    for (QLabel *clickable : {I_Logo, Label4}) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }

    Btn_OK = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), this);
    Btn_OK->setText(QStringLiteral("OK"));
    // The button's top is the window height minus the margin minus the button height, which keeps
    // it kAboutMargin above the bottom edge.
    Btn_OK->setGeometry(kAboutMargin, kAboutHeight - kAboutMargin - look::kDialogButtonHeight,
                        look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(Btn_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    setDefaultButton(Btn_OK);
}

// Only the position is set here; the label's look and its kept size come from the look helpers.
QLabel *TFAbout::addLabel(const QString &name, const QString &text, int left, int top, bool bold)
{
    QLabel *label = look::makeGreyLabel(this, name, bold);
    look::setTextKeepingSize(label, text);
    label->move(left, top);
    return label;
}

// Refills the four values on every showing and restores the fixed 425×148 size after the texts
// change. It always returns true.
bool TFAbout::FormShow()
{
    look::setTextKeepingSize(L_SW_Desc, m_workspace.SW_Desc);
    look::setTextKeepingSize(L_SW_Code, m_workspace.SW_Code);
    look::setTextKeepingSize(L_Version, program::kSwVersion);
    look::setTextKeepingSize(L_Document, kDocumentCode);
    setFixedSize(kAboutWidth, kAboutHeight);
    return true;
}

void TFAbout::Label4Click()
{
    m_openUrl(maker_site::homePage());
}

// Only the release of the mouse button acts, and returning true consumes it. Every other event, on
// any object, goes on to QDialog::eventFilter.
bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label4 || watched == I_Logo)) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
