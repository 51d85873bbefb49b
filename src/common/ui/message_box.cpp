#include "common/ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QStringList>

namespace messages {

namespace {

struct Interception
{
    bool active = false;
    QQueue<bool> answers;
    QList<Shown> shown;
};

Interception &interception()
{
    static Interception state;
    return state;
}

BoxTexts &boxTexts()
{
    static BoxTexts texts;
    return texts;
}

void addButton(QMessageBox &box, QMessageBox::StandardButton which, const QString &caption)
{
    box.addButton(which)->setText(caption);
}

// The closing lines of a long message ask the question or name the file: they stay.
constexpr qsizetype kLastLinesKept = 5;

QString fittedLine(const QString &line)
{
    if (line.size() <= kLineLimit)
        return line;
    qsizetype cut = kLineLimit;
    if (line.at(cut).isLowSurrogate())
        --cut; // never half a character
    return line.left(cut) + boxTexts().moreCharacters.arg(line.size() - cut);
}

QMessageBox::StandardButton showBox(QWidget *parent, Kind kind, const QString &wholeText)
{
    const QString text = fittedText(wholeText);
    Interception &seam = interception();
    if (seam.active) {
        seam.shown.append({kind, text});
        if (kind != Kind::Question)
            return QMessageBox::Ok;
        const bool yes = !seam.answers.isEmpty() && seam.answers.dequeue();
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }
    return QMessageBox::StandardButton(buildBox(parent, kind, text)->exec());
}

} // namespace

QString fittedText(const QString &text)
{
    QStringList lines = text.split(u'\n');
    if (lines.size() > kLineCount) {
        const qsizetype dropped = lines.size() - kLineCount + 1;
        const QString note = boxTexts().moreLines.arg(dropped);
        lines = lines.mid(0, kLineCount - 1 - kLastLinesKept) + QStringList{note} +
                lines.mid(lines.size() - kLastLinesKept);
    }
    for (QString &line : lines)
        line = fittedLine(line);
    return lines.join(u'\n');
}

void setTexts(const BoxTexts &texts)
{
    boxTexts() = texts;
}

std::unique_ptr<QMessageBox> buildBox(QWidget *parent, Kind kind, const QString &text)
{
    const BoxTexts &texts = boxTexts();
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(text);
    switch (kind) {
    case Kind::Error:
        box->setIcon(QMessageBox::Critical);
        box->setWindowTitle(texts.errorTitle);
        break;
    case Kind::Warning:
        box->setIcon(QMessageBox::Warning);
        box->setWindowTitle(texts.warningTitle);
        break;
    case Kind::Information:
        box->setIcon(QMessageBox::Information);
        box->setWindowTitle(texts.informationTitle);
        break;
    case Kind::Question:
        box->setIcon(QMessageBox::Question);
        box->setWindowTitle(texts.questionTitle);
        addButton(*box, QMessageBox::Yes, texts.yes);
        addButton(*box, QMessageBox::No, texts.no);
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
        return box;
    }
    addButton(*box, QMessageBox::Ok, texts.ok);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

void error(QWidget *parent, const QString &text)
{
    showBox(parent, Kind::Error, text);
}

void warning(QWidget *parent, const QString &text)
{
    showBox(parent, Kind::Warning, text);
}

void information(QWidget *parent, const QString &text)
{
    showBox(parent, Kind::Information, text);
}

bool ask(QWidget *parent, const QString &text)
{
    return showBox(parent, Kind::Question, text) == QMessageBox::Yes;
}

void interceptForTests()
{
    interception().active = true;
}

void answerNextQuestion(bool yes)
{
    interception().answers.enqueue(yes);
}

QList<Shown> takeShown()
{
    return std::exchange(interception().shown, {});
}

} // namespace messages
