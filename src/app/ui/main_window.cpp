#include "app/ui/main_window.h"

#include "app/configurations.h"
#include "app/maker_site.h"
#include "app/settings_file.h"
#include "app/ui/loads_before_showing.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/message_box.h"
#include "common/ui/modal.h"
#include "common/ui/window_look.h"
#include "compiler/bank_build.h"
#include "lang/text_table.h"
#include "update/ui/boot_dialog.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int kClientWidth = 694;
constexpr int kCreateBinTop = 288;
constexpr int kFirstCheckMs = 60000;
constexpr int kLaterChecksMs = 7200000;

void setTextKeepingSize(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

TFMorvexFirmWare::TFMorvexFirmWare(Workspace &workspace, lang::TextTable &texts)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_texts(texts)
{
    setObjectName(QStringLiteral("FMorvexFirmWare"));
    look::applyWindowLook(this);
    buildControls();
    setFixedSize(kClientWidth, kCreateBinTop + 152);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer_Update"));
    m_timer->setInterval(kFirstCheckMs);
    connect(m_timer, &QTimer::timeout, this, &TFMorvexFirmWare::Timer_UpdateTimer);
    applyUpdateTimerSetting();

    setWindowTitle(m_workspace.Title_Text);
    findChild<QLabel *>(QStringLiteral("L_SW_Code"))->setText(m_workspace.SW_Code);
    findChild<QLabel *>(QStringLiteral("L_SW_Desc"))->setText(m_workspace.SW_Desc);
    for (auto *label : findChildren<QLabel *>())
        label->adjustSize();
    Set_Lang();
}

QLabel *TFMorvexFirmWare::addLabel(const QString &name, int left, int top, bool bold)
{
    QLabel *label = look::makeGreyLabel(this, name, bold);
    label->move(left, top);
    return label;
}

ImageButton *TFMorvexFirmWare::addStepButton(const QString &name, const QString &picture, int left, int top,
                                             bool skyBlue)
{
    auto *button = new ImageButton(
        name, picture, this, skyBlue ? ImageButton::Highlight::SkyBlue : ImageButton::Highlight::Yellow);
    button->setGeometry(left, top, 170, 36);
    connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
    return button;
}

ImageButton *TFMorvexFirmWare::addToolButton(const QString &name, const QString &picture, int left)
{
    auto *button = new ImageButton(name, QString(), this);
    button->setGeometry(left, 8, 50, 50);
    const QSize pictureSize(36, 36);
    button->setIcon(QIcon(renderPicture(picture, pictureSize)));
    button->setIconSize(pictureSize);
    button->setStyleSheet(button->styleSheet() + QStringLiteral("QPushButton { padding-left: 6px; }"));
    connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
    return button;
}

void TFMorvexFirmWare::buildControls()
{
    QLabel *code = addLabel(QStringLiteral("L_SW_Code"), 16, 8, false);
    QFont codeFont = look::baseFont();
    codeFont.setPixelSize(32);
    code->setFont(codeFont);
    addLabel(QStringLiteral("L_SW_Desc"), 16, 42, true);

    auto *update = new QLabel(this);
    update->setObjectName(QStringLiteral("LL_Update"));
    update->setGeometry(208, 19, 294, 17);
    update->setTextFormat(Qt::RichText);
    update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    update->hide();
    connect(update, &QLabel::linkActivated, this, &TFMorvexFirmWare::LL_UpdateLinkClick);

    addToolButton(QStringLiteral("Btn_Info"), QStringLiteral("info"), 516);
    addToolButton(QStringLiteral("Btn_Opz"), QStringLiteral("options"), 574);
    addToolButton(QStringLiteral("Btn_Close"), QStringLiteral("close"), 632);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("Shape2"));
    box->setGeometry(80, 70, 348, 36);
    box->setStyleSheet(
        QStringLiteral("QFrame#Shape2 { border: 1px solid rgb(192, 192, 192); background: transparent; }"));
    addLabel(QStringLiteral("L_Name_Conf"), 87, 75, false);
    addLabel(QStringLiteral("L_Name_Conf_L2"), 87, 88, false);
    addLabel(QStringLiteral("L_Begin"), 16, 84, true);

    const int stepTops[] = {128, 172, 216, 260, 304};
    for (int step = 0; step < 5; ++step)
        addLabel(QStringLiteral("L_Step_%1").arg(step + 1), 16, stepTops[step], true);

    addStepButton(QStringLiteral("Btn_New"), QStringLiteral("new"), 80, 112, true);
    addStepButton(QStringLiteral("Btn_Open"), QStringLiteral("open"), 258, 112, true);
    addStepButton(QStringLiteral("Btn_Prm_Gen"), QStringLiteral("communication"), 80, 156, false);
    addStepButton(QStringLiteral("Btn_IEC61850_Access"), QStringLiteral("variables"), 80, 200, false);
    addStepButton(QStringLiteral("Btn_TLS_List_Certificates"), QStringLiteral("certificates"), 80, 244,
                  false);
    addStepButton(QStringLiteral("Btn_CreateBin"), QStringLiteral("update"), 80, kCreateBinTop, true);

    QLabel *maker = addLabel(QStringLiteral("L_Calvane"), 565, stepTops[4], true);
    maker->setText(maker_site::displayAddress());
    maker->setCursor(Qt::PointingHandCursor);
    maker->installEventFilter(this);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Shape1"));
    line->setGeometry(10, kCreateBinTop + 51, 674, 1);
    line->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: rgb(160, 160, 160); }"));
}

void TFMorvexFirmWare::Set_Lang()
{
    auto label = [this](const char *name) { return findChild<QLabel *>(QLatin1String(name)); };
    auto button = [this](const char *name) { return findChild<ImageButton *>(QLatin1String(name)); };

    setTextKeepingSize(label("L_Begin"), m_texts[0]);
    for (int step = 1; step <= 5; ++step)
        setTextKeepingSize(findChild<QLabel *>(QStringLiteral("L_Step_%1").arg(step)), m_texts[step]);
    button("Btn_Info")->setHint(m_texts[12]);
    button("Btn_Opz")->setHint(m_texts[13]);
    button("Btn_Close")->setHint(m_texts[14]);
    const struct
    {
        const char *name;
        int caption;
        int hint;
    } steps[] = {{"Btn_New", 15, 22},
                 {"Btn_Open", 16, 23},
                 {"Btn_CreateBin", 17, 26},
                 {"Btn_Prm_Gen", 20, 24},
                 {"Btn_IEC61850_Access", 21, 25},
                 {"Btn_TLS_List_Certificates", 27, 28}};
    for (const auto &step : steps) {
        button(step.name)->setText(m_texts[step.caption]);
        button(step.name)->setHint(m_texts[step.hint]);
    }
    updateConfigurationLabels();
}

void TFMorvexFirmWare::updateConfigurationLabels()
{
    const bool open = !m_workspace.Conf_Name.isEmpty();
    setTextKeepingSize(findChild<QLabel *>(QStringLiteral("L_Name_Conf")), open ? m_texts[11] : m_texts[9]);
    setTextKeepingSize(findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2")),
                       open ? m_workspace.Conf_Name : m_texts[10]);
}

void TFMorvexFirmWare::Change_Language()
{
    Set_Lang();
    const QObject *windows[] = {m_windows.newProject,  m_windows.openConf, m_windows.softOptions,
                                m_windows.boot,        m_windows.parGen,   m_windows.tlsKnownCert,
                                m_windows.iecVariables};
    for (const QObject *window : windows) {
        if (auto *aware = dynamic_cast<LanguageAware *>(const_cast<QObject *>(window)))
            aware->Set_Lang();
    }
}

void TFMorvexFirmWare::Btn_Click(QAbstractButton *sender)
{
    const QString name = sender->objectName();
    if (name == QLatin1String("Btn_New"))
        return Create_New_Project();
    if (name == QLatin1String("Btn_Open"))
        return Open_Project();
    if (name == QLatin1String("Btn_Close")) {
        close();
        return;
    }
    if (name == QLatin1String("Btn_Info")) {
        if (m_windows.about)
            modal::exec(m_windows.about);
        return;
    }
    if (name == QLatin1String("Btn_Opz"))
        return showOptions();

    if (m_workspace.Conf_Dir.isEmpty()) {
        messages::error(this, m_texts[18]);
        return;
    }
    if (name == QLatin1String("Btn_Prm_Gen"))
        showStep(m_windows.parGen);
    else if (name == QLatin1String("Btn_TLS_List_Certificates"))
        showStep(m_windows.tlsKnownCert);
    else if (name == QLatin1String("Btn_IEC61850_Access"))
        showStep(m_windows.iecVariables);
    else if (name == QLatin1String("Btn_CreateBin"))
        Update_Device();
}

void TFMorvexFirmWare::Update_Device()
{
    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace);
    if (!report.ok()) {
        messages::error(this, compiler::failureMessage(report, m_texts));
        return;
    }
    // The bank files stay written whatever the user then does in the update dialog.
    if (auto *boot = qobject_cast<TFBoot *>(m_windows.boot)) {
        boot->Form_Type = 1;
        modal::exec(boot);
    }
}

void TFMorvexFirmWare::showStep(QDialog *dialog)
{
    // A window that cannot read its project file has said why and does not open.
    auto *loading = dynamic_cast<LoadsBeforeShowing *>(dialog);
    if (dialog && (!loading || loading->loadForShowing()))
        modal::exec(dialog);
}

void TFMorvexFirmWare::showOptions()
{
    if (!m_windows.softOptions || modal::exec(m_windows.softOptions) != QDialog::Accepted)
        return;
    QString reason;
    if (!settings_file::Save_Setting(m_workspace, &reason))
        reportSaveFailure(reason);
    applyUpdateTimerSetting();
}

void TFMorvexFirmWare::reportSaveFailure(const QString &reason)
{
    messages::error(this, m_texts[29] + QDir::toNativeSeparators(settings_file::path(m_workspace)) + u'\n' +
                              reason);
}

void TFMorvexFirmWare::Create_New_Project()
{
    if (modal::exec(m_windows.newProject) == QDialog::Accepted)
        updateConfigurationLabels();
}

void TFMorvexFirmWare::Open_Project()
{
    if (modal::exec(m_windows.openConf) != QDialog::Accepted)
        return;
    configurations::open(m_workspace, m_windows.openConf->Name_Conf());
    updateConfigurationLabels();
}

void TFMorvexFirmWare::applyUpdateTimerSetting()
{
    if (!(m_workspace.enable_internet && m_workspace.enable_update))
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void TFMorvexFirmWare::Timer_UpdateTimer()
{
    m_timer->stop();
    auto *link = findChild<QLabel *>(QStringLiteral("LL_Update"));
    auto showAnswer = [this, link](bool newer) {
        if (newer) {
            link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                              .arg(maker_site::downloadPage().toString(QUrl::FullyEncoded),
                                   m_texts[19].toHtmlEscaped()));
            link->show();
        } else {
            link->hide();
        }
    };
    if (m_versionCheck)
        m_versionCheck(showAnswer);
    else
        showAnswer(false);
    m_timer->setInterval(kLaterChecksMs);
    m_timer->start();
}

void TFMorvexFirmWare::LL_UpdateLinkClick(const QString &target)
{
    QDesktopServices::openUrl(QUrl(target));
}

void TFMorvexFirmWare::L_CalvaneClick()
{
    QDesktopServices::openUrl(maker_site::homePage());
}

bool TFMorvexFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("L_Calvane") &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        L_CalvaneClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFMorvexFirmWare::closeEvent(QCloseEvent *event)
{
    QString reason;
    if (!settings_file::Save_Setting(m_workspace, &reason))
        reportSaveFailure(reason);
    event->accept();
}
