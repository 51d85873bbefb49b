#pragma once

#include <QString>
#include <QUrl>

// The maker's web site. Its base address is a build setting; only the paths, query keys and fragment
// below are fixed.
namespace maker_site {

inline QString baseAddress()
{
    return QStringLiteral(CX5183_MAKER_URL);
}

// The maker's home page, opened by the maker's name on the main window and by About.
QUrl homePage(const QString &base = baseAddress());

// The download page the new-version link leads to.
QUrl downloadPage(const QString &base = baseAddress());

// The version query of the update check.
QUrl versionQuery(const QString &base = baseAddress());

// The text of the maker's web address as a label shows it.
QString displayAddress(const QString &base = baseAddress());

} // namespace maker_site
