#include "app/ui/new_project_dialog.h"

#include "app/configurations.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/message_box.h"
#include "common/ui/window_look.h"
#include "lang/text_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

TFNew_Project::TFNew_Project(Workspace &workspace, const lang::TextTable &texts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_texts(texts)
{
    setObjectName(QStringLiteral("FNew_Project"));
    look::applyWindowLook(this);
    setFixedSize(331, 162);

    const look::TitlePanel title = look::makeTitlePanel(this, m_workspace.SW_Code);
    title.panel->setGeometry(0, 0, width(), look::kTitlePanelHeight);

    QLabel *caption = look::makeGreyLabel(this, QStringLiteral("Label1"));
    caption->move(16, 70);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("E_New_Proj"));
    m_name->setGeometry(16, 94, 297, 21);
    connect(m_name, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);

    QWidget *buttons = look::makeButtonPanel(this);
    buttons->setGeometry(0, height() - look::kButtonPanelHeight, width(), look::kButtonPanelHeight);
    auto *ok = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), buttons);
    ok->setGeometry(85, 6, look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(ok, &QAbstractButton::clicked, this, &TFNew_Project::Btn_OKClick);
    auto *cancel = new ImageButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), buttons);
    cancel->setGeometry(203, 6, look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(m_texts[100]);
    auto *desc = findChild<QLabel *>(QStringLiteral("L_SW_Desc"));
    desc->setText(m_texts[101]);
    desc->adjustSize();
    auto *caption = findChild<QLabel *>(QStringLiteral("Label1"));
    caption->setText(m_texts[102]);
    caption->adjustSize();
    auto *ok = findChild<ImageButton *>(QStringLiteral("Btn_OK"));
    ok->setText(m_texts[103]);
    ok->setHint(m_texts[109]);
    auto *cancel = findChild<ImageButton *>(QStringLiteral("Btn_Cancel"));
    cancel->setText(m_texts[104]);
    cancel->setHint(m_texts[110]);
    m_name->setToolTip(m_texts[108]);
}

void TFNew_Project::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!look::startsNewOpening(this, event))
        return;
    m_name->clear();
    m_name->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    QString reason;
    switch (configurations::createNew(m_workspace, m_name->text(), &reason)) {
    case configurations::CreateResult::Created:
        accept();
        return;
    case configurations::CreateResult::EmptyName:
        messages::error(this, m_texts[107]);
        return;
    case configurations::CreateResult::Exists:
        messages::error(this, m_texts[106]);
        return;
    case configurations::CreateResult::NotCreatable:
        messages::error(this, m_texts[105]);
        return;
    case configurations::CreateResult::FolderFailed:
        messages::error(this, m_texts[1043] + m_workspace.Projects_Dir + u'\n' + reason);
        return;
    }
}
