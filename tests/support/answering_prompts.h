#pragma once

#include "common/ui/prompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

// The prompts of one test: boxes and file dialogs are recorded instead of shown, questions and file
// dialogs take the answers the test queued, in order (No and cancelled when none is queued), and a
// dialog is shown modally only through the test's runner (without one it is closed unseen, Rejected).
class AnsweringPrompts final : public Prompts
{
public:
    // What a box showed, as fitted to it.
    struct Shown
    {
        messages::Kind kind;
        QString text;
    };

    enum class FileDialog { Save, Open };
    // What a file dialog asked.
    struct Asked
    {
        FileDialog kind;
        QString caption;
        QString start; // the suggested path or the starting folder
    };

    // Gets the dialog to show and returns its result.
    using Runner = std::function<int(QDialog *)>;

    AnsweringPrompts() = default;

    void answerNextQuestion(bool yes) { m_answers.enqueue(yes); }
    // The file the next file dialog picks.
    void answerNextFile(const QString &path) { m_files.enqueue(path); }
    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // What was shown and asked since the last take.
    QList<Shown> takeShown();
    QList<Asked> takeAsked();

    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filters) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters) override;
    int exec(QDialog *dialog) override;

protected:
    bool showBox(QWidget *parent, messages::Kind kind, const QString &fitted) override;

private:
    QString pickFile(FileDialog kind, const QString &caption, const QString &start);

    QQueue<bool> m_answers;
    QQueue<QString> m_files;
    QList<Shown> m_shown;
    QList<Asked> m_asked;
    Runner m_runner;
};
