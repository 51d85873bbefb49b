#pragma once

#include "app/language_pages.h"
#include "app/version_check.h"
#include "common/ui/configurator_dialog.h"
#include "common/ui/url_opener.h"
#include "lang/language_aware.h"

#include <functional>

class ImageButton;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QTabWidget;
struct Workspace;

namespace lang {
class TextTable;
}

// The software options: the language of the user interface, the internet connection with the update
// check, and the two table conveniences. Nothing reaches the Workspace before "OK", except that a
// picked language is already loaded into the text table.
class TFSoftOptions : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFSoftOptions(Workspace &workspace, lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    // Re-applies the texts of every window after a language change; without it only this dialog changes.
    void setChangeLanguage(std::function<void()> changeLanguage)
    {
        m_changeLanguage = std::move(changeLanguage);
    }
    // The update check; without one every check finds no newer version.
    void setVersionCheck(version_check::Check check) { m_versionCheck = std::move(check); }
    // The shell's default browser unless a test replaces it.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    void Set_Lang() override;
    bool FormShow() override;
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Btn_NextClick(QAbstractButton *sender);
    // Slot k of the page shown, counting from 1.
    void LangClick(int k);
    void Update_CheckBox();
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString &target);
    void Btn_OKClick();

    const QString &Language_In_Use() const { return m_languageInUse; }
    const LanguagePages &pages() const { return m_pages; }
    bool isCheckRunning() const { return m_checkRunning; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLanguagePage();
    QWidget *buildConnectionPage();
    QWidget *buildSettingsPage();
    void buildButtons();
    QCheckBox *addCheckBox(QWidget *page, const QString &name, int left, int top);
    void showPageLines();
    void showCheckAnswer(bool newer);
    void setCheckRunning(bool running);

    Workspace &m_workspace;
    lang::TextTable &m_texts;
    std::function<void()> m_changeLanguage;
    version_check::Check m_versionCheck;
    UrlOpener m_openUrl;

    QString m_languageInUse;
    LanguagePages m_pages;
    bool m_checkRunning = false;
    // Counts the showings and checks, so an answer that arrives after a newer one is dropped.
    int m_checkSerial = 0;

    QTabWidget *PC_Options = nullptr;
    QLabel *L_Sel_Lang = nullptr;
    QLabel *L_Page_Lang = nullptr;
    QLabel *m_flags[LanguagePages::kSlots] = {}; // I_L1 ... I_L6
    QLabel *m_names[LanguagePages::kSlots] = {}; // L_L1 ... L_L6
    ImageButton *Btn_Prev = nullptr;
    ImageButton *Btn_Next = nullptr;
    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    ImageButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;
    ImageButton *Btn_OK = nullptr;
    ImageButton *Btn_Cancel = nullptr;
};
