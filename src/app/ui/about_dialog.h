#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

struct Workspace;

// The program's identity: logo, name, converter, codes and version, and the way to the maker's home
// page. Its texts are fixed English texts; it does not follow the language of the text table.
class TFAbout : public QDialog
{
    Q_OBJECT

public:
    TFAbout(const Workspace &workspace, QWidget *parent);

    // Opens a web address; the shell's default browser unless a test replaces it.
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    void FormShow();
    void Label4Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Workspace &m_workspace;
    std::function<void(const QUrl &)> m_openUrl;
};
