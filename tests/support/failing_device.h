#pragma once

#include "common/expected.h"
#include "common/replacement_file.h"
#include "common/safe_save.h"

#include <QString>

namespace test_support {

// A device that fails part-way, as a full disk does: it writes the first afterBytes bytes of a save and
// then stops with reason, whatever the account may write.
inline common::SaveDevice failingDevice(qint64 afterBytes, const QString &reason)
{
    return [afterBytes, reason](common::ReplacementFile &temporary,
                                QByteArrayView bytes) -> common::Expected<void> {
        (void)temporary.write(bytes.first(qMin(afterBytes, bytes.size())));
        return common::fail(reason);
    };
}

} // namespace test_support
