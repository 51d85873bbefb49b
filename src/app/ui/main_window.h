#pragma once

#include "app/ui/windows.h"
#include "lang/language_aware.h"

#include <QWidget>
#include <functional>

class ImageButton;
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

    TFMorvexFirmWare(Workspace &workspace, lang::TextTable &texts);

    void setWindows(const Windows &windows) { m_windows = windows; }
    const Windows &windows() const { return m_windows; }
    void setVersionCheck(VersionCheck check) { m_versionCheck = std::move(check); }

    void Btn_Click(QAbstractButton *sender);
    void Set_Lang() override;
    void Change_Language();
    // Compiles the open configuration, writes its bank files and opens the device update dialog.
    void Update_Device();
    void Timer_UpdateTimer();
    // Enables the update timer exactly when the internet connection and the update check are allowed.
    void applyUpdateTimerSetting();
    QTimer *updateTimer() const { return m_timer; }

    void LL_UpdateLinkClick(const QString &target);
    void L_CalvaneClick();

protected:
    void closeEvent(QCloseEvent *event) override;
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
    void showStep(QDialog *dialog);
    void reportSaveFailure(const QString &reason);

    Workspace &m_workspace;
    lang::TextTable &m_texts;
    Windows m_windows;
    VersionCheck m_versionCheck;
    QTimer *m_timer = nullptr;
};
