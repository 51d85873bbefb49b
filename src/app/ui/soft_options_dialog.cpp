#include "app/ui/soft_options_dialog.h"

#include "app/maker_site.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/window_look.h"
#include "lang/language_loader.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

using lang::TextId;

namespace {

constexpr int kOptionsWidth = 509;
constexpr int kOptionsHeight = 373;
constexpr int kFlagSize = 48;

} // namespace

TFSoftOptions::TFSoftOptions(Workspace &workspace, lang::TextTable &texts, Prompts &prompts, QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FSoftOptions"), prompts, parent), m_workspace(workspace),
      m_texts(texts), m_openUrl(desktopBrowser())
{
    setFixedSize(kOptionsWidth, kOptionsHeight);
    addTitlePanel(m_workspace.SW_Code);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(6, look::kTitlePanelHeight + 4, width() - 12,
                            height() - look::kTitlePanelHeight - look::kButtonPanelHeight - 8);
    for (QWidget *page : {buildLanguagePage(), buildConnectionPage(), buildSettingsPage()}) {
        // The pages keep the window's own background, which the flag pictures are drawn on.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, look::background());
        page->setPalette(palette);
        PC_Options->addTab(page, QString());
    }
    buildButtons();
}

QWidget *TFSoftOptions::buildLanguagePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = look::makeGreyLabel(page, QStringLiteral("L_Sel_Lang"), true);
    L_Sel_Lang->move(12, 10);

    for (int k = 0; k < LanguagePages::kSlots; ++k) {
        const int left = k < 3 ? 24 : 262;
        const int top = 32 + (k % 3) * (kFlagSize + 6);
        auto *flag = new QLabel(page);
        flag->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        flag->setGeometry(left, top, kFlagSize, kFlagSize);
        QLabel *name = look::makeGreyLabel(page, QStringLiteral("L_L%1").arg(k + 1), true);
        name->move(left + kFlagSize + 10, top + 16);
        for (QLabel *clickable : {flag, name}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
        }
        m_flags[k] = flag;
        m_names[k] = name;
    }

    const int bottom = 32 + 3 * (kFlagSize + 6) + 2;
    L_Page_Lang = look::makeGreyLabel(page, QStringLiteral("L_Page_Lang"));
    L_Page_Lang->move(210, bottom + 6);
    Btn_Prev = new ImageButton(QStringLiteral("Btn_Prev"), QString(), page);
    Btn_Prev->setGeometry(12, bottom, 90, 26);
    Btn_Next = new ImageButton(QStringLiteral("Btn_Next"), QString(), page);
    Btn_Next->setGeometry(kOptionsWidth - 12 - 14 - 90, bottom, 90, 26);
    for (ImageButton *button : {Btn_Prev, Btn_Next})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_NextClick(button); });
    return page;
}

QCheckBox *TFSoftOptions::addCheckBox(QWidget *page, const QString &name, int left, int top)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(name);
    box->setGeometry(left, top, kOptionsWidth - left - 30, 20);
    connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    return box;
}

QWidget *TFSoftOptions::buildConnectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = addCheckBox(page, QStringLiteral("CB_En_Con"), 16, 16);
    CB_Update = addCheckBox(page, QStringLiteral("CB_Update"), 40, 42);

    Btn_Check_Update = new ImageButton(QStringLiteral("Btn_Check_Update"), QStringLiteral("update"), page);
    Btn_Check_Update->setGeometry(16, 84, 320, 30);
    connect(Btn_Check_Update, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

    LL_Check_Update = new QLabel(page);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setGeometry(16, 126, kOptionsWidth - 50, 20);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
    return page;
}

QWidget *TFSoftOptions::buildSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = addCheckBox(page, QStringLiteral("CB_Soft_Set_Jump_Table"), 16, 16);
    CB_DoubleClick_Auto_Size = addCheckBox(page, QStringLiteral("CB_DoubleClick_Auto_Size"), 16, 42);
    return page;
}

void TFSoftOptions::buildButtons()
{
    addButtonPanel();
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), 140);
    connect(Btn_OK, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    setDefaultButton(Btn_OK);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), 258);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFSoftOptions::Set_Lang()
{
    setTitleTexts(m_texts[TextId::OptionsTitle], m_texts[TextId::OptionsDescription]);
    PC_Options->setTabText(0, m_texts[TextId::OptionsLanguagePage]);
    PC_Options->setTabText(1, m_texts[TextId::OptionsConnectionPage]);
    PC_Options->setTabText(2, m_texts[TextId::OptionsSettingsPage]);
    look::setTextKeepingSize(L_Sel_Lang, m_texts[TextId::SelectedLanguage]);
    look::setTextKeepingSize(L_Page_Lang, m_texts[TextId::LanguagePage] + QLatin1Char('1') +
                                              m_texts[TextId::LanguagePageOf] + QLatin1Char('1'));
    Btn_Prev->setText(m_texts[TextId::PreviousLanguages]);
    Btn_Next->setText(m_texts[TextId::NextLanguages]);
    CB_En_Con->setText(m_texts[TextId::EnableInternet]);
    CB_Update->setText(m_texts[TextId::CheckUpdateAtStart]);
    Btn_Check_Update->setText(m_texts[TextId::CheckUpdateNow]);
    Btn_OK->setText(m_texts[TextId::OptionsOk]);
    Btn_Cancel->setText(m_texts[TextId::OptionsCancel]);
    CB_Soft_Set_Jump_Table->setText(m_texts[TextId::JumpFieldInTables]);
    CB_DoubleClick_Auto_Size->setText(m_texts[TextId::AutoSizeColumnsByDoubleClick]);
}

bool TFSoftOptions::FormShow()
{
    m_languageInUse = m_workspace.Language_Name;
    Create_Lang_List();
    // An answer of a check started before this showing no longer belongs here.
    ++m_checkSerial;
    setCheckRunning(false);
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentIndex(0);
    CB_En_Con->setChecked(m_workspace.enable_internet);
    CB_Update->setChecked(m_workspace.enable_update);
    CB_Soft_Set_Jump_Table->setChecked(m_workspace.enable_jump_field_tables);
    CB_DoubleClick_Auto_Size->setChecked(m_workspace.Double_Click_Auto_Size);
    return true;
}

void TFSoftOptions::Create_Lang_List()
{
    m_pages.setFiles(LanguagePages::Create_Lang_List(m_workspace.Language_Dir));
    Update_Lang_Page(m_pages.page());
}

void TFSoftOptions::showPageLines()
{
    look::setTextKeepingSize(L_Sel_Lang, m_texts[TextId::SelectedLanguage] + m_languageInUse);
    look::setTextKeepingSize(L_Page_Lang, m_texts[TextId::LanguagePage] + QString::number(m_pages.page()) +
                                              m_texts[TextId::LanguagePageOf] +
                                              QString::number(m_pages.pageCount()));
}

void TFSoftOptions::Update_Lang_Page(int page)
{
    m_pages.showPage(page);
    showPageLines();
    Btn_Prev->setVisible(m_pages.previousShown());
    Btn_Next->setVisible(m_pages.nextShown());

    for (int k = 0; k < LanguagePages::kSlots; ++k) {
        const QString language = m_pages.languageAt(k);
        const bool used = k < m_pages.slotsUsed();
        look::setTextKeepingSize(m_names[k], language);
        m_names[k]->setVisible(used);
        QPixmap flag;
        if (used) {
            const QString path = LanguagePages::flagPath(m_workspace.Language_Dir, language);
            if (!path.isEmpty() && flag.load(path) && flag.size() != QSize(kFlagSize, kFlagSize))
                flag = flag.scaled(kFlagSize, kFlagSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        m_flags[k]->setPixmap(flag);
        m_flags[k]->setVisible(!flag.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(QAbstractButton *sender)
{
    if (sender == Btn_Next)
        m_pages.next();
    else
        m_pages.previous();
    Update_Lang_Page(m_pages.page());
}

void TFSoftOptions::LangClick(int k)
{
    const QString language = m_pages.languageAt(k - 1);
    if (language.isEmpty())
        return;
    if (!prompts().ask(this, m_texts[TextId::ChangeLanguageFrom] + m_languageInUse +
                                 m_texts[TextId::ChangeLanguageTo] + language +
                                 m_texts[TextId::ChangeLanguageEnd]))
        return;

    // The Workspace keeps its language until "OK"; only the text table changes now.
    const QString remembered = m_workspace.Language_Name;
    m_workspace.Language_Name = language;
    const QString unreadable = startup::loadLanguage(m_workspace, m_texts);
    // A file that vanished since the list was made falls back to English, and so does the choice.
    m_languageInUse = m_workspace.Language_Name;
    m_workspace.Language_Name = remembered;

    if (m_changeLanguage)
        m_changeLanguage();
    else
        Set_Lang();
    showPageLines();
    if (!unreadable.isEmpty())
        prompts().warning(this, m_texts[TextId::LanguageFileNotReadable] + unreadable);
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() && !m_checkRunning);
}

void TFSoftOptions::setCheckRunning(bool running)
{
    m_checkRunning = running;
    if (running)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    Update_CheckBox();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    if (m_checkRunning)
        return;
    LL_Check_Update->hide();
    setCheckRunning(true);
    const int serial = ++m_checkSerial;
    QPointer<TFSoftOptions> self(this);
    auto answer = [self, serial](bool newer) {
        if (self && self->m_checkSerial == serial)
            self->showCheckAnswer(newer);
    };
    if (m_versionCheck)
        m_versionCheck(answer);
    else
        answer(false);
}

void TFSoftOptions::showCheckAnswer(bool newer)
{
    setCheckRunning(false);
    if (newer) {
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(maker_site::downloadPage().toString(QUrl::FullyEncoded).toHtmlEscaped(),
                     m_texts[TextId::OptionsNewVersionLink].toHtmlEscaped()));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(m_texts[TextId::NoUpdateAvailable]);
    }
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString &target)
{
    m_openUrl(QUrl(target));
}

void TFSoftOptions::Btn_OKClick()
{
    m_workspace.Language_Name = m_languageInUse;
    m_workspace.enable_internet = CB_En_Con->isChecked();
    m_workspace.enable_update = CB_Update->isChecked();
    m_workspace.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    m_workspace.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    // The main window saves the settings and sets its update timer once the dialog has closed.
    accept();
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < LanguagePages::kSlots; ++k) {
            if (watched == m_flags[k] || watched == m_names[k]) {
                LangClick(k + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
