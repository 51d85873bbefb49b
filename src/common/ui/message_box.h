#pragma once

#include <QList>
#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// Every message box of the program goes through here, so tests can answer it without showing it.
namespace messages {

enum class Kind { Error, Warning, Information, Question };

void error(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
// A confirmation with Yes and No; true for Yes.
bool ask(QWidget *parent, const QString &text);

// The titles and button captions of the boxes, in the language of the user interface.
struct BoxTexts
{
    QString errorTitle = QStringLiteral("Error");
    QString warningTitle = QStringLiteral("Warning");
    QString informationTitle = QStringLiteral("Information");
    QString questionTitle = QStringLiteral("Confirm");
    QString ok = QStringLiteral("OK");
    QString yes = QStringLiteral("Yes");
    QString no = QStringLiteral("No");
    // Where a text was cut to fit a box: %1 the characters or lines that are not shown.
    QString moreCharacters = QStringLiteral("\u2026 (%1 more characters not shown)");
    QString moreLines = QStringLiteral("\u2026 (%1 more lines not shown)");
};
void setTexts(const BoxTexts &texts);

// The most of a message a box shows: a line longer than kLineLimit characters is cut there, and of more
// than kLineCount lines the first and the last few are kept; each cut says how much it left out. A
// message quotes files (a CSV header, a certificate), and laying out megabytes would freeze the window.
constexpr qsizetype kLineLimit = 300;
constexpr qsizetype kLineCount = 40;
QString fittedText(const QString &text);

// The box that error, warning, information and ask show, before it is shown.
std::unique_ptr<QMessageBox> buildBox(QWidget *parent, Kind kind, const QString &text);

// What a box showed, as fitted to it.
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
