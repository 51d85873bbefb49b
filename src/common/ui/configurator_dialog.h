#pragma once

#include "common/safe_save.h"
#include "common/ui/window_look.h"

#include <QDialog>
#include <optional>

class ButtonPanel;
class ImageButton;
class Prompts;
class QLabel;

namespace common {
class WindowPlaces;
}

// What the program's dialogs share: the window look, the title panel with the program code and the
// window's description, the button panel with its image buttons, and one rule for showing. A new
// opening runs FormShow once and centres the dialog, or opens a resizable one where the user last left
// it; the system's re-show of a dialog whose owner comes back from the task bar is no new opening and
// leaves what the user typed alone.
class ConfiguratorDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs FormShow before the dialog opens, so that a dialog that cannot show its content never
    // appears. False when it must not open: it has told the user why.
    bool loadForShowing();
    // Loads the content, then shows the dialog modally (through its prompts) and returns its result; a
    // dialog that cannot load its content stays closed and gives Rejected.
    int showModal();

    // What the dialog's saves write through: the disk unless a test passes a failing device.
    void setSaveDevice(common::SaveDevice device) { m_saveDevice = std::move(device); }
    // Where a resizable dialog opens at the place the user last left it; it outlives the dialog. A
    // dialog opened from another without places of its own takes its owner's.
    void setWindowPlaces(common::WindowPlaces *places) { m_places = places; }

protected:
    static constexpr Qt::WindowFlags kFixedFrame =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

    // prompts is what the dialog asks the user through; it outlives the dialog.
    ConfiguratorDialog(const QString &objectName, Prompts &prompts, QWidget *parent,
                       Qt::WindowFlags flags = kFixedFrame);

    Prompts &prompts() const { return m_prompts; }
    const common::SaveDevice &saveDevice() const { return m_saveDevice; }

    // The 69-pixel title panel across the top of the window (a layout may place it instead): the code
    // in L_SW_Code, the description, set by setTitleTexts, in L_SW_Desc.
    QWidget *addTitlePanel(const QString &swCode);
    // The 40-pixel button panel across the bottom of the window (a layout may place it instead). A
    // window narrower than its buttons shows them in further rows (ButtonPanel).
    QWidget *addButtonPanel();
    // An image button of the button panel, 28 pixels high and centred in the panel's height, at left
    // while the panel is wide enough for every button.
    ImageButton *addPanelButton(const QString &name, const QString &picture, int left,
                                int width = look::kDialogButtonWidth);

    // The button that Enter presses wherever the focus is, unless the control there takes Enter itself
    // (a multi-line field, a grid).
    static void setDefaultButton(ImageButton *button);

    // The title part of Set_Lang: the caption of the title bar and the description under the code.
    void setTitleTexts(const QString &caption, const QString &description);

    // The show handler of a new opening: loads what the dialog shows and resets its state. False when
    // the dialog must not stay open.
    virtual bool FormShow() { return true; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    common::WindowPlaces *windowPlaces() const;
    // A new opening: at the place the user last left a resizable window, else at the designed size in
    // the middle of the screen; within the screen either way.
    void placeOnScreen();

    Prompts &m_prompts;
    common::SaveDevice m_saveDevice;
    common::WindowPlaces *m_places = nullptr;
    // Whether the user may resize the window, as built: fitting a fixed window into a small screen
    // makes it resizable, which is no place of the user's choosing.
    std::optional<bool> m_resizable;
    ButtonPanel *m_buttonPanel = nullptr;
    QLabel *m_description = nullptr;
    bool m_loadedForShowing = false;
};
