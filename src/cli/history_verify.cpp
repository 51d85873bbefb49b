#include "cli/command.h"
#include "common/printable_text.h"
#include "update/history_record.h"
#include "update/load_history.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

namespace history = update::history;
using State = history::Verification::State;

QString verifyStateName(State state)
{
    switch (state) {
    case State::NotRecorded:
        return QStringLiteral("not recorded");
    case State::Unchanged:
        return QStringLiteral("unchanged");
    case State::Changed:
        return QStringLiteral("changed");
    case State::Unreadable:
        return QStringLiteral("unreadable");
    }
    return QString();
}

history::Verification verificationOf(const history::Entry &entry)
{
    return history::verifyEntry(entry.path, entry.description && entry.description->filesRecorded);
}

// One line per file changed, added or removed, or one line for the entry as a whole.
void printVerificationText(const history::Entry &entry, const history::Verification &verification, Streams io)
{
    const QString name = common::withControlsEscaped(entry.name);
    switch (verification.state) {
    case State::NotRecorded:
        io.out << name << QStringLiteral(": not recorded (made before the history recorded its files)\n");
        return;
    case State::Unchanged:
        io.out << name << QStringLiteral(": unchanged\n");
        return;
    case State::Unreadable:
        io.out << name << QStringLiteral(": the record of its files cannot be read: ")
               << common::withControlsEscaped(verification.reason) << '\n';
        return;
    case State::Changed:
        break;
    }
    const std::pair<const QStringList *, const char *> kinds[] = {{&verification.changed, "changed"},
                                                                  {&verification.added, "added"},
                                                                  {&verification.removed, "removed"}};
    for (const auto &[files, word] : kinds) {
        for (const QString &file : *files)
            io.out << name << QStringLiteral(": ") << common::withControlsEscaped(file) << u' '
                   << QLatin1String(word) << QStringLiteral(" since the entry was recorded\n");
    }
}

QJsonObject verificationJson(const history::Entry &entry, const history::Verification &verification)
{
    QJsonObject object{{QStringLiteral("name"), entry.name},
                       {QStringLiteral("state"), verifyStateName(verification.state)},
                       {QStringLiteral("changed"), QJsonArray::fromStringList(verification.changed)},
                       {QStringLiteral("added"), QJsonArray::fromStringList(verification.added)},
                       {QStringLiteral("removed"), QJsonArray::fromStringList(verification.removed)}};
    if (verification.state == State::Unreadable)
        object.insert(QStringLiteral("reason"), verification.reason);
    return object;
}

} // namespace

int printHistoryVerification(const QString &projectDir, bool json, Streams io)
{
    const QList<history::Entry> entries = history::listLoads(projectDir);
    int altered = 0;
    int notRecorded = 0;
    QJsonArray array;
    for (const history::Entry &entry : entries) {
        const history::Verification verification = verificationOf(entry);
        altered += verification.altered() ? 1 : 0;
        notRecorded += verification.state == State::NotRecorded ? 1 : 0;
        if (json)
            array.append(verificationJson(entry, verification));
        else
            printVerificationText(entry, verification, io);
    }
    if (json)
        io.out << QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("entries"), array},
                                      {QStringLiteral("changed_entries"), altered},
                                      {QStringLiteral("not_recorded_entries"), notRecorded}})
                .toJson(QJsonDocument::Indented));
    else
        io.out << QStringLiteral("%1 entries checked: %2 changed since recorded, %3 not recorded\n")
                      .arg(entries.size())
                      .arg(altered)
                      .arg(notRecorded);
    return altered > 0 ? kExitFound : kExitOk;
}

} // namespace cli
