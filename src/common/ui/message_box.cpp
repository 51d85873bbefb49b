#include "common/ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace messages {

namespace {

void addButton(QMessageBox &box, QMessageBox::StandardButton which, const QString &caption)
{
    box.addButton(which)->setText(caption);
}

// The closing lines of a long message ask the question or name the file: they stay.
constexpr qsizetype kLastLinesKept = 5;

QString fittedLine(const QString &line, const BoxTexts &texts)
{
    if (line.size() <= kLineLimit)
        return line;
    qsizetype cut = kLineLimit;
    if (line.at(cut).isLowSurrogate())
        --cut; // never half a character
    return line.left(cut) + texts.moreCharacters.arg(line.size() - cut);
}

} // namespace

QString fittedText(const QString &text, const BoxTexts &texts)
{
    QStringList lines = text.split(u'\n');
    if (lines.size() > kLineCount) {
        const qsizetype dropped = lines.size() - kLineCount + 1;
        const QString note = texts.moreLines.arg(dropped);
        lines = lines.mid(0, kLineCount - 1 - kLastLinesKept) + QStringList{note} +
                lines.mid(lines.size() - kLastLinesKept);
    }
    for (QString &line : lines)
        line = fittedLine(line, texts);
    return lines.join(u'\n');
}

std::unique_ptr<QMessageBox> buildBox(QWidget *parent, Kind kind, const QString &text, const BoxTexts &texts)
{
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

} // namespace messages
