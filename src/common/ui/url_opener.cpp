#include "common/ui/url_opener.h"

#include <QDesktopServices>

UrlOpener desktopBrowser()
{
    return [](const QUrl &url) { QDesktopServices::openUrl(url); };
}
