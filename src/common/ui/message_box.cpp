#include "common/ui/message_box.h"

#include <QMessageBox>
#include <QQueue>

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

QMessageBox::StandardButton showBox(QWidget *parent, Kind kind, const QString &text)
{
    Interception &seam = interception();
    if (seam.active) {
        seam.shown.append({kind, text});
        if (kind != Kind::Question)
            return QMessageBox::Ok;
        const bool yes = !seam.answers.isEmpty() && seam.answers.dequeue();
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }
    switch (kind) {
    case Kind::Error:
        return QMessageBox::critical(parent, QStringLiteral("Error"), text);
    case Kind::Warning:
        return QMessageBox::warning(parent, QStringLiteral("Warning"), text);
    case Kind::Information:
        return QMessageBox::information(parent, QStringLiteral("Information"), text);
    case Kind::Question:
        break;
    }
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No);
}

} // namespace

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
