#include "app/ui/open_conf_dialog.h"

#include "app/configurations.h"
#include "app/ui/compare_window.h"
#include "app/ui/load_history_panel.h"
#include "app/workspace.h"
#include "common/number_reading.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "compiler/configuration_diff.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using lang::TextId;

namespace {

constexpr int kCaptionTop = 70;
constexpr int kListTop = 94;
constexpr int kCaptionGap = 8;
// The list of loads under the configurations, with its caption and buttons.
constexpr int kHistoryHeight = 156;

} // namespace

TFOpenConf::TFOpenConf(const Workspace &workspace, const lang::TextTable &texts, Prompts &prompts,
                       QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FOpenConf"), prompts, parent, Qt::WindowFlags()),
      m_workspace(workspace), m_texts(texts)
{
    resize(377, 351 + kHistoryHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(addTitlePanel(m_workspace.SW_Code));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, kCaptionTop - look::kTitlePanelHeight, 16, 8);
    body->setSpacing(kCaptionGap);
    Label1 = look::makeGreyLabel(this, QStringLiteral("Label1"));
    // The caption stands at 70 and the list at 94, whatever the height of the font.
    Label1->setFixedHeight(kListTop - kCaptionTop - kCaptionGap);
    body->addWidget(Label1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    m_compareAction = new QAction(this);
    m_compareAction->setObjectName(QStringLiteral("A_Compare"));
    connect(m_compareAction, &QAction::triggered, this, &TFOpenConf::Btn_CompareClick);
    ListBox1->addAction(m_compareAction);
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    body->addWidget(ListBox1);
    m_history = new LoadHistoryPanel(
        m_workspace, m_texts, prompts,
        {[this]() -> TFCompare & { return compareWindow(); }, [this] { return saveDevice(); }}, this);
    body->addWidget(m_history, 1);
    layout->addLayout(body, 1);

    QWidget *buttons = addButtonPanel();
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), 0);
    connect(Btn_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    setDefaultButton(Btn_OK);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), 0);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Narrower than OK and Cancel, so that the three keep the window at its width.
    Btn_Compare = addPanelButton(QStringLiteral("Btn_Compare"), QStringLiteral("compare"), 0, 104);
    connect(Btn_Compare, &QAbstractButton::clicked, this, &TFOpenConf::Btn_CompareClick);
    // OK and Cancel keep to the right edge when the window is resized.
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    row->addWidget(Btn_Compare);
    row->addStretch();
    row->addWidget(Btn_OK);
    row->addWidget(Btn_Cancel);
    layout->addWidget(buttons);
}

void TFOpenConf::Set_Lang()
{
    setTitleTexts(m_texts[TextId::OpenConfTitle], m_texts[TextId::OpenConfDescription]);
    Label1->setText(m_texts[TextId::OpenConfListCaption]);
    Btn_OK->setText(m_texts[TextId::OpenConfOk]);
    Btn_OK->setHint(m_texts[TextId::OpenConfOkHint]);
    Btn_Cancel->setText(m_texts[TextId::OpenConfCancel]);
    Btn_Cancel->setHint(m_texts[TextId::OpenConfCancelHint]);
    ListBox1->setToolTip(m_texts[TextId::OpenConfListHint]);
    Btn_Compare->setText(m_texts[TextId::CompareButton]);
    m_compareAction->setText(m_texts[TextId::CompareWithOpen]);
    offerComparison();
    m_history->Set_Lang();
    if (m_compare)
        m_compare->Set_Lang();
}

bool TFOpenConf::FormShow()
{
    m_names = configurations::Load_Existing_Configuration(m_workspace.Projects_Dir);
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(m_names);
    if (m_names.isEmpty()) {
        // Nothing to choose: a name from an earlier showing may name a folder that is gone.
        m_nameConf.clear();
        offerComparison();
        m_history->showConfiguration(QString());
        return true;
    }
    const int found =
        configurations::Search_Open_Conf(m_names, configurations::currentFolderName(m_workspace));
    const int row = found >= 0 ? found : 0;
    ListBox1->setCurrentRow(row);
    m_nameConf = m_names.at(row);
    offerComparison();
    m_history->showConfiguration(m_nameConf);
    return true;
}

void TFOpenConf::ListBox1Click()
{
    if (QListWidgetItem *item = ListBox1->currentItem())
        m_nameConf = item->text();
    offerComparison();
    m_history->showConfiguration(m_nameConf);
}

bool TFOpenConf::selectedIsOpen() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item && configurations::isOpen(m_workspace, item->text());
}

void TFOpenConf::offerComparison()
{
    const bool isOpen = selectedIsOpen();
    Btn_Compare->setEnabled(!isOpen);
    m_compareAction->setEnabled(!isOpen);
    // A disabled button still shows its hint, which says why.
    Btn_Compare->setHint(m_texts[isOpen ? TextId::CompareSameConfiguration : TextId::CompareWithOpen]);
}

void TFOpenConf::Btn_CompareClick()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || selectedIsOpen())
        return;
    if (m_workspace.Conf_Dir.isEmpty()) {
        prompts().error(this, m_texts[TextId::CompareNothingOpen]);
        return;
    }
    const common::Expected<compiler::diff::Comparison> comparison = compiler::diff::compareFolders(
        m_workspace.projectDirOf(item->text()), m_workspace.Conf_Dir, number_reading::Get_Decimal_Sep());
    if (!comparison) {
        prompts().error(this, m_texts[TextId::CompareFailed] + comparison.error());
        return;
    }
    TFCompare &window = compareWindow();
    window.Set_Comparison(item->text(), m_workspace.Conf_Name, *comparison);
    window.showModal();
}

TFCompare &TFOpenConf::compareWindow()
{
    if (!m_compare) {
        m_compare = new TFCompare(m_workspace.SW_Code, m_texts, prompts(), this);
        m_compare->Set_Lang();
    }
    return *m_compare;
}
