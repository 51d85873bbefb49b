/*
 * Records each box and file dialog that the code under test shows, and answers them from the
 * queues the test filled, oldest first.
 */
#include "support/answering_prompts.h"

#include <QDialog>
#include <utility>

QList<AnsweringPrompts::Shown> AnsweringPrompts::takeShown()
{
    // std::exchange leaves the list empty, so each take returns only what came since the last one.
    return std::exchange(m_shown, {});
}

QList<AnsweringPrompts::Asked> AnsweringPrompts::takeAsked()
{
    return std::exchange(m_asked, {});
}

QString AnsweringPrompts::saveFileName(QWidget *, const QString &caption, const QString &suggested,
                                       const QString &)
{
    return pickFile(FileDialog::Save, caption, suggested);
}

QString AnsweringPrompts::openFileName(QWidget *, const QString &caption, const QString &folder,
                                       const QString &)
{
    return pickFile(FileDialog::Open, caption, folder);
}

int AnsweringPrompts::exec(QDialog *dialog)
{
    return m_runner ? m_runner(dialog) : int(QDialog::Rejected);
}

bool AnsweringPrompts::showBox(QWidget *, messages::Kind kind, const QString &fitted)
{
    m_shown.append({kind, fitted});
    // Every box is recorded, but only a question consumes a queued answer, so a warning shown
    // first cannot eat it; with the queue empty the answer is No.
    return kind == messages::Kind::Question && !m_answers.isEmpty() && m_answers.dequeue();
}

QString AnsweringPrompts::pickFile(FileDialog kind, const QString &caption, const QString &start)
{
    m_asked.append({kind, caption, start});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}
