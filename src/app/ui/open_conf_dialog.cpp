#include "app/ui/open_conf_dialog.h"

#include "app/configurations.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"
#include "lang/text_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

TFOpenConf::TFOpenConf(const Workspace &workspace, const lang::TextTable &texts, QWidget *parent)
    : QDialog(parent), m_workspace(workspace), m_texts(texts)
{
    setObjectName(QStringLiteral("FOpenConf"));
    look::applyWindowLook(this);
    resize(377, 351);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(look::makeTitlePanel(this, m_workspace.SW_Code).panel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 1, 16, 8);
    body->setSpacing(8);
    body->addWidget(look::makeGreyLabel(this, QStringLiteral("Label1")));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    body->addWidget(m_list);
    layout->addLayout(body, 1);

    QWidget *buttons = look::makeButtonPanel(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 6, 16, 6);
    row->setSpacing(8);
    row->addStretch();
    auto *ok = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), buttons);
    ok->setFixedSize(look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    auto *cancel = new ImageButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), buttons);
    cancel->setFixedSize(look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addWidget(buttons);

    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(m_texts[200]);
    findChild<QLabel *>(QStringLiteral("L_SW_Desc"))->setText(m_texts[201]);
    findChild<QLabel *>(QStringLiteral("L_SW_Desc"))->adjustSize();
    findChild<QLabel *>(QStringLiteral("Label1"))->setText(m_texts[202]);
    auto *ok = findChild<ImageButton *>(QStringLiteral("Btn_OK"));
    ok->setText(m_texts[203]);
    ok->setHint(m_texts[206]);
    auto *cancel = findChild<ImageButton *>(QStringLiteral("Btn_Cancel"));
    cancel->setText(m_texts[204]);
    cancel->setHint(m_texts[207]);
    m_list->setToolTip(m_texts[205]);
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!look::startsNewOpening(this, event))
        return;
    m_names = configurations::Load_Existing_Configuration(m_workspace.Projects_Dir);
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(m_names);
    if (m_names.isEmpty()) {
        // Nothing to choose: a name from an earlier showing may name a folder that is gone.
        m_nameConf.clear();
        return;
    }
    const int found =
        configurations::Search_Open_Conf(m_names, configurations::currentFolderName(m_workspace));
    const int row = found >= 0 ? found : 0;
    m_list->setCurrentRow(row);
    m_nameConf = m_names.at(row);
}

void TFOpenConf::ListBox1Click()
{
    if (QListWidgetItem *item = m_list->currentItem())
        m_nameConf = item->text();
}
