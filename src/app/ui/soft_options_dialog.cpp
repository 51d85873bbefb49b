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

// The tabs fill the window between the title and the button panels, inset at the sides and apart from
// both panels. A page is about kTabsFrame narrower than the window: the insets and the tabs' frame.
constexpr int kTabsInset = 6;
constexpr int kTabsGap = 4;
constexpr int kTabsFrame = 14;

// The language page: the language in use, then two columns of three flags, each with its name beside
// it, then the paging buttons with the page line between them.
constexpr int kPageMargin = 12;
constexpr int kLanguageInUseTop = 10;
constexpr int kFlagSize = 48;
constexpr int kFlagsPerColumn = 3;
constexpr int kFlagsTop = 32;
constexpr int kFlagGap = 6;
constexpr int kFlagPitch = kFlagSize + kFlagGap;
constexpr int kLeftFlagsLeft = 24;
constexpr int kRightFlagsLeft = 262;
constexpr int kFlagNameGap = 10;
constexpr int kFlagNameDrop = 16;
constexpr int kPagingDrop = 2;
constexpr int kPagingTop = kFlagsTop + kFlagsPerColumn * kFlagPitch + kPagingDrop;
constexpr int kPageLineLeft = 210;
constexpr int kPageLineDrop = 6;
constexpr int kPagingButtonWidth = 90;
constexpr int kPagingButtonHeight = 26;

// The check boxes and the update check of the other two pages, in rows from their left edge.
constexpr int kOptionLeft = 16;
constexpr int kDependentOptionLeft = 40;
constexpr int kFirstOptionTop = 16;
constexpr int kSecondOptionTop = 42;
constexpr int kOptionHeight = 20;
constexpr int kOptionRightGap = 30;
constexpr int kCheckNowTop = 84;
constexpr int kCheckNowWidth = 320;
constexpr int kCheckNowHeight = 30;
constexpr int kCheckAnswerTop = 126;
constexpr int kCheckAnswerRightGap = 50;

constexpr int kOptionsOkLeft = 140;
constexpr int kOptionsCancelLeft = 258;

} // namespace

TFSoftOptions::TFSoftOptions(Workspace &workspace, lang::TextTable &texts, Prompts &prompts, QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FSoftOptions"), prompts, parent), m_workspace(workspace),
      m_texts(texts), m_openUrl(desktopBrowser())
{
    setFixedSize(kOptionsWidth, kOptionsHeight);
    addTitlePanel(m_workspace.SW_Code);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(kTabsInset, look::kTitlePanelHeight + kTabsGap, width() - 2 * kTabsInset,
                            height() - look::kTitlePanelHeight - look::kButtonPanelHeight - 2 * kTabsGap);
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
    L_Sel_Lang->move(kPageMargin, kLanguageInUseTop);

    for (int k = 0; k < LanguagePages::kSlots; ++k) {
        const int left = k < kFlagsPerColumn ? kLeftFlagsLeft : kRightFlagsLeft;
        const int top = kFlagsTop + (k % kFlagsPerColumn) * kFlagPitch;
        auto *flag = new QLabel(page);
        flag->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        flag->setGeometry(left, top, kFlagSize, kFlagSize);
        QLabel *name = look::makeGreyLabel(page, QStringLiteral("L_L%1").arg(k + 1), true);
        name->move(left + kFlagSize + kFlagNameGap, top + kFlagNameDrop);
        for (QLabel *clickable : {flag, name}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
        }
        m_flags[k] = flag;
        m_names[k] = name;
    }

    L_Page_Lang = look::makeGreyLabel(page, QStringLiteral("L_Page_Lang"));
    L_Page_Lang->move(kPageLineLeft, kPagingTop + kPageLineDrop);
    Btn_Prev = new ImageButton(QStringLiteral("Btn_Prev"), QString(), page);
    Btn_Prev->setGeometry(kPageMargin, kPagingTop, kPagingButtonWidth, kPagingButtonHeight);
    Btn_Next = new ImageButton(QStringLiteral("Btn_Next"), QString(), page);
    Btn_Next->setGeometry(kOptionsWidth - kPageMargin - kTabsFrame - kPagingButtonWidth, kPagingTop,
                          kPagingButtonWidth, kPagingButtonHeight);
    for (ImageButton *button : {Btn_Prev, Btn_Next})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_NextClick(button); });
    return page;
}

QCheckBox *TFSoftOptions::addCheckBox(QWidget *page, const QString &name, int left, int top)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(name);
    box->setGeometry(left, top, kOptionsWidth - left - kOptionRightGap, kOptionHeight);
    connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    return box;
}

QWidget *TFSoftOptions::buildConnectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = addCheckBox(page, QStringLiteral("CB_En_Con"), kOptionLeft, kFirstOptionTop);
    // Checking at start needs the connection, so its box stands under the connection's.
    CB_Update = addCheckBox(page, QStringLiteral("CB_Update"), kDependentOptionLeft, kSecondOptionTop);

    Btn_Check_Update = new ImageButton(QStringLiteral("Btn_Check_Update"), QStringLiteral("update"), page);
    Btn_Check_Update->setGeometry(kOptionLeft, kCheckNowTop, kCheckNowWidth, kCheckNowHeight);
    connect(Btn_Check_Update, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

    LL_Check_Update = new QLabel(page);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setGeometry(kOptionLeft, kCheckAnswerTop, kOptionsWidth - kCheckAnswerRightGap,
                                 kOptionHeight);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
    return page;
}

QWidget *TFSoftOptions::buildSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table =
        addCheckBox(page, QStringLiteral("CB_Soft_Set_Jump_Table"), kOptionLeft, kFirstOptionTop);
    CB_DoubleClick_Auto_Size =
        addCheckBox(page, QStringLiteral("CB_DoubleClick_Auto_Size"), kOptionLeft, kSecondOptionTop);
    return page;
}

void TFSoftOptions::buildButtons()
{
    addButtonPanel();
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), kOptionsOkLeft);
    connect(Btn_OK, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    setDefaultButton(Btn_OK);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), kOptionsCancelLeft);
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
