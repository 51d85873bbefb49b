#pragma once

#include "common/ui/message_box.h"

#include <QString>

class QDialog;
class QWidget;

// Everything a window asks the user: the message boxes, the file dialogs and the modal showing of a
// dialog. Each window is handed the one it asks through, so a test answers with an object of its own
// and nothing it queued reaches another test.
class Prompts
{
public:
    virtual ~Prompts() = default;
    Prompts(const Prompts &) = delete;
    Prompts &operator=(const Prompts &) = delete;

    // A box's text is fitted (messages::fittedText) before it is shown.
    void error(QWidget *parent, const QString &text);
    void warning(QWidget *parent, const QString &text);
    void information(QWidget *parent, const QString &text);
    // A confirmation with Yes and No; true for Yes.
    bool ask(QWidget *parent, const QString &text);

    // The file the user chose to write, or an empty text when the user cancelled. suggested is the path
    // the dialog starts with; filters are separated by ";;".
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filters) = 0;
    // The existing file the user chose to read, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filters) = 0;
    // Shows the dialog modally and returns its result.
    virtual int exec(QDialog *dialog) = 0;

    // The titles and button captions of the boxes and the words of a cut, in the language of the user
    // interface: set wherever the language is applied.
    void setBoxTexts(const messages::BoxTexts &texts) { m_boxTexts = texts; }
    const messages::BoxTexts &boxTexts() const { return m_boxTexts; }

protected:
    Prompts() = default;

    // Shows a box whose text is fitted already; true when a question was answered Yes.
    virtual bool showBox(QWidget *parent, messages::Kind kind, const QString &fitted) = 0;

private:
    bool fitAndShow(QWidget *parent, messages::Kind kind, const QString &text);

    messages::BoxTexts m_boxTexts;
};

// The desktop's message boxes, file dialogs and modal showing.
class DesktopPrompts final : public Prompts
{
public:
    DesktopPrompts() = default;

    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filters) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters) override;
    int exec(QDialog *dialog) override;

protected:
    bool showBox(QWidget *parent, messages::Kind kind, const QString &fitted) override;
};

// For a run without a user (a benchmark, the screenshots): no box or dialog is shown, every question
// takes the given answer, file dialogs are cancelled and a modal showing closes at once.
class UnattendedPrompts final : public Prompts
{
public:
    explicit UnattendedPrompts(bool answer) : m_answer(answer) {}

    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int exec(QDialog *dialog) override;

protected:
    bool showBox(QWidget *, messages::Kind kind, const QString &) override
    {
        return kind == messages::Kind::Question && m_answer;
    }

private:
    bool m_answer;
};
