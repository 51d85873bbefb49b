#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"
#include "update/echo_check.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ImageButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
struct ProgramFolders;
struct ProjectPaths;

namespace lang {
class TextTable;
}

namespace update {
struct HandoffFiles;
struct HandoffRequest;
class EchoClient;
class EchoClock;
struct DeviceUpdateValues;
struct UpdaterRun;
} // namespace update

// The last step of a device update: the device address, what to load, the echo check, the hand-off
// file and the start of the updater. A status line says what the check and the updater are doing and
// how the updater's run ended; a hint beside the options says when the firmware they need is missing.
class TFBoot : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    // The dialog loads the open configuration's banks and remembers what the user chose in values. Each
    // echo check gets a new client and clock from the factories (update::systemEchoClients() and
    // update::eventProcessingClocks() in the program).
    TFBoot(const ProgramFolders &folders, const ProjectPaths &project, update::DeviceUpdateValues &values,
           const lang::TextTable &texts, Prompts &prompts, QWidget *parent,
           update::EchoClientFactory echoClients, update::EchoClockFactory echoClocks);

    void Set_Lang() override;
    void Btn_UpdateClick();

    // 1 is the update over Ethernet, the only layout of this dialog.
    int Form_Type = 1;
    update::EchoResult ping_res = update::EchoResult::None;

    // The updater beside the program.
    QString updaterPath() const;

    // How long an update waits for the updater before it tells the user it is still running; the
    // program's wait unless a test shortens it.
    void setUpdaterWaitLimit(std::chrono::milliseconds limit) { m_updaterWaitLimit = limit; }

protected:
    // Every opening shows the remembered address, option and read-back choice.
    bool FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // While the echo check runs, Esc and the close box stop the check instead of closing the dialog.
    void reject() override;

private:
    void buildControls();
    void buildStatusPanel(QWidget *panel);
    // The hint beside the options says when the chosen option needs a firmware file that is missing.
    void refreshFirmwareHint();
    void setStatus(const QString &text);
    // The dialog while the echo check runs: only Stop takes input.
    void setChecking(bool checking);
    QString deviceAddress() const;
    // False, after telling the user, when the chosen option loads a firmware file that cannot be read.
    bool firmwareReady();
    bool Send_Ping();
    // Keeps what is handed over in the configuration's history; the load's folder (empty without an
    // open configuration), or nothing after telling the user why it could not be kept.
    std::optional<QString> recordLoad(const update::HandoffRequest &request,
                                      const update::HandoffFiles &files);
    void recordResult(const QString &loadDir, const update::UpdaterRun &run);
    update::UpdaterRun startUpdater();
    // The status line keeps the outcome; the message tells it with the log's verdict or the reason.
    void reportUpdaterRun(const update::UpdaterRun &run);

    const ProgramFolders &m_folders;
    const ProjectPaths &m_project;
    update::DeviceUpdateValues &m_values;
    const lang::TextTable &m_texts;
    QLabel *L_IP_Address = nullptr;
    QLineEdit *m_octets[4] = {}; // E_IP1 ... E_IP4
    QLabel *L_Update_Option = nullptr;
    QComboBox *m_options = nullptr;  // CB_Update_Options
    QCheckBox *m_readBack = nullptr; // CB_Update_Option_Read_Back
    QLabel *L_Firmware_Hint = nullptr;
    QWidget *m_notePanel = nullptr;
    QLabel *L_Load_Note = nullptr;
    QLineEdit *E_Load_Note = nullptr;
    QLabel *L_Status = nullptr;
    ImageButton *Btn_Stop = nullptr;
    QWidget *m_addressPanel = nullptr;
    QWidget *m_optionsPanel = nullptr;
    ImageButton *Btn_Update = nullptr;
    ImageButton *Btn_Cancel = nullptr;
    update::EchoClientFactory m_echoClientFactory;
    update::EchoClockFactory m_echoClockFactory;
    std::chrono::milliseconds m_updaterWaitLimit;
    bool m_checking = false;
    bool m_stopRequested = false;
};
