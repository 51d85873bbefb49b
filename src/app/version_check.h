#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The update check: asks the maker's web server which version of the program it offers and tells
// whether that is newer than this one.
namespace version_check {

// The number of a version text: "VER. 1.001" and "1.001" give 1001; -1 when the text is no version.
int Conv_Version(const QString &version);

// Whether the server's answer names a newer version than ownVersion. An empty answer and
// "VER. 0.000" (the server knows no version) mean no.
bool isNewer(const QString &answer, const QString &ownVersion);

// Asked whether a newer version exists, answers later through the callback.
using Check = std::function<void(std::function<void(bool newer)>)>;

// Check_Version over HTTP. Each check is one GET of the version query; every failure (no connection,
// an error status, a redirect, a too long answer, the time-out) counts as no newer version. The
// answer always arrives through the event loop, never inside Check_Version itself.
class VersionChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 10000;
    // Longer answers are no version text; the request is dropped.
    static constexpr qint64 kMaxAnswerBytes = 4096;

    VersionChecker(QUrl query, QString ownVersion, QObject *parent = nullptr);

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void Check_Version(std::function<void(bool newer)> answer);

    // The check as the windows take it; it lives as long as this object.
    Check asCheck();

private:
    void finish(QNetworkReply *reply, const std::function<void(bool)> &answer);

    QNetworkAccessManager *m_network = nullptr;
    QUrl m_query;
    QString m_ownVersion;
    int m_timeoutMs = kDefaultTimeoutMs;
};

} // namespace version_check
