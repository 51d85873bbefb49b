#include "common/ui/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

void Prompts::error(QWidget *parent, const QString &text)
{
    fitAndShow(parent, messages::Kind::Error, text);
}

void Prompts::warning(QWidget *parent, const QString &text)
{
    fitAndShow(parent, messages::Kind::Warning, text);
}

void Prompts::information(QWidget *parent, const QString &text)
{
    fitAndShow(parent, messages::Kind::Information, text);
}

bool Prompts::ask(QWidget *parent, const QString &text)
{
    return fitAndShow(parent, messages::Kind::Question, text);
}

bool Prompts::fitAndShow(QWidget *parent, messages::Kind kind, const QString &text)
{
    return showBox(parent, kind, messages::fittedText(text, m_boxTexts));
}

QString DesktopPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                     const QString &filters)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filters);
}

QString DesktopPrompts::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filters)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filters);
}

int DesktopPrompts::exec(QDialog *dialog)
{
    return dialog->exec();
}

bool DesktopPrompts::showBox(QWidget *parent, messages::Kind kind, const QString &fitted)
{
    return messages::buildBox(parent, kind, fitted, boxTexts())->exec() == QMessageBox::Yes;
}

int UnattendedPrompts::exec(QDialog *)
{
    return QDialog::Rejected;
}
