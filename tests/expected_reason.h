#pragma once

#include "common/expected.h"

// Passes a result's reason to the test's variable and says whether it succeeded, so a check names the
// reason when it fails.
inline bool succeeded(const common::Expected<void> &result, QString &reason)
{
    reason = result.error();
    return result.ok();
}
