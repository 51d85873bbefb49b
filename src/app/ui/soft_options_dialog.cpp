#include "app/ui/soft_options_dialog.h"

#include "app/maker_site.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "common/ui/message_box.h"
#include "common/ui/window_look.h"
#include "lang/language_loader.h"
#include "lang/text_table.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>

namespace {

constexpr int kClientWidth = 509;
constexpr int kClientHeight = 373;
constexpr int kFlagSize = 48;

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

TFSoftOptions::TFSoftOptions(Workspace &workspace, lang::TextTable &texts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_workspace(workspace), m_texts(texts),
      m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("FSoftOptions"));
    look::applyWindowLook(this);
    setFixedSize(kClientWidth, kClientHeight);

    const look::TitlePanel title = look::makeTitlePanel(this, m_workspace.SW_Code);
    title.panel->setGeometry(0, 0, width(), look::kTitlePanelHeight);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PC_Options"));
    m_tabs->setGeometry(6, look::kTitlePanelHeight + 4, width() - 12,
                        height() - look::kTitlePanelHeight - look::kButtonPanelHeight - 8);
    for (QWidget *page : {buildLanguagePage(), buildConnectionPage(), buildSettingsPage()}) {
        // The pages keep the window's own background, which the flag pictures are drawn on.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, look::background());
        page->setPalette(palette);
        m_tabs->addTab(page, QString());
    }
    buildButtons();

    Set_Lang();
}

QWidget *TFSoftOptions::buildLanguagePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Language"));
    look::makeGreyLabel(page, QStringLiteral("L_Sel_Lang"), true)->move(12, 10);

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
    look::makeGreyLabel(page, QStringLiteral("L_Page_Lang"))->move(210, bottom + 6);
    auto *previous = new ImageButton(QStringLiteral("Btn_Prev"), QString(), page);
    previous->setGeometry(12, bottom, 90, 26);
    auto *next = new ImageButton(QStringLiteral("Btn_Next"), QString(), page);
    next->setGeometry(kClientWidth - 12 - 14 - 90, bottom, 90, 26);
    for (ImageButton *button : {previous, next})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_NextClick(button); });
    return page;
}

QCheckBox *TFSoftOptions::addCheckBox(QWidget *page, const QString &name, int left, int top)
{
    auto *box = new QCheckBox(page);
    box->setObjectName(name);
    box->setGeometry(left, top, kClientWidth - left - 30, 20);
    connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    return box;
}

QWidget *TFSoftOptions::buildConnectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Con_Options"));
    m_internet = addCheckBox(page, QStringLiteral("CB_En_Con"), 16, 16);
    m_updateAtStart = addCheckBox(page, QStringLiteral("CB_Update"), 40, 42);

    auto *check = new ImageButton(QStringLiteral("Btn_Check_Update"), QStringLiteral("update"), page);
    check->setGeometry(16, 84, 320, 30);
    connect(check, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    m_checkButton = check;

    m_checkResult = new QLabel(page);
    m_checkResult->setObjectName(QStringLiteral("LL_Check_Update"));
    m_checkResult->setGeometry(16, 126, kClientWidth - 50, 20);
    m_checkResult->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_checkResult->hide();
    connect(m_checkResult, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
    return page;
}

QWidget *TFSoftOptions::buildSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Soft_Settings"));
    m_jumpField = addCheckBox(page, QStringLiteral("CB_Soft_Set_Jump_Table"), 16, 16);
    m_autoSize = addCheckBox(page, QStringLiteral("CB_DoubleClick_Auto_Size"), 16, 42);
    return page;
}

void TFSoftOptions::buildButtons()
{
    QWidget *buttons = look::makeButtonPanel(this);
    buttons->setGeometry(0, height() - look::kButtonPanelHeight, width(), look::kButtonPanelHeight);
    auto *ok = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), buttons);
    ok->setGeometry(140, 6, look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(ok, &QAbstractButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    auto *cancel = new ImageButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), buttons);
    cancel->setGeometry(258, 6, look::kDialogButtonWidth, look::kDialogButtonHeight);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(m_texts[300]);
    setLabelText(findChild<QLabel *>(QStringLiteral("L_SW_Desc")), m_texts[301]);
    m_tabs->setTabText(0, m_texts[302]);
    m_tabs->setTabText(1, m_texts[303]);
    m_tabs->setTabText(2, m_texts[319]);
    setLabelText(findChild<QLabel *>(QStringLiteral("L_Sel_Lang")), m_texts[304]);
    setLabelText(findChild<QLabel *>(QStringLiteral("L_Page_Lang")),
                 m_texts[305] + QLatin1Char('1') + m_texts[306] + QLatin1Char('1'));
    findChild<QAbstractButton *>(QStringLiteral("Btn_Prev"))->setText(m_texts[307]);
    findChild<QAbstractButton *>(QStringLiteral("Btn_Next"))->setText(m_texts[308]);
    m_internet->setText(m_texts[309]);
    m_updateAtStart->setText(m_texts[310]);
    m_checkButton->setText(m_texts[311]);
    findChild<QAbstractButton *>(QStringLiteral("Btn_OK"))->setText(m_texts[312]);
    findChild<QAbstractButton *>(QStringLiteral("Btn_Cancel"))->setText(m_texts[313]);
    m_jumpField->setText(m_texts[320]);
    m_autoSize->setText(m_texts[321]);
}

void TFSoftOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!look::startsNewOpening(this, event))
        return;
    FormShow();
}

void TFSoftOptions::FormShow()
{
    m_languageInUse = m_workspace.Language_Name;
    Create_Lang_List();
    // An answer of a check started before this showing no longer belongs here.
    ++m_checkSerial;
    setCheckRunning(false);
    Update_CheckBox();
    m_checkResult->hide();
    m_tabs->setCurrentIndex(0);
    m_internet->setChecked(m_workspace.enable_internet);
    m_updateAtStart->setChecked(m_workspace.enable_update);
    m_jumpField->setChecked(m_workspace.enable_jump_field_tables);
    m_autoSize->setChecked(m_workspace.Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List()
{
    m_pages.setFiles(LanguagePages::Create_Lang_List(m_workspace.Language_Dir));
    Update_Lang_Page(m_pages.page());
}

void TFSoftOptions::showPageLines()
{
    setLabelText(findChild<QLabel *>(QStringLiteral("L_Sel_Lang")), m_texts[304] + m_languageInUse);
    setLabelText(findChild<QLabel *>(QStringLiteral("L_Page_Lang")),
                 m_texts[305] + QString::number(m_pages.page()) + m_texts[306] +
                     QString::number(m_pages.pageCount()));
}

void TFSoftOptions::Update_Lang_Page(int page)
{
    m_pages.showPage(page);
    showPageLines();
    findChild<QAbstractButton *>(QStringLiteral("Btn_Prev"))->setVisible(m_pages.previousShown());
    findChild<QAbstractButton *>(QStringLiteral("Btn_Next"))->setVisible(m_pages.nextShown());

    for (int k = 0; k < LanguagePages::kSlots; ++k) {
        const QString language = m_pages.languageAt(k);
        const bool used = k < m_pages.slotsUsed();
        setLabelText(m_names[k], language);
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
    if (sender->objectName() == QLatin1String("Btn_Next"))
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
    if (!messages::ask(this, m_texts[316] + m_languageInUse + m_texts[317] + language + m_texts[318]))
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
        messages::warning(this, m_texts[31] + unreadable);
}

void TFSoftOptions::Update_CheckBox()
{
    m_updateAtStart->setEnabled(m_internet->isChecked());
    m_checkButton->setEnabled(m_updateAtStart->isEnabled() && m_updateAtStart->isChecked() &&
                              !m_checkRunning);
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
    m_checkResult->hide();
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
        m_checkResult->setTextFormat(Qt::RichText);
        m_checkResult->setText(
            QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(maker_site::downloadPage().toString(QUrl::FullyEncoded).toHtmlEscaped(),
                     m_texts[314].toHtmlEscaped()));
    } else {
        m_checkResult->setTextFormat(Qt::PlainText);
        m_checkResult->setText(m_texts[315]);
    }
    m_checkResult->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString &target)
{
    m_openUrl(QUrl(target));
}

void TFSoftOptions::Btn_OKClick()
{
    m_workspace.Language_Name = m_languageInUse;
    m_workspace.enable_internet = m_internet->isChecked();
    m_workspace.enable_update = m_updateAtStart->isChecked();
    m_workspace.enable_jump_field_tables = m_jumpField->isChecked();
    m_workspace.Double_Click_Auto_Size = m_autoSize->isChecked();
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
