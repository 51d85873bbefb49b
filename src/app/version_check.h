#pragma once

#include "app/version_fetcher.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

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

// Check_Version over HTTP. Each check is one GET of the version query through the network module,
// loaded at the first check; every failure (no module, no connection, an error status, a redirect, a
// too long answer, the time-out) counts as no newer version. The answer always arrives through the
// event loop, never inside Check_Version itself.
class VersionChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 10000;
    // Longer answers are no version text; the request is dropped.
    static constexpr qint64 kMaxAnswerBytes = 4096;

    VersionChecker(QUrl query, QString ownVersion, QObject *parent = nullptr);
    ~VersionChecker() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The network module's file; by default the one beside the program.
    void setModuleFile(const QString &file) { m_moduleFile = file; }
    void Check_Version(std::function<void(bool newer)> answer);

    // The check as the windows take it; it lives as long as this object.
    Check asCheck();

private:
    bool loadFetcher();

    QUrl m_query;
    QString m_ownVersion;
    QString m_moduleFile;
    int m_timeoutMs = kDefaultTimeoutMs;
    std::unique_ptr<Fetcher> m_fetcher;
};

} // namespace version_check
