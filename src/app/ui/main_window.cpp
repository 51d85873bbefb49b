#include "app/ui/main_window.h"

#include "app/configurations.h"
#include "app/last_load.h"
#include "app/maker_site.h"
#include "app/settings_file.h"
#include "app/ui/about_dialog.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/report_saving.h"
#include "app/ui/soft_options_dialog.h"
#include "app/workspace.h"
#include "common/number_reading.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/window_look.h"
#include "compiler/bank_build.h"
#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/ui/pargen_window.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>
#include <utility>

using lang::TextId;

namespace {

constexpr int kMainWidth = 694;

// The program's code and description at the top left, the link to a newer version beside them and
// the three tool buttons at the top right.
constexpr int kMainMargin = 16;
constexpr int kMainCodeTop = 8;
constexpr int kMainDescriptionTop = 42;
constexpr QRect kUpdateLinkPlace(208, 19, 294, 17);
constexpr int kToolButtonTop = 8;
constexpr int kToolButtonSize = 50;
constexpr int kToolPictureSize = 36;
constexpr int kFirstToolLeft = 516;
constexpr int kToolButtonPitch = 58;

// The open configuration: its name on two lines inside an outline, "begin" before it and the line about
// its last load after it.
constexpr QRect kNameOutline(80, 70, 348, 36);
constexpr int kNameLinesLeft = 87;
constexpr int kNameFirstLineTop = 75;
constexpr int kNameSecondLineTop = 88;
constexpr int kBeginTop = 84;
constexpr int kLastLoadLeft = 436;
constexpr int kLastLoadTop = 66;
constexpr int kLastLoadRightMargin = 10;
// Room below the open configuration's line for four lines of text, beside the step buttons: a failed
// load's sentence and the last successful load's line together take that much in Italian and German.
constexpr int kLastLoadHeight = 120;

// Five rows of steps, each with its label at the margin and its buttons in up to two columns; the last
// row's right shows the maker's web address, and a rule under it closes the window.
constexpr int kStepCount = 5;
constexpr int kFirstStepTop = 112;
constexpr int kStepPitch = 44;
constexpr int kStepLabelDrop = 16;
constexpr int kStepLeft = 80;
constexpr int kSecondStepLeft = 258;
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonHeight = 36;
constexpr int kMakerLinkLeft = 565;
constexpr int kRuleLeft = 10;
constexpr int kRuleDrop = 51;
constexpr int kRuleWidth = 674;
constexpr int kBelowLastStep = 152;

constexpr int stepTop(int step)
{
    return kFirstStepTop + step * kStepPitch;
}

constexpr int kCreateBinTop = stepTop(kStepCount - 1);
constexpr int kFirstCheckMs = 60000;
constexpr int kLaterChecksMs = 7200000;
// A failed load is an error the technician must not read past.
const QColor kLastLoadFailedColour(192, 0, 0);

// A frame outlined in one plain colour.
void addOutline(QWidget *parent, const QString &name, const QRect &geometry, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
}

// A frame filled with one plain colour.
void addFilled(QWidget *parent, const QString &name, const QRect &geometry, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
}

} // namespace

TFMorvexFirmWare::TFMorvexFirmWare(Workspace &workspace, lang::TextTable &texts, Prompts &prompts)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_texts(texts), m_prompts(prompts),
      m_places(common::windowPlacesPath(workspace.Program_Dir)), m_windows(workspace, texts, prompts, this),
      m_openUrl(desktopBrowser()), m_qtTranslations(qtTranslationFolders(workspace.Program_Dir))
{
    setObjectName(QStringLiteral("FMorvexFirmWare"));
    look::applyWindowLook(this);
    buildControls();
    setFixedSize(kMainWidth, kCreateBinTop + kBelowLastStep);
    m_windows.setChangeLanguage([this] { Change_Language(); });
    m_windows.setWindowPlaces(&m_places);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(kFirstCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, &TFMorvexFirmWare::Timer_UpdateTimer);
    applyUpdateTimerSetting();

    setWindowTitle(m_workspace.Title_Text);
    look::setTextKeepingSize(L_SW_Code, m_workspace.SW_Code);
    look::setTextKeepingSize(L_SW_Desc, m_workspace.SW_Desc);
}

void TFMorvexFirmWare::setUrlOpener(UrlOpener opener)
{
    m_openUrl = opener;
    m_windows.setUrlOpener(std::move(opener));
}

void TFMorvexFirmWare::setSaveDevice(const common::SaveDevice &device)
{
    m_saveDevice = device;
    m_windows.setSaveDevice(device);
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
    button->setGeometry(left, top, kStepButtonWidth, kStepButtonHeight);
    connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
    return button;
}

ImageButton *TFMorvexFirmWare::addToolButton(const QString &name, const QString &picture, int left)
{
    auto *button = new ImageButton(name, QString(), this);
    button->setGeometry(left, kToolButtonTop, kToolButtonSize, kToolButtonSize);
    const QSize pictureSize(kToolPictureSize, kToolPictureSize);
    button->setIcon(pictureIcon(picture, pictureSize));
    button->setIconSize(pictureSize);
    connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
    return button;
}

void TFMorvexFirmWare::buildControls()
{
    L_SW_Code = addLabel(QStringLiteral("L_SW_Code"), kMainMargin, kMainCodeTop, false);
    QFont codeFont = look::baseFont();
    codeFont.setPixelSize(32);
    L_SW_Code->setFont(codeFont);
    L_SW_Desc = addLabel(QStringLiteral("L_SW_Desc"), kMainMargin, kMainDescriptionTop, true);

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->setGeometry(kUpdateLinkPlace);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFMorvexFirmWare::LL_UpdateLinkClick);

    Btn_Info = addToolButton(QStringLiteral("Btn_Info"), QStringLiteral("info"), kFirstToolLeft);
    Btn_Opz = addToolButton(QStringLiteral("Btn_Opz"), QStringLiteral("options"),
                            kFirstToolLeft + kToolButtonPitch);
    Btn_Close = addToolButton(QStringLiteral("Btn_Close"), QStringLiteral("close"),
                              kFirstToolLeft + 2 * kToolButtonPitch);

    addOutline(this, QStringLiteral("Shape2"), kNameOutline, QColor(192, 192, 192));
    L_Name_Conf = addLabel(QStringLiteral("L_Name_Conf"), kNameLinesLeft, kNameFirstLineTop, false);
    L_Name_Conf_L2 = addLabel(QStringLiteral("L_Name_Conf_L2"), kNameLinesLeft, kNameSecondLineTop, false);
    L_Begin = addLabel(QStringLiteral("L_Begin"), kMainMargin, kBeginTop, true);
    // Beside the configuration's name, three lines at most.
    L_Last_Load = addLabel(QStringLiteral("L_Last_Load"), kLastLoadLeft, kLastLoadTop, false);
    L_Last_Load->setWordWrap(true);
    L_Last_Load->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Last_Load->setFixedSize(kMainWidth - kLastLoadLeft - kLastLoadRightMargin, kLastLoadHeight);

    for (int step = 0; step < kStepCount; ++step)
        m_stepLabels[step] = addLabel(QStringLiteral("L_Step_%1").arg(step + 1), kMainMargin,
                                      stepTop(step) + kStepLabelDrop, true);

    Btn_New = addStepButton(QStringLiteral("Btn_New"), QStringLiteral("new"), kStepLeft, stepTop(0), true);
    Btn_Open =
        addStepButton(QStringLiteral("Btn_Open"), QStringLiteral("open"), kSecondStepLeft, stepTop(0), true);
    Btn_Prm_Gen = addStepButton(QStringLiteral("Btn_Prm_Gen"), QStringLiteral("communication"), kStepLeft,
                                stepTop(1), false);
    Btn_IEC61850_Access = addStepButton(QStringLiteral("Btn_IEC61850_Access"), QStringLiteral("variables"),
                                        kStepLeft, stepTop(2), false);
    Btn_TLS_List_Certificates = addStepButton(QStringLiteral("Btn_TLS_List_Certificates"),
                                              QStringLiteral("certificates"), kStepLeft, stepTop(3), false);
    Btn_CreateBin = addStepButton(QStringLiteral("Btn_CreateBin"), QStringLiteral("update"), kStepLeft,
                                  kCreateBinTop, true);
    Btn_Report = addStepButton(QStringLiteral("Btn_Report"), QStringLiteral("report"), kSecondStepLeft,
                               kCreateBinTop, true);

    L_Calvane = addLabel(QStringLiteral("L_Calvane"), kMakerLinkLeft, kCreateBinTop + kStepLabelDrop, true);
    look::setTextKeepingSize(L_Calvane, maker_site::displayAddress());
    L_Calvane->setCursor(Qt::PointingHandCursor);
    L_Calvane->installEventFilter(this);

    addFilled(this, QStringLiteral("Shape1"), QRect(kRuleLeft, kCreateBinTop + kRuleDrop, kRuleWidth, 1),
              QColor(160, 160, 160));
}

void TFMorvexFirmWare::Set_Lang()
{
    // Every language load ends here, so Qt's own dialogs and buttons follow the text table.
    m_qtTranslations.follow(lang::localeOfLanguage(m_texts.language()));
    look::setTextKeepingSize(L_Begin, m_texts[TextId::Begin]);
    for (int step = 0; step < kStepCount; ++step)
        look::setTextKeepingSize(m_stepLabels[step], m_texts[TextId::Step1 + step]);
    Btn_Info->setHint(m_texts[TextId::InfoHint]);
    Btn_Opz->setHint(m_texts[TextId::OptionsHint]);
    Btn_Close->setHint(m_texts[TextId::CloseHint]);
    const struct
    {
        ImageButton *button;
        TextId caption;
        TextId hint;
    } steps[] = {{Btn_New, TextId::NewConfiguration, TextId::NewConfigurationHint},
                 {Btn_Open, TextId::OpenConfiguration, TextId::OpenConfigurationHint},
                 {Btn_CreateBin, TextId::UpdateDevice, TextId::UpdateDeviceHint},
                 {Btn_Report, TextId::ReportButton, TextId::ReportButtonHint},
                 {Btn_Prm_Gen, TextId::SetCommunication, TextId::SetCommunicationHint},
                 {Btn_IEC61850_Access, TextId::Iec61850Access, TextId::Iec61850AccessHint},
                 {Btn_TLS_List_Certificates, TextId::TlsKnownCertificates, TextId::TlsKnownCertificatesHint}};
    for (const auto &step : steps) {
        step.button->setText(m_texts[step.caption]);
        step.button->setHint(m_texts[step.hint]);
    }
    updateConfigurationLabels();
    // The message boxes of every window speak the language of the windows.
    m_prompts.setBoxTexts({m_texts[TextId::MessageErrorTitle], m_texts[TextId::MessageWarningTitle],
                           m_texts[TextId::MessageInformationTitle], m_texts[TextId::MessageQuestionTitle],
                           m_texts[TextId::MessageOk], m_texts[TextId::MessageYes],
                           m_texts[TextId::MessageNo], m_texts[TextId::MessageMoreCharacters],
                           m_texts[TextId::MessageMoreLines]});
}

void TFMorvexFirmWare::updateConfigurationLabels()
{
    const bool open = !m_workspace.Conf_Name.isEmpty();
    look::setTextKeepingSize(L_Name_Conf,
                             m_texts[open ? TextId::ConfigurationOpen : TextId::NoConfigurationOpen]);
    look::setTextKeepingSize(L_Name_Conf_L2,
                             open ? m_workspace.Conf_Name : m_texts[TextId::NoConfigurationHint]);
    const last_load::LastLoadLine lastLoad =
        open ? last_load::lastLoadLine(m_workspace.Conf_Dir, m_texts) : last_load::LastLoadLine();
    L_Last_Load->setText(lastLoad.text);
    L_Last_Load->setToolTip(lastLoad.text);
    QPalette palette = L_Last_Load->palette();
    palette.setColor(QPalette::WindowText, lastLoad.failed
                                               ? kLastLoadFailedColour
                                               : L_Name_Conf->palette().color(QPalette::WindowText));
    L_Last_Load->setPalette(palette);
}

void TFMorvexFirmWare::Change_Language()
{
    Set_Lang();
    m_windows.Change_Language();
}

void TFMorvexFirmWare::Btn_Click(QAbstractButton *sender)
{
    if (sender == Btn_New)
        return Create_New_Project();
    if (sender == Btn_Open)
        return Open_Project();
    if (sender == Btn_Close) {
        close();
        return;
    }
    if (sender == Btn_Info)
        return showAbout();
    if (sender == Btn_Opz)
        return showOptions();

    if (m_workspace.Conf_Dir.isEmpty()) {
        m_prompts.error(this, m_texts[TextId::ProjectNotValid]);
        return;
    }
    // A step window that cannot read its project file has said why and stays closed.
    if (sender == Btn_Prm_Gen)
        m_windows.parGen().showModal();
    else if (sender == Btn_TLS_List_Certificates)
        m_windows.tlsKnownCert().showModal();
    else if (sender == Btn_IEC61850_Access)
        m_windows.iecVariables().showModal();
    else if (sender == Btn_CreateBin)
        Update_Device();
    else if (sender == Btn_Report)
        Save_Report();
    // A step may have changed the files or loaded them into the device.
    updateConfigurationLabels();
}

void TFMorvexFirmWare::Save_Report()
{
    saveReportAsked(this, m_prompts, m_texts, m_workspace,
                    {m_workspace.Conf_Dir, m_workspace.Conf_Name,
                     m_workspace.Conf_Dir + u'/' + m_workspace.Conf_Name + QStringLiteral(".pdf")},
                    m_saveDevice);
}

void TFMorvexFirmWare::Update_Device()
{
    const compiler::BuildReport report =
        compiler::Build_Bank_Files(m_workspace, number_reading::Get_Decimal_Sep(), m_saveDevice);
    if (!report.ok()) {
        m_prompts.error(this, compiler::failureMessage(report, m_texts));
        return;
    }
    // The bank files stay written whatever the user then does in the update dialog.
    TFBoot &boot = m_windows.boot();
    boot.Form_Type = 1;
    boot.showModal();
}

void TFMorvexFirmWare::showAbout()
{
    m_windows.about().showModal();
}

void TFMorvexFirmWare::showOptions()
{
    if (m_windows.softOptions().showModal() != QDialog::Accepted)
        return;
    if (const common::Expected<void> saved = settings_file::Save_Setting(m_workspace, m_saveDevice); !saved)
        reportSaveFailure(settings_file::path(m_workspace), saved.error());
    applyUpdateTimerSetting();
}

void TFMorvexFirmWare::reportSaveFailure(const QString &file, const QString &reason)
{
    m_prompts.error(this, m_texts[TextId::FileNotSaved] + QDir::toNativeSeparators(file) + u'\n' + reason);
}

void TFMorvexFirmWare::Create_New_Project()
{
    if (m_windows.newProject().showModal() == QDialog::Accepted)
        updateConfigurationLabels();
}

void TFMorvexFirmWare::Open_Project()
{
    TFOpenConf &openConf = m_windows.openConf();
    if (openConf.showModal() != QDialog::Accepted) {
        // A load of the open configuration may have been restored there.
        updateConfigurationLabels();
        return;
    }
    configurations::open(m_workspace, openConf.Name_Conf());
    updateConfigurationLabels();
}

void TFMorvexFirmWare::applyUpdateTimerSetting()
{
    if (!(m_workspace.enable_internet && m_workspace.enable_update))
        Timer_Update->stop();
    else if (!Timer_Update->isActive())
        Timer_Update->start();
}

void TFMorvexFirmWare::Timer_UpdateTimer()
{
    Timer_Update->stop();
    auto showAnswer = [this](bool newer) {
        if (newer) {
            LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                   .arg(maker_site::downloadPage().toString(QUrl::FullyEncoded),
                                        m_texts[TextId::NewVersionLink].toHtmlEscaped()));
            LL_Update->show();
        } else {
            LL_Update->hide();
        }
    };
    if (m_versionCheck)
        m_versionCheck(showAnswer);
    else
        showAnswer(false);
    Timer_Update->setInterval(kLaterChecksMs);
    Timer_Update->start();
}

void TFMorvexFirmWare::LL_UpdateLinkClick(const QString &target)
{
    m_openUrl(QUrl(target));
}

void TFMorvexFirmWare::L_CalvaneClick()
{
    m_openUrl(maker_site::homePage());
}

bool TFMorvexFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == L_Calvane &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        L_CalvaneClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFMorvexFirmWare::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || std::exchange(m_placed, true))
        return;
    look::fitToScreen(this);
    look::centreOnScreen(this);
}

void TFMorvexFirmWare::closeEvent(QCloseEvent *event)
{
    if (const common::Expected<void> saved = settings_file::Save_Setting(m_workspace, m_saveDevice); !saved)
        reportSaveFailure(settings_file::path(m_workspace), saved.error());
    if (const common::Expected<void> placed = m_places.save(m_saveDevice); !placed)
        reportSaveFailure(m_places.file(), placed.error());
    event->accept();
}
