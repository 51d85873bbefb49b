#pragma once

#include "common/expected.h"

#include <QByteArrayView>
#include <QString>

namespace common {

// A new file that takes the place of target only once every byte of it is on the disk: it is written
// without a buffer of ours beside the target, synced, renamed over the target, and the folder synced,
// so a full disk or a failing device fails a write that can be reported, never the rename. Until
// commit() succeeds the target stays as it was, and the temporary is removed when the object goes.
class ReplacementFile
{
public:
    explicit ReplacementFile(QString target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // Creates the temporary beside the target, with the target's permissions when it exists.
    Expected<void> open();
    // Writes every byte, or says why not.
    Expected<void> write(QByteArrayView bytes);
    // Syncs and closes the temporary, renames it over the target and syncs the folder.
    Expected<void> commit();

private:
    void discard();

    QString m_target;
    QString m_temporary;
    qintptr m_handle = -1;
};

} // namespace common
