#include "app/maker_site.h"

#include <QUrlQuery>

namespace maker_site {

namespace {

QUrl at(const QString &base, const QString &path)
{
    QUrl url(base);
    url.setPath(url.path().chopped(url.path().endsWith(u'/') ? 1 : 0) + path);
    return url;
}

QUrl withCode(QUrl url, const QString &key)
{
    QUrlQuery query;
    query.addQueryItem(key, QStringLiteral("CX5183"));
    url.setQuery(query);
    return url;
}

} // namespace

QUrl homePage(const QString &base)
{
    return withCode(at(base, QStringLiteral("/HOME/default.asp")), QStringLiteral("frompg"));
}

QUrl downloadPage(const QString &base)
{
    QUrl url = at(base, QStringLiteral("/Home/download/download.asp"));
    url.setFragment(QStringLiteral("GX5183"));
    return url;
}

QUrl versionQuery(const QString &base)
{
    return withCode(at(base, QStringLiteral("/home/download/GetversionSW.asp")), QStringLiteral("nomesw"));
}

QString displayAddress(const QString &base)
{
    return QUrl(base).host();
}

} // namespace maker_site
