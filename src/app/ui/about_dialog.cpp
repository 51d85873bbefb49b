#include "app/ui/about_dialog.h"

#include "app/maker_site.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QShowEvent>

namespace {

constexpr int kClientWidth = 425;
constexpr int kClientHeight = 148;
constexpr int kLogoSize = 81;
constexpr int kTextLeft = 108;
constexpr int kValueLeft = 228;

const QString kDocumentCode = QStringLiteral("UX5183");

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                 bool bold = false)
{
    QLabel *label = look::makeGreyLabel(parent, name, bold);
    label->setText(text);
    label->adjustSize();
    label->move(left, top);
    return label;
}

} // namespace

TFAbout::TFAbout(const Workspace &workspace, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("FAbout"));
    look::applyWindowLook(this);
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(kClientWidth, kClientHeight);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("I_Logo"));
    logo->setGeometry(12, 12, kLogoSize, kLogoSize);
    logo->setPixmap(renderPicture(QStringLiteral("logo"), QSize(kLogoSize, kLogoSize)));

    addLabel(this, QStringLiteral("L_Software"), QStringLiteral("Software Morvex "), kTextLeft, 12, true);
    addLabel(this, QStringLiteral("L_SW_Desc"), QString(), kTextLeft, 32);
    addLabel(this, QStringLiteral("L_Code_Caption"), QStringLiteral("Software Code : "), kTextLeft, 56);
    addLabel(this, QStringLiteral("L_SW_Code"), QString(), kValueLeft, 56, true);
    addLabel(this, QStringLiteral("L_Version_Caption"), QStringLiteral("Version :"), kTextLeft, 74);
    addLabel(this, QStringLiteral("L_Version"), QString(), kValueLeft, 74, true);
    addLabel(this, QStringLiteral("L_Document_Caption"), QStringLiteral("Document Code :"), kTextLeft, 92);
    addLabel(this, QStringLiteral("L_Document"), QString(), kValueLeft, 92, true);

    QLabel *address = addLabel(this, QStringLiteral("Label4"), maker_site::displayAddress(), 0, 0);
    address->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); text-decoration: underline;"));
    address->adjustSize();
    address->move(kClientWidth - 12 - address->width(), kClientHeight - 12 - address->height());

    for (QLabel *clickable : {logo, address}) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }

    auto *ok = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), this);
    ok->setText(QStringLiteral("OK"));
    ok->setGeometry(12, kClientHeight - 12 - look::kDialogButtonHeight, look::kDialogButtonWidth,
                    look::kDialogButtonHeight);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

void TFAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!look::startsNewOpening(this, event))
        return;
    FormShow();
}

void TFAbout::FormShow()
{
    const struct
    {
        const char *name;
        QString text;
    } values[] = {{"L_SW_Desc", m_workspace.SW_Desc},
                  {"L_SW_Code", m_workspace.SW_Code},
                  {"L_Version", program::kSwVersion},
                  {"L_Document", kDocumentCode}};
    for (const auto &value : values) {
        auto *label = findChild<QLabel *>(QLatin1String(value.name));
        label->setText(value.text);
        label->adjustSize();
    }
    setFixedSize(kClientWidth, kClientHeight);
}

void TFAbout::Label4Click()
{
    m_openUrl(maker_site::homePage());
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched->objectName() == QLatin1String("Label4") ||
                                                        watched->objectName() == QLatin1String("I_Logo"))) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
