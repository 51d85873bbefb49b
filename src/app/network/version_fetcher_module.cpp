// The module cx5183-network: the update check's request through Qt Network, behind
// version_check::Fetcher.
#include "app/version_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// Qt's client speaks HTTP/1.1 at the least; the request is otherwise the plain one the server expects,
// without cookies in either direction.
QNetworkRequest versionRequest(const QUrl &query)
{
    QNetworkRequest request(query);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

std::optional<QByteArray> bodyOf(QNetworkReply *reply, qint64 maxBytes)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 ||
        reply->bytesAvailable() > maxBytes)
        return std::nullopt;
    return reply->read(maxBytes);
}

class NetworkFetcher final : public version_check::Fetcher
{
public:
    void fetch(const QUrl &query, int timeoutMs, qint64 maxBytes,
               std::function<void(std::optional<QByteArray>)> answer) override
    {
        QNetworkReply *reply = m_network.get(versionRequest(query));
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, maxBytes](qint64 received, qint64) {
                             if (received > maxBytes)
                                 reply->abort();
                         });
        // Tied to the manager: a fetcher that is gone answers nothing.
        QObject::connect(reply, &QNetworkReply::finished, &m_network,
                         [reply, maxBytes, answer = std::move(answer)] {
                             reply->deleteLater();
                             answer(bodyOf(reply, maxBytes));
                         });
        timer->start(timeoutMs);
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace

extern "C" Q_DECL_EXPORT version_check::Fetcher *cx5183_new_fetcher()
{
    return new NetworkFetcher;
}
