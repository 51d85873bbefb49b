#pragma once

#include <QDateTime>
#include <functional>

// Where the windows take the current time from when they judge a certificate's validity; tests put a
// fixed moment in its place so that their certificates never age.
namespace tls {

using Clock = std::function<QDateTime()>;

inline QDateTime systemNow()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace tls
