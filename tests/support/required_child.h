#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace test_support {

// The child of that name and type, which a test cannot go on without: a renamed control stops the test
// with its name rather than crashing it later.
template <typename T> T *requiredChild(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace test_support
