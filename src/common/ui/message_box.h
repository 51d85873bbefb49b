#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// What the message boxes of the program show and how: windows show them through their Prompts.
namespace messages {

enum class Kind { Error, Warning, Information, Question };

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

// The most of a message a box shows: a line longer than kLineLimit characters is cut there, and of more
// than kLineCount lines the first and the last few are kept; each cut says how much it left out. A
// message quotes files (a CSV header, a certificate), and laying out megabytes would freeze the window.
constexpr qsizetype kLineLimit = 300;
constexpr qsizetype kLineCount = 40;
QString fittedText(const QString &text, const BoxTexts &texts);

// The box that the desktop's prompts show, before it is shown.
std::unique_ptr<QMessageBox> buildBox(QWidget *parent, Kind kind, const QString &text, const BoxTexts &texts);

} // namespace messages
