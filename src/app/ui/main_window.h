#pragma once

#include "app/qt_translations.h"
#include "app/ui/window_registry.h"
#include "common/safe_save.h"
#include "common/ui/url_opener.h"
#include "common/window_places.h"
#include "lang/language_aware.h"

#include <QWidget>
#include <functional>

class ImageButton;
class Prompts;
class QAbstractButton;
class QLabel;
class QTimer;
struct Workspace;

namespace lang {
class TextTable;
}

// The Configurator's home: the open configuration, the five numbered steps and the three tool buttons.
class TFMorvexFirmWare : public QWidget, public LanguageAware
{
    Q_OBJECT

public:
    // The update check: asked whether a newer version exists, it answers through the callback.
    using VersionCheck = std::function<void(std::function<void(bool newer)>)>;

    // Every window of the program asks the user through prompts, which outlives them.
    TFMorvexFirmWare(Workspace &workspace, lang::TextTable &texts, Prompts &prompts);

    WindowRegistry &windows() { return m_windows; }
    void setVersionCheck(VersionCheck check) { m_versionCheck = std::move(check); }
    // The shell's default browser unless a test replaces it; About and the options dialog open their
    // addresses the same way.
    void setUrlOpener(UrlOpener opener);
    // What the saves of this window and of every dialog write through: the disk unless a test passes
    // a failing device.
    void setSaveDevice(const common::SaveDevice &device);

    void Btn_Click(QAbstractButton *sender);
    void Set_Lang() override;
    void Change_Language();
    // Compiles the open configuration, writes its bank files and opens the device update dialog.
    void Update_Device();
    // Asks for a file and saves the commissioning report of the open configuration there, as PDF or
    // HTML by the file's extension (PDF when it has neither).
    void Save_Report();
    void Timer_UpdateTimer();
    // Enables the update timer exactly when the internet connection and the update check are allowed.
    void applyUpdateTimerSetting();
    QTimer *updateTimer() const { return Timer_Update; }

    void LL_UpdateLinkClick(const QString &target);
    void L_CalvaneClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The first showing places the window in the middle of its screen, within the screen's edges.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    ImageButton *addStepButton(const QString &name, const QString &picture, int left, int top, bool skyBlue);
    ImageButton *addToolButton(const QString &name, const QString &picture, int left);
    QLabel *addLabel(const QString &name, int left, int top, bool bold);
    void updateConfigurationLabels();
    void Create_New_Project();
    void Open_Project();
    void showOptions();
    void showAbout();
    void reportSaveFailure(const QString &file, const QString &reason);

    Workspace &m_workspace;
    lang::TextTable &m_texts;
    Prompts &m_prompts;
    // Where the user left the resizable dialogs; written when the program ends.
    common::WindowPlaces m_places;
    WindowRegistry m_windows;
    VersionCheck m_versionCheck;
    UrlOpener m_openUrl;
    common::SaveDevice m_saveDevice;
    QtTranslations m_qtTranslations;

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *LL_Update = nullptr;
    ImageButton *Btn_Info = nullptr;
    ImageButton *Btn_Opz = nullptr;
    ImageButton *Btn_Close = nullptr;
    QLabel *L_Name_Conf = nullptr;
    QLabel *L_Name_Conf_L2 = nullptr;
    QLabel *L_Last_Load = nullptr; // when and where the configuration was last loaded
    QLabel *L_Begin = nullptr;
    QLabel *m_stepLabels[5] = {}; // L_Step_1 ... L_Step_5
    ImageButton *Btn_New = nullptr;
    ImageButton *Btn_Open = nullptr;
    ImageButton *Btn_Prm_Gen = nullptr;
    ImageButton *Btn_IEC61850_Access = nullptr;
    ImageButton *Btn_TLS_List_Certificates = nullptr;
    ImageButton *Btn_CreateBin = nullptr;
    ImageButton *Btn_Report = nullptr;
    QLabel *L_Calvane = nullptr;
    QTimer *Timer_Update = nullptr;
    bool m_placed = false;
};
