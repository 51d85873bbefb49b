#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every message box of the program goes through here, so tests can answer it without showing it.
namespace messages {

enum class Kind { Error, Warning, Information, Question };

void error(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
// A confirmation with Yes and No; true for Yes.
bool ask(QWidget *parent, const QString &text);

struct Shown
{
    Kind kind;
    QString text;
};

// The test seam: once intercepted, boxes are recorded instead of shown, and questions take the queued
// answers in order (No when none is queued).
void interceptForTests();
void answerNextQuestion(bool yes);
QList<Shown> takeShown();

} // namespace messages
