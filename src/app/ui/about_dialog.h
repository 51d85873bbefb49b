#pragma once

#include "common/ui/configurator_dialog.h"
#include "common/ui/url_opener.h"

class ImageButton;
class QLabel;
struct Workspace;

// The program's identity: logo, name, converter, codes and version, and the way to the maker's home
// page. Its texts are fixed English texts; it does not follow the language of the text table.
class TFAbout : public ConfiguratorDialog
{
    Q_OBJECT

public:
    TFAbout(const Workspace &workspace, Prompts &prompts, QWidget *parent);

    // The shell's default browser unless a test replaces it.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    bool FormShow() override;
    void Label4Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *addLabel(const QString &name, const QString &text, int left, int top, bool bold = false);

    const Workspace &m_workspace;
    UrlOpener m_openUrl;
    QLabel *I_Logo = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_Version = nullptr;
    QLabel *L_Document = nullptr;
    QLabel *Label4 = nullptr;
    ImageButton *Btn_OK = nullptr;
};
