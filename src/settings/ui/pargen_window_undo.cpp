#include "settings/ui/pargen_window.h"

#include "common/ui/typed_text.h"
#include "common/ui/undo_keys.h"
#include "settings/ui/category_panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QUndoCommand>
#include <algorithm>

// The window's undo steps: every edit of a field and every toggle of a box, with the keystrokes of one
// typing merged into one step.

using namespace settings;

// One step of the settings window: a parameter's value before and after it. The keystrokes of one
// typing in a field merge into one step; typing that returns the field to its value before leaves none.
class ParGenStep : public QUndoCommand
{
public:
    ParGenStep(TFParGen &window, Param param, QString before, QString after, int session)
        : m_window(window), m_param(param), m_before(std::move(before)), m_after(std::move(after)),
          m_session(session)
    {}

    int id() const override { return int(m_param); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const ParGenStep *>(other);
        if (next->m_session != m_session || m_done)
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before);
        return true;
    }
    void undo() override
    {
        m_window.applyStepValue(m_param, m_before);
        m_done = true;
    }
    // The first redo is the edit itself, already in the control.
    void redo() override
    {
        if (m_done)
            m_window.applyStepValue(m_param, m_after);
    }

private:
    TFParGen &m_window;
    Param m_param;
    QString m_before;
    QString m_after;
    int m_session;
    bool m_done = false; // undone at least once: no more typing merges into it
};

QString TFParGen::valueOf(Param param) const
{
    const QWidget *field = control(param);
    if (auto *box = qobject_cast<const QCheckBox *>(field))
        return flagText(box->isChecked());
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (auto *multiLine = qobject_cast<const QPlainTextEdit *>(field))
        return typedText(multiLine);
    return {};
}

void TFParGen::recordEdit(Param param)
{
    if (m_applyingStep)
        return;
    const QString value = valueOf(param);
    QString &before = m_stepValues[param];
    if (value == before)
        return;
    const int session =
        qobject_cast<QCheckBox *>(control(param)) ? ++m_sessions : stepSession(control(param), before);
    m_steps.push(new ParGenStep(*this, param, before, value, session));
    before = value;
}

int TFParGen::stepSession(QWidget *field, const QString &before)
{
    if (field == m_keyTarget) {
        if (field != m_typingField) {
            m_typingField = field;
            m_typingStart = before;
            m_typingSession = ++m_sessions;
        }
        return m_typingSession;
    }
    // A text the program puts into the field may change it more than once; it is one step.
    if (field != m_programField) {
        m_programField = field;
        m_programSession = ++m_sessions;
        QMetaObject::invokeMethod(
            this, [this] { m_programField = nullptr; }, Qt::QueuedConnection);
    }
    return m_programSession;
}

void TFParGen::applyStepValue(Param param, const QString &value)
{
    m_applyingStep = true;
    QWidget *field = control(param);
    if (auto *box = qobject_cast<QCheckBox *>(field))
        box->setChecked(value == flagText(true));
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        setLoadedText(edit, value);
    else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(field))
        multiLine->setPlainText(value);
    m_applyingStep = false;
    m_stepValues[param] = value;
    if (field->isVisible())
        CPG->ensureWidgetVisible(field);
}

void TFParGen::undoOrRedo(bool undo)
{
    // The next typing starts a step of its own.
    m_typingField = nullptr;
    if (undo)
        m_steps.undo();
    else
        m_steps.redo();
}

bool TFParGen::undoKeyInField(QWidget *field, const QKeyEvent *event)
{
    const bool undo = undo_keys::isUndo(event);
    const bool redo = undo_keys::isRedo(event);
    if (!undo && !redo)
        return false;
    if (qobject_cast<QCheckBox *>(field)) {
        undoOrRedo(undo);
        return true;
    }
    // The field's own undo serves its typing until the field is back where the typing began.
    if (field == m_typingField) {
        const auto *edit = qobject_cast<const QLineEdit *>(field);
        const auto *multiLine = qobject_cast<const QPlainTextEdit *>(field);
        const auto param =
            Param(std::find(m_controls.cbegin(), m_controls.cend(), field) - m_controls.cbegin());
        if (undo && valueOf(param) != m_typingStart &&
            ((edit && edit->isUndoAvailable()) || (multiLine && multiLine->document()->isUndoAvailable())))
            return false;
        if (redo &&
            ((edit && edit->isRedoAvailable()) || (multiLine && multiLine->document()->isRedoAvailable())))
            return false;
    }
    undoOrRedo(undo);
    return true;
}

void TFParGen::keyPressEvent(QKeyEvent *event)
{
    const bool undo = undo_keys::isUndo(event);
    const bool redo = undo_keys::isRedo(event);
    if (!undo && !redo) {
        ConfiguratorDialog::keyPressEvent(event);
        return;
    }
    undoOrRedo(undo);
    event->accept();
}
