#include "common/ui/file_dialogs.h"

#include <QFileDialog>
#include <QQueue>
#include <optional>
#include <utility>

namespace file_dialogs {

namespace {

struct Interception
{
    bool active = false;
    QQueue<QString> answers;
    QList<Asked> asked;
};

Interception &interception()
{
    static Interception state;
    return state;
}

// The answer of the seam when it is active; nothing when the real dialog must ask.
std::optional<QString> intercepted(Kind kind, const QString &caption, const QString &start)
{
    Interception &seam = interception();
    if (!seam.active)
        return std::nullopt;
    seam.asked.append({kind, caption, start});
    return seam.answers.isEmpty() ? QString() : seam.answers.dequeue();
}

} // namespace

QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters)
{
    if (std::optional<QString> answer = intercepted(Kind::Save, caption, suggested))
        return *answer;
    return QFileDialog::getSaveFileName(parent, caption, suggested, filters);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters)
{
    if (std::optional<QString> answer = intercepted(Kind::Open, caption, folder))
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, folder, filters);
}

void interceptForTests()
{
    interception().active = true;
}

void answerNext(const QString &path)
{
    interception().answers.enqueue(path);
}

QList<Asked> takeAsked()
{
    return std::exchange(interception().asked, {});
}

} // namespace file_dialogs
