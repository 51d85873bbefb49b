#include "app/ui/new_project_dialog.h"

#include "app/configurations.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using lang::TextId;

namespace {

constexpr int kNewProjectWidth = 331;
constexpr int kNewProjectHeight = 162;
// The caption above the name field, both at the window's left margin.
constexpr int kNameLeft = 16;
constexpr int kNameCaptionTop = 70;
constexpr int kNameFieldTop = 94;
constexpr int kNameFieldWidth = 297;
constexpr int kNameFieldHeight = 21;
constexpr int kNewProjectOkLeft = 85;
constexpr int kNewProjectCancelLeft = 203;

} // namespace

TFNew_Project::TFNew_Project(Workspace &workspace, const lang::TextTable &texts, Prompts &prompts,
                             QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FNew_Project"), prompts, parent), m_workspace(workspace),
      m_texts(texts)
{
    setFixedSize(kNewProjectWidth, kNewProjectHeight);
    addTitlePanel(m_workspace.SW_Code);

    Label1 = look::makeGreyLabel(this, QStringLiteral("Label1"));
    Label1->move(kNameLeft, kNameCaptionTop);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(kNameLeft, kNameFieldTop, kNameFieldWidth, kNameFieldHeight);

    addButtonPanel();
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), kNewProjectOkLeft);
    connect(Btn_OK, &QAbstractButton::clicked, this, &TFNew_Project::Btn_OKClick);
    // Enter in the name field confirms, as anywhere in the dialog.
    setDefaultButton(Btn_OK);
    Btn_Cancel =
        addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), kNewProjectCancelLeft);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFNew_Project::Set_Lang()
{
    setTitleTexts(m_texts[TextId::NewProjectTitle], m_texts[TextId::NewProjectDescription]);
    Label1->setText(m_texts[TextId::NewProjectNameCaption]);
    Label1->adjustSize();
    Btn_OK->setText(m_texts[TextId::NewProjectOk]);
    Btn_OK->setHint(m_texts[TextId::NewProjectOkHint]);
    Btn_Cancel->setText(m_texts[TextId::NewProjectCancel]);
    Btn_Cancel->setHint(m_texts[TextId::NewProjectCancelHint]);
    E_New_Proj->setToolTip(m_texts[TextId::NewProjectNameHint]);
}

bool TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
    return true;
}

void TFNew_Project::Btn_OKClick()
{
    QString reason;
    switch (configurations::createNew(m_workspace, E_New_Proj->text(), &reason)) {
    case configurations::CreateResult::Created:
        accept();
        return;
    case configurations::CreateResult::EmptyName:
        prompts().error(this, m_texts[TextId::NewProjectNameEmpty]);
        return;
    case configurations::CreateResult::Exists:
        prompts().error(this, m_texts[TextId::NewProjectExists]);
        return;
    case configurations::CreateResult::NotCreatable:
        prompts().error(this, m_texts[TextId::NewProjectNotCreatable]);
        return;
    case configurations::CreateResult::FolderFailed:
        prompts().error(this, m_texts[TextId::ConfigurationFolderFailed] +
                                  QDir::toNativeSeparators(m_workspace.Projects_Dir) + u'\n' + reason);
        return;
    }
}
