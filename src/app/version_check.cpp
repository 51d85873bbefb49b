#include "app/version_check.h"

#include "common/integer_text.h"
#include "common/trim.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace version_check {

int Conv_Version(const QString &version)
{
    const qsizetype blank = version.indexOf(u' ');
    const QString s =
        common::trimControl(blank < 0 ? QStringView(version) : QStringView(version).mid(blank + 1));
    if (s.size() < 5)
        return -1;
    // The digit before the point and the three after it.
    const QString digits = s.at(0) + s.mid(2, 3);
    return common::readIntegerText(digits, -1);
}

bool isNewer(const QString &answer, const QString &ownVersion)
{
    const QString trimmed = common::trimControl(answer);
    if (trimmed.isEmpty() || trimmed.toUpper() == QLatin1String("VER. 0.000"))
        return false;
    const int own = Conv_Version(ownVersion);
    const int remote = Conv_Version(trimmed);
    return own != -1 && remote != -1 && remote > own;
}

VersionChecker::VersionChecker(QUrl query, QString ownVersion, QObject *parent)
    : QObject(parent), m_query(std::move(query)), m_ownVersion(std::move(ownVersion))
{}

void VersionChecker::Check_Version(std::function<void(bool newer)> answer)
{
    // Qt's client speaks HTTP/1.1 at the least; the request is otherwise the plain one the server expects,
    // without cookies in either direction.
    QNetworkRequest request(m_query);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    // The network stack starts with the first check, not with the program.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->get(request);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, answer = std::move(answer)] { finish(reply, answer); });
    timer->start(m_timeoutMs);
}

void VersionChecker::finish(QNetworkReply *reply, const std::function<void(bool)> &answer)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString text;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 &&
        reply->bytesAvailable() <= kMaxAnswerBytes)
        text = QString::fromUtf8(reply->read(kMaxAnswerBytes));
    answer(isNewer(text, m_ownVersion));
}

Check VersionChecker::asCheck()
{
    QPointer<VersionChecker> checker(this);
    return [checker](std::function<void(bool)> answer) {
        if (checker)
            checker->Check_Version(std::move(answer));
        else
            QTimer::singleShot(0, [answer] { answer(false); });
    };
}

} // namespace version_check
