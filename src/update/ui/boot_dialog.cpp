#include "update/ui/boot_dialog.h"

#include "common/program_folders.h"
#include "common/program_info.h"
#include "common/program_starter.h"
#include "common/project_paths.h"
#include "common/ui/image_button.h"
#include "common/ui/message_box.h"
#include "common/ui/window_look.h"
#include "lang/text_table.h"
#include "update/device_update_values.h"
#include "update/dotted_address.h"
#include "update/event_clock.h"
#include "update/handoff_file.h"
#include "update/icmp_echo_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kClientWidth = 449;
constexpr int kAddressPanelHeight = 49;
constexpr int kOptionsPanelHeight = 72;

// Texts of this dialog beyond its captions.
constexpr int kDeviceNotFound = 1036;
constexpr int kCheckAddress = 1037;
constexpr int kNoEchoOnThisComputer = 1040;
constexpr int kUpdaterMissing = 1041;
constexpr int kFileCannotBeSaved = 29;

} // namespace

TFBoot::TFBoot(const ProgramFolders &folders, const ProjectPaths &project, update::DeviceUpdateValues &values,
               const lang::TextTable &texts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_folders(folders), m_project(project), m_values(values), m_texts(texts)
{
    setObjectName(QStringLiteral("FBoot"));
    look::applyWindowLook(this);
    buildControls();
    m_echoClientFactory = [] { return std::make_unique<update::IcmpEchoClient>(); };
    m_echoClockFactory = [] { return std::make_unique<update::EventProcessingClock>(); };
}

void TFBoot::buildControls()
{
    const look::TitlePanel title = look::makeTitlePanel(this, program::kSwCode);
    title.panel->setGeometry(0, 0, kClientWidth, look::kTitlePanelHeight);

    auto *address = new QWidget(this);
    address->setObjectName(QStringLiteral("P_IP_Address"));
    address->setGeometry(0, look::kTitlePanelHeight, kClientWidth, kAddressPanelHeight);
    look::makeGreyLabel(address, QStringLiteral("L_IP_Address"))->move(16, 16);
    for (int i = 0; i < 4; ++i) {
        const int left = 236 + 52 * i;
        m_octets[i] = new QLineEdit(QStringLiteral("0"), address);
        m_octets[i]->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        m_octets[i]->setGeometry(left, 13, 40, 21);
        m_octets[i]->installEventFilter(this);
        if (i > 0) {
            auto *dot = new QLabel(QStringLiteral("."), address);
            dot->setGeometry(left - 9, 13, 6, 21);
        }
    }

    auto *options = new QWidget(this);
    options->setObjectName(QStringLiteral("P_Options"));
    options->setGeometry(0, look::kTitlePanelHeight + kAddressPanelHeight, kClientWidth, kOptionsPanelHeight);
    look::makeGreyLabel(options, QStringLiteral("L_Update_Option"))->move(16, 8);
    m_options = new QComboBox(options);
    m_options->setObjectName(QStringLiteral("CB_Update_Options"));
    m_options->setGeometry(16, 30, 240, 22);
    m_readBack = new QCheckBox(options);
    m_readBack->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    m_readBack->setGeometry(280, 30, 150, 22);
    m_readBack->setChecked(true);

    QWidget *buttons = look::makeButtonPanel(this);
    const int panelTop = look::kTitlePanelHeight + kAddressPanelHeight + kOptionsPanelHeight;
    buttons->setGeometry(0, panelTop, kClientWidth, look::kButtonPanelHeight);
    auto *update = new ImageButton(QStringLiteral("Btn_Update"), QStringLiteral("update"), buttons);
    update->setGeometry(kClientWidth - 16 - look::kDialogButtonWidth - 8 - 190, 6, 190,
                        look::kDialogButtonHeight);
    connect(update, &QAbstractButton::clicked, this, &TFBoot::Btn_UpdateClick);
    auto *cancel = new ImageButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), buttons);
    cancel->setGeometry(kClientWidth - 16 - look::kDialogButtonWidth, 6, look::kDialogButtonWidth,
                        look::kDialogButtonHeight);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    setTabOrder(title.panel, address);
    setTabOrder(address, options);
    setTabOrder(options, buttons);
    setFixedSize(kClientWidth, panelTop + look::kButtonPanelHeight);
}

void TFBoot::Set_Lang()
{
    setWindowTitle(m_texts[1002]);
    auto *desc = findChild<QLabel *>(QStringLiteral("L_SW_Desc"));
    desc->setText(m_texts[1003]);
    desc->adjustSize();
    auto *addressLabel = findChild<QLabel *>(QStringLiteral("L_IP_Address"));
    addressLabel->setText(m_texts[1006]);
    addressLabel->adjustSize();
    for (int i = 0; i < 4; ++i)
        m_octets[i]->setToolTip(m_texts[1021 + i]);
    auto *optionLabel = findChild<QLabel *>(QStringLiteral("L_Update_Option"));
    optionLabel->setText(m_texts[1014]);
    optionLabel->adjustSize();
    m_options->clear();
    m_options->addItems({m_texts[1015], m_texts[1016], m_texts[1017]});
    m_options->setCurrentIndex(0);
    m_options->setToolTip(m_texts[1032]);
    m_readBack->setText(m_texts[1018]);
    m_readBack->setToolTip(m_texts[1033]);
    auto *cancel = findChild<ImageButton *>(QStringLiteral("Btn_Cancel"));
    cancel->setText(m_texts[1019]);
    cancel->setHint(m_texts[1034]);
    auto *update = findChild<ImageButton *>(QStringLiteral("Btn_Update"));
    update->setText(m_texts[1020]);
    update->setHint(m_texts[1035]);
}

void TFBoot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!look::startsNewOpening(this, event))
        return;
    Set_Lang();
    findChild<QLabel *>(QStringLiteral("L_SW_Code"))->setText(program::kSwCode);
    if (const std::optional<QStringList> octets = update::splitDottedAddress(m_values.Last_IP_Address)) {
        for (int i = 0; i < 4; ++i)
            m_octets[i]->setText(octets->at(i));
    }
    m_options->setCurrentIndex(m_values.Update_Option);
    m_readBack->setChecked(m_values.Read_Back);
    m_octets[0]->setFocus();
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
#ifdef Q_OS_WIN
    return m_folders.Program_Dir + QStringLiteral("/Ethernet_Update.exe");
#else
    return m_folders.Program_Dir + QStringLiteral("/Ethernet_Update");
#endif
}

bool TFBoot::Send_Ping()
{
    std::unique_ptr<update::EchoClient> client = m_echoClientFactory();
    std::unique_ptr<update::EchoClock> clock = m_echoClockFactory();
    // The check keeps the window answering; a second click must not start another one inside it.
    setEnabled(false);
    const update::EchoCheckResult result = update::Send_Ping(*client, *clock, deviceAddress());
    setEnabled(true);
    ping_res = result.ping_res;
    if (result.answered)
        return true;
    auto *icmp = dynamic_cast<update::IcmpEchoClient *>(client.get());
    if (icmp && icmp->lastFailure() == update::IcmpEchoClient::Failure::NoSocket)
        messages::error(this, m_texts[kNoEchoOnThisComputer] + result.errorString);
    else if (ping_res == update::EchoResult::NoAnswer)
        messages::warning(this, m_texts[kDeviceNotFound]);
    else
        messages::error(this, m_texts[kCheckAddress]);
    return false;
}

void TFBoot::Btn_UpdateClick()
{
    if (!Send_Ping())
        return;
    m_values.Last_IP_Address = deviceAddress();
    m_values.Update_Option = m_options->currentIndex();
    m_values.Read_Back = m_readBack->isChecked();

    const update::HandoffRequest request{deviceAddress(), m_options->currentIndex(), m_readBack->isChecked()};
    const update::HandoffFiles files = update::HandoffFiles::of(m_folders.Master_Dir, m_project.Conf_Dir);
    if (const common::Expected<void> written =
            update::writeHandoffFile(m_folders.Program_Dir, files, request);
        !written) {
        messages::error(this, m_texts[kFileCannotBeSaved] +
                                  QDir::toNativeSeparators(update::handoffFilePath(m_folders.Program_Dir)) +
                                  u'\n' + written.error());
        return;
    }
    startUpdater();
}

void TFBoot::startUpdater()
{
    const QString updater = updaterPath();
    if (!QFileInfo::exists(updater)) {
        messages::error(this, m_texts[kUpdaterMissing] + QDir::toNativeSeparators(updater));
        return;
    }
    program_starter::Start_Program(updater, QString(), false);
}
