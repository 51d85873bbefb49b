#pragma once

#include <QUrl>
#include <functional>

// Opens a web address. Windows take one so that a test can see the address without a browser.
using UrlOpener = std::function<void(const QUrl &)>;

// The desktop's default browser.
UrlOpener desktopBrowser();
