/*
 * Shows one configuration's load history as a list, newest at the top. Below it are buttons to
 * compare, restore and delete, and the list's context menu offers a PDF report. showConfiguration
 * sets the configuration name, and refresh rebuilds the list from history::listLoads. Each row
 * stores its load folder in Qt::UserRole and, in UserRole+1, whether its description could be
 * read. offerActions enables the actions from those roles for the current selection. Each action
 * reads the selected paths back in listLoads order, asks before it changes files, then refreshes
 * and reports the outcome through Prompts. The compare window and the save device come from the
 * Seams.
 */
#include "app/ui/load_history_panel.h"

#include "app/last_load.h"
#include "app/ui/compare_window.h"
#include "app/ui/report_saving.h"
#include "app/workspace.h"
#include "common/number_reading.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/window_look.h"
#include "compiler/configuration_diff.h"
#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "update/history_record.h"
#include "update/load_history.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

using lang::TextId;
namespace history = update::history;

namespace {

// Restore takes the longest word ("Wiederherstellen"); the three fit the open dialog's width.
constexpr int kLoadHistoryCompareWidth = 100;
constexpr int kLoadHistoryRestoreWidth = 136;
constexpr int kLoadHistoryDeleteWidth = 92;
// Keeps the list at least 40 px tall when the panel is squeezed.
constexpr int kLoadHistoryListMinimum = 40;

// What a load's line says after its date: the address and what was loaded, or why it is there.
QString loadHistoryItemText(const history::Entry &entry, const lang::TextTable &texts)
{
    // An entry whose description could not be read shows only its name and the read error.
    if (!entry.description)
        return entry.name + QStringLiteral("  ") +
               texts[TextId::HistoryUnreadable].arg(entry.description.error());
    const history::Description &d = *entry.description;
    QString line = last_load::loadMoment(d.utc) + QStringLiteral("  ");
    // A Kept entry names the load it was restored from instead of an address and an outcome.
    if (d.kind == history::Kind::Kept)
        return line + texts[TextId::HistoryKept].arg(d.restoredFrom);
    // A load's line reads "<moment>  <address>  <outcome>". A firmware-only mark and the note
    // follow when they apply, each after two spaces.
    line += d.deviceAddress + QStringLiteral("  ") +
            last_load::outcomeWord(history::outcomeOf(entry.result), texts);
    if (!history::loadsConfiguration(d.updateOption))
        line += QStringLiteral("  ") + texts[TextId::HistoryFirmwareOnly];
    if (!d.note.isEmpty())
        line += QStringLiteral("  ") + d.note;
    return line;
}

// Why an entry's files are not what was recorded with it; empty when they are, or when the entry is
// from before the records.
QString loadHistoryAlteration(const history::Entry &entry, const lang::TextTable &texts)
{
    // The second argument is true only when the description was read and says the files were
    // recorded.
    const history::Verification verification =
        history::verifyEntry(entry.path, entry.description && entry.description->filesRecorded);
    // An unreadable record still gives a non-empty text, so the entry gets the alteration mark and
    // its hint.
    if (verification.state == history::Verification::State::Unreadable)
        return texts[TextId::HistoryRecordUnreadable].arg(verification.reason);
    if (!verification.altered())
        return QString();
    // The hint lists the changed files, then the added ones, then the removed ones, joined by ",
    // ".
    QStringList files;
    for (const QString &file : verification.changed)
        files << texts[TextId::HistoryFileChanged].arg(file);
    for (const QString &file : verification.added)
        files << texts[TextId::HistoryFileAdded].arg(file);
    for (const QString &file : verification.removed)
        files << texts[TextId::HistoryFileRemoved].arg(file);
    return texts[TextId::HistoryAlteredHint].arg(files.join(QStringLiteral(", ")));
}

// Marks an entry whose files changed since it was recorded, with the reason as its hint.
void markLoadHistoryAlteration(QListWidgetItem *item, const history::Entry &entry,
                               const lang::TextTable &texts)
{
    const QString alteration = loadHistoryAlteration(entry, texts);
    if (alteration.isEmpty())
        return;
    // The mark goes at the end of the line. The tooltip that refresh set to the whole line is
    // replaced by the reason.
    item->setText(item->text() + QStringLiteral("  ") + texts[TextId::HistoryAlteredMark]);
    item->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    item->setToolTip(alteration);
}

} // namespace

LoadHistoryPanel::LoadHistoryPanel(const Workspace &workspace, const lang::TextTable &texts, Prompts &prompts,
                                   Seams seams, QWidget *parent)
    : QWidget(parent), m_workspace(workspace), m_texts(texts), m_prompts(prompts), m_seams(std::move(seams))
{
    setObjectName(QStringLiteral("P_Load_History"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    L_History = look::makeGreyLabel(this, QStringLiteral("L_History"));
    layout->addWidget(L_History);
    ListBox_Loads = new QListWidget(this);
    ListBox_Loads->setObjectName(QStringLiteral("ListBox_Loads"));
    // Extended selection lets the user pick two loads for Compare.
    ListBox_Loads->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox_Loads->setMinimumHeight(kLoadHistoryListMinimum);
    connect(ListBox_Loads, &QListWidget::itemSelectionChanged, this, &LoadHistoryPanel::offerActions);
    // A report of one load, from the list's context menu: the row of buttons is full.
    A_Load_Report = new QAction(this);
    A_Load_Report->setObjectName(QStringLiteral("A_Load_Report"));
    connect(A_Load_Report, &QAction::triggered, this, &LoadHistoryPanel::A_Load_ReportClick);
    ListBox_Loads->addAction(A_Load_Report);
    // With ActionsContextMenu, a right click on the list shows the widget's actions, here only the
    // report.
    ListBox_Loads->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(ListBox_Loads, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // Every button is the dialog button height, and the row's stretch keeps them at the left.
    const auto addButton = [this, row](const QString &name, const QString &picture, int width) {
        auto *button = new ImageButton(name, picture, this);
        button->setFixedSize(width, look::kDialogButtonHeight);
        row->addWidget(button);
        return button;
    };
    Btn_Load_Compare =
        addButton(QStringLiteral("Btn_Load_Compare"), QStringLiteral("compare"), kLoadHistoryCompareWidth);
    Btn_Load_Restore =
        addButton(QStringLiteral("Btn_Load_Restore"), QStringLiteral("open"), kLoadHistoryRestoreWidth);
    Btn_Load_Delete =
        addButton(QStringLiteral("Btn_Load_Delete"), QStringLiteral("delete_row"), kLoadHistoryDeleteWidth);
    row->addStretch();
    layout->addLayout(row);
    connect(Btn_Load_Compare, &QAbstractButton::clicked, this, &LoadHistoryPanel::Btn_Load_CompareClick);
    connect(Btn_Load_Restore, &QAbstractButton::clicked, this, &LoadHistoryPanel::Btn_Load_RestoreClick);
    connect(Btn_Load_Delete, &QAbstractButton::clicked, this, &LoadHistoryPanel::Btn_Load_DeleteClick);
    // With nothing listed and nothing selected, every button and the report action start disabled.
    offerActions();
}

void LoadHistoryPanel::Set_Lang()
{
    ListBox_Loads->setToolTip(m_texts[TextId::HistoryLoadsHint]);
    Btn_Load_Compare->setText(m_texts[TextId::HistoryCompare]);
    Btn_Load_Compare->setHint(m_texts[TextId::HistoryCompareHint]);
    Btn_Load_Restore->setText(m_texts[TextId::HistoryRestore]);
    Btn_Load_Restore->setHint(m_texts[TextId::HistoryRestoreHint]);
    Btn_Load_Delete->setText(m_texts[TextId::HistoryDelete]);
    Btn_Load_Delete->setHint(m_texts[TextId::HistoryDeleteHint]);
    A_Load_Report->setText(m_texts[TextId::HistoryReport]);
    A_Load_Report->setToolTip(m_texts[TextId::HistoryReportHint]);
    // The lines and the caption are built from the text table, so they are rebuilt in the new
    // language.
    refresh();
}

void LoadHistoryPanel::showConfiguration(const QString &name)
{
    m_name = name;
    refresh();
}

void LoadHistoryPanel::refresh()
{
    // An empty name gives no folder, an empty list, a size of 0 and a caption with 0 loads.
    const QString confDir = m_name.isEmpty() ? QString() : m_workspace.projectDirOf(m_name);
    const QList<history::Entry> loads =
        confDir.isEmpty() ? QList<history::Entry>() : history::listLoads(confDir);
    // Blocking signals stops clear and refill from emitting itemSelectionChanged; offerActions
    // runs once at the end instead.
    const QSignalBlocker blocker(ListBox_Loads);
    ListBox_Loads->clear();
    // Walking backwards puts the last entry listLoads returns in the top row.
    for (qsizetype i = loads.size() - 1; i >= 0; --i) {
        const history::Entry &load = loads.at(i);
        auto *item = new QListWidgetItem(loadHistoryItemText(load, m_texts), ListBox_Loads);
        item->setData(Qt::UserRole, load.path);
        // offerActions uses this flag to keep Compare and Restore away from entries that could not
        // be read.
        item->setData(Qt::UserRole + 1, load.description.ok());
        item->setToolTip(item->text());
        markLoadHistoryAlteration(item, load, m_texts);
    }
    const QLocale locale = lang::localeOfLanguage(m_workspace.Language_Name);
    const qint64 size = confDir.isEmpty() ? 0 : history::historySize(confDir);
    L_History->setText(m_texts[TextId::HistoryCaption].arg(loads.size()).arg(locale.formattedDataSize(size)));
    offerActions();
}

QStringList LoadHistoryPanel::selectedLoads() const
{
    QStringList paths;
    // The list shows the newest first.
    for (int row = ListBox_Loads->count() - 1; row >= 0; --row) {
        if (ListBox_Loads->item(row)->isSelected())
            paths << ListBox_Loads->item(row)->data(Qt::UserRole).toString();
    }
    return paths;
}

void LoadHistoryPanel::offerActions()
{
    int readable = 0;
    const QList<QListWidgetItem *> selected = ListBox_Loads->selectedItems();
    for (const QListWidgetItem *item : selected)
        readable += item->data(Qt::UserRole + 1).toBool() ? 1 : 0;
    const auto count = selected.size();
    // Compare needs 1 or 2 rows, all readable. Restore needs exactly one readable row. Delete and
    // the report need exactly one row, readable or not. So a single unreadable row enables only
    // Delete and the report.
    Btn_Load_Compare->setEnabled(readable == count && (count == 1 || count == 2));
    Btn_Load_Restore->setEnabled(readable == 1 && count == 1);
    Btn_Load_Delete->setEnabled(count == 1);
    A_Load_Report->setEnabled(count == 1);
}

QString LoadHistoryPanel::momentOf(const QString &loadDir) const
{
    // Lists the loads again to find the matching path. A load that is not found, or whose
    // description is unreadable, is shown by its folder name.
    for (const history::Entry &entry : history::listLoads(m_workspace.projectDirOf(m_name))) {
        if (entry.path == loadDir && entry.description)
            return last_load::loadMoment(entry.description->utc);
    }
    return QFileInfo(loadDir).fileName();
}

void LoadHistoryPanel::Btn_Load_CompareClick()
{
    const QStringList loads = selectedLoads();
    // The selection is checked again here rather than trusting the button's enabled state.
    if (loads.isEmpty() || loads.size() > 2)
        return;
    const QString confDir = m_workspace.projectDirOf(m_name);
    // One load is compared with the configuration's current files. Two loads are compared in
    // listLoads order, the first against the second.
    const bool withCurrent = loads.size() == 1;
    const QString to = withCurrent ? confDir : loads.at(1);
    // Both folders are read with the current decimal separator from number_reading.
    const common::Expected<compiler::diff::Comparison> comparison =
        compiler::diff::compareFolders(loads.at(0), to, number_reading::Get_Decimal_Sep());
    if (!comparison) {
        m_prompts.error(this, m_texts[TextId::CompareFailed] + comparison.error());
        return;
    }
    TFCompare &window = m_seams.compareWindow();
    window.Set_Comparison(momentOf(loads.at(0)),
                          withCurrent ? m_name + QStringLiteral(", ") + m_texts[TextId::HistoryCurrentFiles]
                                      : momentOf(loads.at(1)),
                          *comparison,
                          withCurrent ? TextId::HistoryCompareWithCurrent : TextId::HistoryCompareLoads);
    window.showModal();
}

void LoadHistoryPanel::Btn_Load_RestoreClick()
{
    const QStringList loads = selectedLoads();
    if (loads.size() != 1)
        return;
    const QString moment = momentOf(loads.first());
    // The question gets the load's moment and the configuration name as its two arguments.
    if (!m_prompts.ask(this, m_texts[TextId::HistoryRestoreQuestion].arg(moment, m_name)))
        return;
    const std::variant<QString, history::WriteFailure> restored =
        history::restoreLoad(m_workspace.projectDirOf(m_name), loads.first(), QDateTime::currentDateTimeUtc(),
                             m_seams.saveDevice());
    // The list is refreshed before either message, so it shows whatever the restore left behind,
    // whether it worked or not.
    refresh();
    if (const auto *failure = std::get_if<history::WriteFailure>(&restored)) {
        m_prompts.error(this, m_texts[TextId::HistoryNotRestored] + QDir::toNativeSeparators(failure->file) +
                                  u'\n' + failure->reason);
        return;
    }
    // On success the variant holds a path, and only its file name is shown.
    m_prompts.information(this, m_texts[TextId::HistoryRestored].arg(
                                    moment, QFileInfo(std::get<QString>(restored)).fileName()));
}

void LoadHistoryPanel::A_Load_ReportClick()
{
    const QStringList loads = selectedLoads();
    if (loads.size() != 1)
        return;
    const QString &load = loads.first();
    // Beside the project's files, never inside the load, which keeps what was sent as it was.
    const QString suggested = m_workspace.projectDirOf(m_name) + u'/' + m_name + u'-' +
                              QFileInfo(load).fileName() + QStringLiteral(".pdf");
    saveReportAsked(
        this, m_prompts, m_texts, m_workspace,
        {load, last_load::loadReportName(load, m_texts, lang::localeOfLanguage(m_workspace.Language_Name)),
         suggested},
        m_seams.saveDevice());
}

void LoadHistoryPanel::Btn_Load_DeleteClick()
{
    const QStringList loads = selectedLoads();
    if (loads.size() != 1)
        return;
    // The load is deleted only after the user confirms with its moment and the configuration name.
    if (!m_prompts.ask(this, m_texts[TextId::HistoryDeleteQuestion].arg(momentOf(loads.first()), m_name)))
        return;
    const common::Expected<void> deleted =
        history::deleteLoad(m_workspace.projectDirOf(m_name), loads.first());
    // The list is refreshed before any error, so it matches what is on disk even when the delete
    // fails.
    refresh();
    if (!deleted)
        m_prompts.error(this, m_texts[TextId::HistoryNotDeleted] + QDir::toNativeSeparators(loads.first()) +
                                  u'\n' + deleted.error());
}
