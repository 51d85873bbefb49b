#pragma once

#include "app/language_pages.h"
#include "app/version_check.h"
#include "lang/language_aware.h"

#include <QDialog>
#include <QUrl>
#include <functional>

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
class TFSoftOptions : public QDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFSoftOptions(Workspace &workspace, lang::TextTable &texts, QWidget *parent);

    // Re-applies the texts of every window after a language change; without it only this dialog changes.
    void setChangeLanguage(std::function<void()> changeLanguage)
    {
        m_changeLanguage = std::move(changeLanguage);
    }
    // The update check; without one every check finds no newer version.
    void setVersionCheck(version_check::Check check) { m_versionCheck = std::move(check); }
    // Opens a web address; the shell's default browser unless a test replaces it.
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    void Set_Lang() override;
    void FormShow();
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
    void showEvent(QShowEvent *event) override;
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
    std::function<void(const QUrl &)> m_openUrl;

    QString m_languageInUse;
    LanguagePages m_pages;
    bool m_checkRunning = false;
    // Counts the showings and checks, so an answer that arrives after a newer one is dropped.
    int m_checkSerial = 0;

    QTabWidget *m_tabs = nullptr;
    QLabel *m_flags[LanguagePages::kSlots] = {};
    QLabel *m_names[LanguagePages::kSlots] = {};
    QCheckBox *m_internet = nullptr;
    QCheckBox *m_updateAtStart = nullptr;
    QCheckBox *m_jumpField = nullptr;
    QCheckBox *m_autoSize = nullptr;
    QAbstractButton *m_checkButton = nullptr;
    QLabel *m_checkResult = nullptr;
};
