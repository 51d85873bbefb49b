#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"
#include "lang/text_id_fwd.h"
#include "tables/row_clipboard.h"
#include "tables/table_layout.h"
#include "tables/table_options.h"

#include <array>

class EditGrid;
class ImageButton;
struct ProjectPaths;

namespace lang {
class TextTable;
}

// What sets one table editor apart from the other.
struct TableEditorSetup
{
    QString objectName;
    QString gridName;
    QSize clientSize;
    // The title and description, and the captions and hints of OK, Cancel and the four row buttons.
    struct Texts
    {
        lang::TextId title;
        lang::TextId description;
        std::array<lang::TextId, 6> buttons;
        std::array<lang::TextId, 6> buttonHints;
    };
    Texts texts{};
    lang::TextId deleteQuestion{}; // followed by the row number
    int dataRowHeight = 22;
    bool rowsResizable = false;
    bool onlyCopyPasteHintsShown = false;
    // OK asks before it drops rows that hold data below the first row with a blank key.
    bool askBeforeDroppingRows = false;
    QString ProjectPaths::*file = nullptr; // the list file of the open configuration
};

// A modal editor of one list file in an editing grid, with OK, Cancel and the four row buttons. Every
// showing resets the grid, reloads the file and starts the grid's undo steps afresh; OK validates, writes
// the whole file and closes. Delete, Insert and Paste Row are steps the user can undo, as every edit of
// the cells is.
class TableEditor : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    // The editor reads the open configuration's file and the user's options at every opening; the
    // copied row is shared by both editors for the whole run.
    TableEditor(const ProjectPaths &project, const tables::TableOptions &options,
                tables::RowClipboard &clipboard, const lang::TextTable &texts,
                const tables::TableLayout &layout, const TableEditorSetup &setup, Prompts &prompts,
                QWidget *parent);

    void Set_Lang() override;

    // Resets the grid and loads the file. False when the file cannot be read: the user has been told.
    bool FormShow() override;
    void Btn_OKClick();
    // Closes without saving; asks first when the grid differs from what the file gave (an edit undone, or
    // a cell typed back to what it held, is no difference).
    void Btn_CancelClick();
    // Esc outside a cell and the title-bar close box act as Cancel.
    void reject() override;
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    EditGrid *grid() const { return m_grid; }
    bool Do_Copy() const { return m_doCopy; }
    const QStringList &Hint_List() const { return m_hintList; }

protected:
    // The window's own rules, run by OK before saving; reports the first failure and returns false.
    virtual bool Controllo_dati() { return true; }
    // Run by OK after the rules passed: false when the user, told of something doubtful, keeps the list
    // open instead of saving it.
    virtual bool confirmSaving() { return true; }
    // A button of the window's own to the right of the shared ones, in the same look.
    ImageButton *addExtraButton(const QString &name, const QString &picture);

    const lang::TextTable &texts() const { return m_texts; }
    QString filePath() const;
    // Shows model in the grid as one step the user can undo. Rows no longer stand where the file had them:
    // the marks of rows the device does not get are dropped until the step is undone.
    void showChangedRows(const tables::GridModel &model);
    // The undo and redo keys anywhere in the window outside the grid (the grid takes its own).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildButtons();
    // True when OK may save: no rows with data are left below the list's end, or the user drops them.
    bool confirmListEnd();
    // Marks the Enable cells of the rows the editor shows enabled that the device does not get until OK
    // saves them (their Enable in the file is missing or not exactly "Y").
    void markRowsNotCompiled();

    const ProjectPaths &m_project;
    const tables::TableOptions &m_options;
    tables::RowClipboard &m_clipboard;
    const lang::TextTable &m_texts;
    const tables::TableLayout &m_layout;
    TableEditorSetup m_setup;
    EditGrid *m_grid = nullptr;
    QList<ImageButton *> m_buttons;
    int m_nextButtonLeft = 0;
    QStringList m_hintList;
    tables::GridModel m_loaded; // the grid as the file gave it at this showing
    QList<int> m_rowsNotCompiled;
    bool m_doCopy = false;
};
