#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"
#include "settings/communication_parameters.h"
#include "settings/ui/tls_field_marks.h"

#include <QHash>
#include <QTimer>
#include <QUndoStack>
#include <functional>

class CategoryPanel;
class CategoryPanelGroup;
class ImageButton;
class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class OneLineTextEdit;
class QPlainTextEdit;
class QToolButton;
struct ProjectPaths;

namespace lang {
class TextTable;
}

// The communication settings of the open configuration: five numbered collapsible panels (Ethernet
// connection, IEC 61850 server, TLS server, Modbus TCP slave, NTP) whose controls hold the values of
// ParGen.xml while the window is open. Every opening reloads the file; OK validates and saves it. Each
// field's edit and each box's toggle is a step of the window's undo stack, which lives for one showing:
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. While a field is typed into, the keys undo its typing
// first; once it is back where the typing began, or after it lost the focus, the window's steps.
class TFParGen : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFParGen(const ProjectPaths &project, const lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    void Set_Lang() override;

    bool Is_Change() const { return m_isChange; }
    void Move_GroupBoxs();
    void Btn_OKClick();
    void Btn_CancelClick();
    // The dot key in an octet field moves on along its chain; true when the key was taken.
    bool KeyPress(QLineEdit *sender, QKeyEvent *event);
    // True when the wheel turned over the panel group, which then scrolled.
    bool FormMouseWheel(const QPoint &globalPosition, int delta);

    // The values as the controls hold them now.
    settings::ParameterValues currentValues() const;

    // Esc and the title-bar close box ask like Cancel.
    void reject() override;

    // The moment the TLS certificates' validity is judged at; the system's clock unless a test fixes it.
    void setClock(tls::Clock clock);
    // What reads the TLS material; the module beside the program unless a test gives another.
    void setTlsEngine(tls::EngineSource engine);
    // Whether the known certificates list in that file gives the device an enabled certificate; OK warns
    // when only known certificates are accepted and there is none. The list is read where the layer
    // that owns it is seen, so the program hands its reading in; without one OK cannot tell.
    using KnownCertificatesCheck = std::function<bool(const QString &listFile)>;
    void setKnownCertificatesCheck(KnownCertificatesCheck check) { m_anyKnownCertificate = std::move(check); }

    // The steps of this showing.
    QUndoStack &undoStack() { return m_steps; }

protected:
    // Loads ParGen.xml and resets the window. False when the file exists but cannot be read: the reason
    // has then been shown and the window must not open, so that the file is not replaced by anything
    // the user did not see.
    bool FormShow() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The undo and redo keys outside the fields (a box, a button).
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ParGenStep;

    struct TextBinding
    {
        QWidget *control;
        std::optional<lang::TextId> caption;
        std::optional<lang::TextId> hint;
    };

    void buildFrame();
    void Order_TAB_Panels();
    void buildEthernetPanel(QWidget *body);
    void buildIec61850Panel(QWidget *body);
    void buildTlsPanel(QWidget *body);
    void buildModbusPanel(QWidget *body);
    void buildNtpPanel(QWidget *body);

    // caption is settings::settingLabel of the row's parameter, so that every tool names it alike.
    QLabel *addLabel(QWidget *body, const char *name, int row, lang::TextId caption);
    QLineEdit *addEdit(QWidget *body, settings::Param param, int row, lang::TextId hint);
    QPlainTextEdit *addMultiLineEdit(QWidget *body, settings::Param param, int row, lang::TextId hint);
    // The caption is the parameter's label (settings/setting_names.h).
    QCheckBox *addCheckBox(QWidget *body, settings::Param param, int row, int width, lang::TextId hint);
    // The button at the end of a TLS field's row that loads the field from a file.
    void addFileButton(QWidget *body, settings::Param param, int row, lang::TextId hint);
    // Asks for a file and puts its key or certificate into the field as an edit of the user's would.
    void loadTlsFile(OneLineTextEdit *field);
    void addOctets(QWidget *body, settings::Param first, int row, lang::TextId firstHint);
    void chainOctets(settings::Param first, settings::Param last);
    void finishControls();

    void putValues(const settings::ParameterValues &values);
    static void setLoadedText(QLineEdit *edit, const QString &text);
    bool Controllo_Dati();
    // With TLS on: lists what the assessment of the key and certificates found, and a list of known
    // certificates that lets no client in, and asks whether to save anyway. True when there is nothing
    // to ask or the user says Yes.
    bool confirmTlsFindings();
    void assessTls();
    // Typing in a TLS field assesses once the text settles, not at every keystroke.
    void assessTlsWhenSettled() { m_tlsSettle.start(); }
    void On_Change();
    void On_Click(QCheckBox *sender);
    QWidget *control(settings::Param param) const { return m_controls[param]; }
    QCheckBox *checkBox(settings::Param param) const;

    // A parameter's value as its control holds it now.
    QString valueOf(settings::Param param) const;
    // Records an edit of the parameter's control as a step, or as part of the step its typing makes.
    void recordEdit(settings::Param param);
    // Which step an edit of field belongs to: the keystrokes of one typing make one, and so do the
    // changes the program makes to a field at once (a file loaded into it).
    int stepSession(QWidget *field, const QString &before);
    // Puts a value back into the control, as an undo or redo does.
    void applyStepValue(settings::Param param, const QString &value);
    // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z in a field; true when the window took it.
    bool undoKeyInField(QWidget *field, const QKeyEvent *event);
    void undoOrRedo(bool undo);

    const ProjectPaths &m_project; // read at every opening: the open configuration may change
    const lang::TextTable &m_texts;
    CategoryPanelGroup *CPG = nullptr;
    ImageButton *Btn_OK = nullptr;
    ImageButton *Btn_Cancel = nullptr;
    QLabel *m_tlsLabels[4] = {}; // the captions of TLS rows 2 to 5, shown only while TLS is on
    QList<CategoryPanel *> m_panels;
    std::array<QWidget *, settings::kParameterCount> m_controls{};
    QList<TextBinding> m_bindings;
    QList<QWidget *> m_tabOrder;
    // Every octet field with the next one of its chain; null at the end of a chain.
    QHash<QLineEdit *, QLineEdit *> m_nextOctet;
    QList<QAction *> m_reveals;
    QList<QToolButton *> m_fileButtons;
    QString m_tlsFolder; // where the last TLS file came from; the dialog starts there
    TlsFieldMarks m_tlsMarks;
    KnownCertificatesCheck m_anyKnownCertificate;
    QTimer m_tlsSettle;
    bool m_isChange = false;

    QUndoStack m_steps;
    // The values as the steps know them: each step holds the value before it from here.
    settings::ParameterValues m_stepValues;
    bool m_applyingStep = false;
    int m_sessions = 0;
    QWidget *m_keyTarget = nullptr;   // the field a key press is being delivered to
    QWidget *m_typingField = nullptr; // the field whose typing makes the open step
    QString m_typingStart;            // its value before the typing
    int m_typingSession = 0;
    QWidget *m_programField = nullptr; // the field the program changes in this pass of the event loop
    int m_programSession = 0;
};
