#pragma once

#include <QDir>
#include <QFile>
#include <QTest>

namespace test_support {

// True when this process has no child left (Linux reads /proc; elsewhere it cannot tell and says so).
inline bool noChildProcesses()
{
#ifdef Q_OS_LINUX
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return false;
    }
#endif
    return true;
}

// An updater the dialog stopped waiting for lives on with its QProcess until it ends; waits for that,
// and for the QProcess to be deleted, so the test leaves nothing behind.
inline void awaitLeftoverChildren()
{
#ifdef Q_OS_LINUX
    QTRY_VERIFY_WITH_TIMEOUT(noChildProcesses(), 30000);
    QTest::qWait(200);
#else
    QTest::qWait(5000);
#endif
}

} // namespace test_support
