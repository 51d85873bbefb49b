#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <optional>

// The one request of the update check, done with Qt Network in a module of its own (app/network/, the
// file cx5183-network beside the programs) that is loaded at the first check: the program starts
// without the network stack and its libraries.
namespace version_check {

class Fetcher
{
public:
    virtual ~Fetcher() = default;
    // One GET of the query. The answer gets the body of a 2xx reply of at most maxBytes that came
    // within the time, and nothing for every other end (no connection, an error status, a redirect, a
    // longer body, the time-out). It arrives through the event loop, never inside fetch, and not at all
    // once the fetcher is gone.
    virtual void fetch(const QUrl &query, int timeoutMs, qint64 maxBytes,
                       std::function<void(std::optional<QByteArray>)> answer) = 0;
};

inline constexpr char kNetworkModule[] = "cx5183-network";
// extern "C" version_check::Fetcher *cx5183_new_fetcher(): a new fetcher, which the caller deletes.
inline constexpr char kFetcherEntry[] = "cx5183_new_fetcher";
using FetcherEntry = Fetcher *(*)();

} // namespace version_check
