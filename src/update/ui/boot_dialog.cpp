#include "update/ui/boot_dialog.h"

#include "common/program_folders.h"
#include "common/program_info.h"
#include "common/program_starter.h"
#include "common/project_paths.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/window_look.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "update/device_update_values.h"
#include "update/dotted_address.h"
#include "update/firmware_check.h"
#include "update/handoff_file.h"
#include "update/icmp_echo_client.h"
#include "update/load_history.h"
#include "update/updater_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using lang::TextId;

namespace {

constexpr int kClientWidth = 449;
constexpr int kAddressPanelHeight = 49;
// The options and, under them, room for two lines of the firmware hint.
constexpr int kOptionsPanelHeight = 96;
// The note kept with the record of a load.
constexpr int kNotePanelHeight = 32;
constexpr int kNotePanelTop = look::kTitlePanelHeight + kAddressPanelHeight + kOptionsPanelHeight;
// Two lines of status beside the Stop button.
constexpr int kStatusPanelHeight = 44;
constexpr int kStatusPanelTop = kNotePanelTop + kNotePanelHeight;
// A note is one line saying why the load was made.
constexpr int kLongestLoadNote = 200;
constexpr int kButtonPanelTop = kStatusPanelTop + kStatusPanelHeight;
constexpr int kMargin = 16;
// Between two buttons side by side, and between the status and the Stop button.
constexpr int kBootButtonGap = 8;
constexpr int kStopLeft = kClientWidth - kMargin - look::kDialogButtonWidth;
constexpr int kUpdateButtonWidth = 190;

// The address panel: its caption, then four octet fields with a dot before each but the first.
constexpr int kAddressCaptionTop = 16;
constexpr int kFirstOctetLeft = 236;
constexpr int kOctetPitch = 52;
constexpr int kOctetTop = 13;
constexpr int kOctetFieldWidth = 40;
constexpr int kOctetFieldHeight = 21;
constexpr int kDotBeforeOctet = 9;
constexpr int kDotWidth = 6;

// The options panel: its caption, the options and the read-back box in one row, the hint under them.
constexpr int kOptionsCaptionTop = 8;
constexpr int kOptionsRowTop = 30;
constexpr int kBootRowHeight = 22;
constexpr int kOptionsListWidth = 240;
constexpr int kReadBackLeft = 280;
constexpr int kReadBackWidth = 150;
constexpr int kFirmwareHintTop = 56;
constexpr int kFirmwareHintHeight = 32;

// The note panel: the caption and the field in one row; the status panel: the status inset by this.
constexpr int kNoteCaptionTop = 7;
constexpr int kNoteFieldLeft = 210;
constexpr int kNoteFieldTop = 4;
constexpr int kStatusInset = 4;

} // namespace

TFBoot::TFBoot(const ProgramFolders &folders, const ProjectPaths &project, update::DeviceUpdateValues &values,
               const lang::TextTable &texts, Prompts &prompts, QWidget *parent,
               update::EchoClientFactory echoClients, update::EchoClockFactory echoClocks)
    : ConfiguratorDialog(QStringLiteral("FBoot"), prompts, parent), m_folders(folders), m_project(project),
      m_values(values), m_texts(texts), m_echoClientFactory(std::move(echoClients)),
      m_echoClockFactory(std::move(echoClocks)), m_updaterWaitLimit(program_starter::kWaitLimit)
{
    buildControls();
}

void TFBoot::buildControls()
{
    setFixedSize(kClientWidth, kButtonPanelTop + look::kButtonPanelHeight);
    QWidget *title = addTitlePanel(program::kSwCode);

    auto *address = m_addressPanel = new QWidget(this);
    address->setObjectName(QStringLiteral("P_IP_Address"));
    address->setGeometry(0, look::kTitlePanelHeight, kClientWidth, kAddressPanelHeight);
    L_IP_Address = look::makeGreyLabel(address, QStringLiteral("L_IP_Address"));
    L_IP_Address->move(kMargin, kAddressCaptionTop);
    for (int i = 0; i < 4; ++i) {
        const int left = kFirstOctetLeft + kOctetPitch * i;
        m_octets[i] = new QLineEdit(QStringLiteral("0"), address);
        m_octets[i]->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        m_octets[i]->setGeometry(left, kOctetTop, kOctetFieldWidth, kOctetFieldHeight);
        m_octets[i]->installEventFilter(this);
        if (i > 0) {
            auto *dot = new QLabel(QStringLiteral("."), address);
            dot->setGeometry(left - kDotBeforeOctet, kOctetTop, kDotWidth, kOctetFieldHeight);
        }
    }

    auto *options = m_optionsPanel = new QWidget(this);
    options->setObjectName(QStringLiteral("P_Options"));
    options->setGeometry(0, look::kTitlePanelHeight + kAddressPanelHeight, kClientWidth, kOptionsPanelHeight);
    L_Update_Option = look::makeGreyLabel(options, QStringLiteral("L_Update_Option"));
    L_Update_Option->move(kMargin, kOptionsCaptionTop);
    m_options = new QComboBox(options);
    m_options->setObjectName(QStringLiteral("CB_Update_Options"));
    m_options->setGeometry(kMargin, kOptionsRowTop, kOptionsListWidth, kBootRowHeight);
    m_readBack = new QCheckBox(options);
    m_readBack->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    m_readBack->setGeometry(kReadBackLeft, kOptionsRowTop, kReadBackWidth, kBootRowHeight);
    m_readBack->setChecked(true);
    L_Firmware_Hint = new QLabel(options);
    L_Firmware_Hint->setObjectName(QStringLiteral("L_Firmware_Hint"));
    L_Firmware_Hint->setGeometry(kMargin, kFirmwareHintTop, kClientWidth - 2 * kMargin, kFirmwareHintHeight);
    L_Firmware_Hint->setWordWrap(true);
    L_Firmware_Hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette warning = L_Firmware_Hint->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 64, 0));
    L_Firmware_Hint->setPalette(warning);
    L_Firmware_Hint->hide();
    connect(m_options, &QComboBox::currentIndexChanged, this, &TFBoot::refreshFirmwareHint);

    auto *note = m_notePanel = new QWidget(this);
    note->setObjectName(QStringLiteral("P_Load_Note"));
    note->setGeometry(0, kNotePanelTop, kClientWidth, kNotePanelHeight);
    L_Load_Note = look::makeGreyLabel(note, QStringLiteral("L_Load_Note"));
    L_Load_Note->move(kMargin, kNoteCaptionTop);
    E_Load_Note = new QLineEdit(note);
    E_Load_Note->setObjectName(QStringLiteral("E_Load_Note"));
    E_Load_Note->setGeometry(kNoteFieldLeft, kNoteFieldTop, kClientWidth - kNoteFieldLeft - kMargin,
                             kBootRowHeight);
    E_Load_Note->setMaxLength(kLongestLoadNote);

    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("P_Status"));
    status->setGeometry(0, kStatusPanelTop, kClientWidth, kStatusPanelHeight);
    buildStatusPanel(status);

    QWidget *buttons = addButtonPanel();
    const int cancelLeft = kClientWidth - kMargin - look::kDialogButtonWidth;
    Btn_Update = addPanelButton(QStringLiteral("Btn_Update"), QStringLiteral("update"),
                                cancelLeft - kBootButtonGap - kUpdateButtonWidth, kUpdateButtonWidth);
    connect(Btn_Update, &QAbstractButton::clicked, this, &TFBoot::Btn_UpdateClick);
    setDefaultButton(Btn_Update);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), cancelLeft);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    setTabOrder(title, address);
    setTabOrder(address, options);
    setTabOrder(options, note);
    setTabOrder(note, status);
    setTabOrder(status, buttons);
}

void TFBoot::buildStatusPanel(QWidget *panel)
{
    L_Status = new QLabel(panel);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setGeometry(kMargin, kStatusInset, kStopLeft - kBootButtonGap - kMargin,
                          kStatusPanelHeight - 2 * kStatusInset);
    L_Status->setWordWrap(true);
    L_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Btn_Stop = new ImageButton(QStringLiteral("Btn_Stop"), QStringLiteral("cancel"), panel);
    Btn_Stop->setFixedSize(look::kDialogButtonWidth, look::kDialogButtonHeight);
    Btn_Stop->move(kStopLeft, (kStatusPanelHeight - look::kDialogButtonHeight) / 2);
    Btn_Stop->hide();
    connect(Btn_Stop, &QAbstractButton::clicked, this, [this] { m_stopRequested = true; });
}

void TFBoot::Set_Lang()
{
    setTitleTexts(m_texts[TextId::BootTitle], m_texts[TextId::BootDescription]);
    look::setTextKeepingSize(L_IP_Address, m_texts[TextId::DeviceAddress]);
    for (int i = 0; i < 4; ++i)
        m_octets[i]->setToolTip(m_texts[TextId::DeviceAddressOctet1Hint + i]);
    look::setTextKeepingSize(L_Update_Option, m_texts[TextId::UpdateOptions]);
    m_options->clear();
    m_options->addItems({m_texts[TextId::UpdateFirmwareAndConfiguration], m_texts[TextId::UpdateFirmware],
                         m_texts[TextId::UpdateConfiguration]});
    m_options->setCurrentIndex(0);
    m_options->setToolTip(m_texts[TextId::UpdateOptionsHint]);
    m_readBack->setText(m_texts[TextId::ReadBack]);
    m_readBack->setToolTip(m_texts[TextId::ReadBackHint]);
    Btn_Cancel->setText(m_texts[TextId::BootCancel]);
    Btn_Cancel->setHint(m_texts[TextId::BootCancelHint]);
    Btn_Update->setText(m_texts[TextId::BootUpdate]);
    Btn_Update->setHint(m_texts[TextId::BootUpdateHint]);
    look::setTextKeepingSize(L_Load_Note, m_texts[TextId::LoadNote]);
    E_Load_Note->setToolTip(m_texts[TextId::LoadNoteHint]);
    Btn_Stop->setText(m_texts[TextId::BootStop]);
    Btn_Stop->setHint(m_texts[TextId::BootStopHint]);
    refreshFirmwareHint();
}

bool TFBoot::FormShow()
{
    // The option names are filled anew at every opening, then the remembered choice is selected.
    Set_Lang();
    if (const std::optional<QStringList> octets = update::splitDottedAddress(m_values.Last_IP_Address)) {
        for (int i = 0; i < 4; ++i)
            m_octets[i]->setText(octets->at(i));
    }
    m_options->setCurrentIndex(m_values.Update_Option);
    m_readBack->setChecked(m_values.Read_Back);
    // The firmware may have been put in place since the last opening.
    refreshFirmwareHint();
    setStatus(QString());
    m_octets[0]->setFocus();
    return true;
}

void TFBoot::refreshFirmwareHint()
{
    const bool missing = update::loadsFirmware(m_options->currentIndex()) &&
                         !update::checkFirmwareReadable(
                             update::HandoffFiles::of(m_folders.Master_Dir, m_project.Conf_Dir).firmware);
    L_Firmware_Hint->setText(m_texts[TextId::FirmwareMissingHint].arg(m_texts[TextId::UpdateConfiguration]));
    L_Firmware_Hint->setVisible(missing);
}

void TFBoot::setStatus(const QString &text)
{
    L_Status->setText(text);
    L_Status->setToolTip(text);
}

void TFBoot::setChecking(bool checking)
{
    m_checking = checking;
    m_stopRequested = false;
    m_addressPanel->setEnabled(!checking);
    m_optionsPanel->setEnabled(!checking);
    m_notePanel->setEnabled(!checking);
    Btn_Update->setEnabled(!checking);
    Btn_Cancel->setEnabled(!checking);
    Btn_Stop->setVisible(checking);
    if (checking)
        Btn_Stop->setFocus();
}

void TFBoot::reject()
{
    if (m_checking)
        m_stopRequested = true;
    else
        ConfiguratorDialog::reject();
}

bool TFBoot::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->text() != QLatin1String("."))
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < 3; ++i) {
        if (watched == m_octets[i] && m_octets[i + 1]->isVisible() && m_octets[i + 1]->isEnabled())
            m_octets[i + 1]->setFocus(Qt::TabFocusReason);
    }
    return true;
}

QString TFBoot::deviceAddress() const
{
    return m_octets[0]->text() + u'.' + m_octets[1]->text() + u'.' + m_octets[2]->text() + u'.' +
           m_octets[3]->text();
}

QString TFBoot::updaterPath() const
{
    return update::updaterPath(m_folders.Program_Dir);
}

bool TFBoot::Send_Ping()
{
    std::unique_ptr<update::EchoClient> client = m_echoClientFactory();
    std::unique_ptr<update::EchoClock> clock = m_echoClockFactory();
    // The check keeps the window answering; a second click must not start another one inside it, and
    // only Stop is offered.
    const QString address = deviceAddress();
    setStatus(m_texts[TextId::EchoChecking].arg(address));
    setChecking(true);
    const update::EchoCheckResult result =
        update::Send_Ping(*client, *clock, address, [this] { return m_stopRequested; });
    setChecking(false);
    ping_res = result.ping_res;
    if (result.answered)
        return true;
    if (result.stopped) {
        // The user asked for it: no message box.
        setStatus(m_texts[TextId::EchoStopped]);
        return false;
    }
    setStatus(QString());
    auto *icmp = dynamic_cast<update::IcmpEchoClient *>(client.get());
    if (icmp && icmp->lastFailure() == update::IcmpEchoClient::Failure::NoSocket)
        prompts().error(this, m_texts[TextId::NoEchoOnThisComputer] + result.errorString);
    else if (ping_res == update::EchoResult::NoAnswer)
        prompts().warning(this, m_texts[TextId::DeviceNotFound]);
    else
        prompts().error(this, m_texts[TextId::CheckDeviceAddress]);
    return false;
}

bool TFBoot::firmwareReady()
{
    if (!update::loadsFirmware(m_options->currentIndex()))
        return true;
    const QString firmware = update::HandoffFiles::of(m_folders.Master_Dir, m_project.Conf_Dir).firmware;
    const common::Expected<void> readable = update::checkFirmwareReadable(firmware);
    if (readable)
        return true;
    prompts().error(this, m_texts[TextId::FirmwareNotReadable] + QDir::toNativeSeparators(firmware) + u'\n' +
                              readable.error() + u'\n' + m_texts[TextId::UpdateConfigurationOnly] +
                              m_texts[TextId::UpdateConfiguration]);
    return false;
}

void TFBoot::Btn_UpdateClick()
{
    // The outcome of the last update says nothing about this one.
    setStatus(QString());
    if (!firmwareReady() || !Send_Ping())
        return;
    m_values.Last_IP_Address = deviceAddress();
    m_values.Update_Option = m_options->currentIndex();
    m_values.Read_Back = m_readBack->isChecked();

    const update::HandoffRequest request{deviceAddress(), m_options->currentIndex(), m_readBack->isChecked()};
    const update::HandoffFiles files = update::HandoffFiles::of(m_folders.Master_Dir, m_project.Conf_Dir);
    const std::optional<QString> load = recordLoad(request, files);
    if (!load)
        return;
    if (const common::Expected<void> written =
            update::writeHandoffFile(m_folders.Program_Dir, files, request, saveDevice());
        !written) {
        const QString handoff = QDir::toNativeSeparators(update::handoffFilePath(m_folders.Program_Dir));
        prompts().error(this, m_texts[TextId::FileNotSaved] + handoff + u'\n' + written.error());
        update::UpdaterRun notStarted;
        notStarted.run.reason = handoff + u'\n' + written.error();
        recordResult(*load, notStarted);
        return;
    }
    const update::UpdaterRun run = startUpdater();
    recordResult(*load, run);
}

std::optional<QString> TFBoot::recordLoad(const update::HandoffRequest &request,
                                          const update::HandoffFiles &files)
{
    // Without an open configuration there is no folder to keep the record in.
    if (m_project.Conf_Dir.isEmpty())
        return QString();
    const update::history::LoadRequest load{request.deviceAddress,
                                            request.updateOption,
                                            request.readBack,
                                            E_Load_Note->text(),
                                            update::Compile_XML_Parameter_New_Boot(files, request),
                                            QDateTime::currentDateTimeUtc()};
    const std::variant<QString, update::history::WriteFailure> recorded =
        update::history::recordLoad(m_project.Conf_Dir, load, saveDevice());
    if (const auto *failure = std::get_if<update::history::WriteFailure>(&recorded)) {
        prompts().error(this, m_texts[TextId::LoadNotRecorded] + QDir::toNativeSeparators(failure->file) +
                                  u'\n' + failure->reason);
        return std::nullopt;
    }
    // A note says why this load was made, not the next one.
    E_Load_Note->clear();
    return std::get<QString>(recorded);
}

void TFBoot::recordResult(const QString &loadDir, const update::UpdaterRun &run)
{
    if (loadDir.isEmpty())
        return;
    if (const common::Expected<void> added = update::history::recordResult(loadDir, run, saveDevice());
        !added) {
        prompts().error(
            this, m_texts[TextId::LoadResultNotRecorded] +
                      QDir::toNativeSeparators(loadDir + u'/' + QLatin1String(update::history::kResultFile)) +
                      u'\n' + added.error());
    }
}

update::UpdaterRun TFBoot::startUpdater()
{
    const QString updater = updaterPath();
    if (!QFileInfo::exists(updater)) {
        prompts().error(this, m_texts[TextId::UpdaterMissing] + QDir::toNativeSeparators(updater));
        update::UpdaterRun missing;
        missing.updater = updater;
        missing.run.reason = m_texts[TextId::UpdaterMissing] + QDir::toNativeSeparators(updater);
        return missing;
    }
    setStatus(m_texts[TextId::UpdaterRunning].arg(
        std::chrono::duration_cast<std::chrono::seconds>(m_updaterWaitLimit).count()));
    update::UpdaterRun run = update::runUpdater(m_folders.Program_Dir, m_updaterWaitLimit);
    reportUpdaterRun(run);
    return run;
}

void TFBoot::reportUpdaterRun(const update::UpdaterRun &run)
{
    setStatus(update::updaterSummary(m_texts, run, m_updaterWaitLimit));
    const QString report = update::updaterReport(m_texts, run, m_updaterWaitLimit);
    // The box shows the outcome the history records for this load.
    switch (update::history::outcomeOf(update::history::resultOf(run))) {
    case update::history::Outcome::Done:
        prompts().information(this, report);
        break;
    case update::history::Outcome::Failed:
        prompts().error(this, report);
        break;
    case update::history::Outcome::Unknown:
        prompts().warning(this, report);
        break;
    }
}
