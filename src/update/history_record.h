#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The record of the files a history entry keeps (Files.xml in the entry): the size and SHA-256 of each,
// written with the entry and extended once when a later file, the load's result, is added. Checked
// against the files later, it shows a change made by accident or by hand since the entry was made; it
// does not stop someone who rewrites the sums as well.
namespace update::history {

inline constexpr char kRecordFile[] = "Files.xml";

struct RecordedFile
{
    QString path; // relative to the entry, "/" separated
    qint64 size = 0;
    QByteArray sha256; // lower-case hex
};

// The record of the given files (relative path, bytes).
QList<RecordedFile> recordOf(const QList<std::pair<QString, QByteArray>> &files);
QByteArray recordXml(const QList<RecordedFile> &record);
// The record as Files.xml holds it; a path that would leave the entry makes it unreadable.
common::Expected<QList<RecordedFile>> parseRecord(const QByteArray &xml);

// Adds a file written after the entry to its record; an entry without a record, from before the
// history recorded its files, is left without one, and a file recorded already is not recorded again.
common::Expected<void> extendRecord(const QString &entryDir, const QString &relativePath,
                                    const QByteArray &bytes, const common::SaveDevice &device = {});

// How an entry's files compare with its record.
struct Verification
{
    enum class State {
        NotRecorded, // written before the history recorded its files: never called changed
        Unchanged,
        Changed,    // a file changed, was added or removed since
        Unreadable, // the record itself cannot be read
    };

    State state = State::NotRecorded;
    QStringList changed;
    QStringList added;
    QStringList removed;
    QString reason; // why the record cannot be read

    // A change the technician must be told of.
    bool altered() const { return state == State::Changed || state == State::Unreadable; }
};

// Checks the entry's files against its record. recordWritten says that the entry's description claims
// a record, so one that is missing was removed rather than never written.
Verification verifyEntry(const QString &entryDir, bool recordWritten);

} // namespace update::history
