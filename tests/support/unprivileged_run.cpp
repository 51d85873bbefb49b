#include "support/unprivileged_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <iterator>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace test_support {
namespace {

// The user nobody and its group, as Linux distributions number them (the kernel's overflow ids).
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// The highest capability number the kernel may know; dropping an unknown one is refused with EINVAL.
constexpr int kLastCapability = 63;
// The child's exit status when it could not become nobody; QTest's own statuses stay below 128.
constexpr int kCannotBecomeNobody = 200;
constexpr int kChildTimeoutMs = 120000;
// In the child's environment: a child that still runs as root fails rather than start one more child.
constexpr char kChildMark[] = "CX5183_ROW_AS_NOBODY";

// Runs in the forked child before it executes the test program, while the parent's other threads may
// hold locks (of malloc, of the locale): so it formats the error number itself and only writes.
void sayFailedCall(const char *call, int error)
{
    char number[16];
    char *start = std::end(number);
    *--start = '\n';
    do {
        *--start = char('0' + error % 10);
        error /= 10;
    } while (error > 0);
    const auto say = [](const char *text, size_t length) { return write(STDERR_FILENO, text, length) >= 0; };
    static constexpr char kStart[] = "cannot become the user nobody: ";
    static constexpr char kMiddle[] = " failed, error ";
    (void)(say(kStart, sizeof kStart - 1) && say(call, strlen(call)) && say(kMiddle, sizeof kMiddle - 1) &&
           say(start, size_t(std::end(number) - start)));
}

// The groups first: once the user is nobody, neither they nor the group can change any more.
void becomeNobody()
{
    const char *failed = nullptr;
    if (setgroups(0, nullptr) != 0)
        failed = "setgroups";
    else if (setgid(kNoGroup) != 0)
        failed = "setgid";
    else if (setuid(kNobody) != 0)
        failed = "setuid";
    if (failed == nullptr)
        return;
    sayFailedCall(failed, errno);
    _exit(kCannotBecomeNobody);
}

// The effective capabilities of this process, the first 32 of them (CAP_DAC_OVERRIDE among them).
quint32 effectiveCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return 0;
    return data[0].effective;
}

// Whether permission bits stop this process: not when it may override them, as root may.
bool overridesPermissions()
{
    return effectiveCapabilities() & (1U << CAP_DAC_OVERRIDE);
}

// Root without any capability, for a checkout nobody cannot reach: the permission bits then stop it as
// they stop the owner of the file, which root is of the fixtures. Nothing comes back at the exec: the
// bounding set is empty and nothing is inheritable or ambient.
void dropCapabilities()
{
    const char *failed = nullptr;
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        failed = "clearing the ambient capabilities";
    for (int capability = 0; !failed && capability <= kLastCapability; ++capability) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && errno != EINVAL)
            failed = "dropping a capability";
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (!failed && syscall(SYS_capset, &header, none) != 0)
        failed = "capset";
    if (failed == nullptr)
        return;
    sayFailedCall(failed, errno);
    _exit(kCannotBecomeNobody);
}

// Whether the user nobody may run this program: every folder above it searchable by others. A checkout
// in root's home is not.
bool nobodyReachesThisProgram()
{
    for (QDir folder = QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir();; folder.cdUp()) {
        if (!QFileInfo(folder.absolutePath()).permissions().testFlag(QFile::ExeOther))
            return false;
        if (folder.isRoot())
            return true;
    }
}

// The parent's environment with nobody's own folder in place of root's home, which nobody cannot enter.
QProcessEnvironment environmentIn(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(u"HOME"_s, folder);
    environment.insert(u"TMPDIR"_s, folder);
    environment.insert(QLatin1String(kChildMark), u"1"_s);
    return environment;
}

// The child's words for its failure to become nobody, with the system's reason for the number it gave.
QString cannotBecomeNobody(const QString &said)
{
    const QRegularExpressionMatch number = QRegularExpression(u"(\\d+)\\s*$"_s).match(said);
    return said.trimmed() + u" ("_s +
           (number.hasMatch() ? qt_error_string(number.captured(1).toInt()) : QString()) + u")"_s;
}

// This row's own PASS line: a child that skipped the row, or found no such row, has none.
bool passedRow(const QString &said, const QString &function, const QString &tag)
{
    const QString row = function + u'(' + tag + u')';
    return QRegularExpression(u"^PASS   : \\w+::"_s + QRegularExpression::escape(row) + u"$"_s,
                              QRegularExpression::MultilineOption)
        .match(said)
        .hasMatch();
}

void runThisRowAsNobody()
{
    QTemporaryDir folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const bool asNobody = nobodyReachesThisProgram();
    QVERIFY2(!asNobody || chown(QFile::encodeName(folder.path()).constData(), kNobody, kNoGroup) == 0,
             qPrintable(u"cannot give "_s + folder.path() + u" to the user nobody: "_s + qt_error_string()));
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromUtf8(QTest::currentDataTag());

    QProcess child;
    child.setProcessEnvironment(environmentIn(folder.path()));
    child.setWorkingDirectory(folder.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier(asNobody ? becomeNobody : dropCapabilities);
    child.start(QCoreApplication::applicationFilePath(), {tag.isEmpty() ? function : function + u':' + tag});
    QVERIFY2(child.waitForStarted(),
             qPrintable(u"the child as nobody did not start: "_s + child.errorString()));
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QString said = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(finished, qPrintable(u"the row as the user nobody did not end in time:\n"_s + said));
    const bool exited = child.exitStatus() == QProcess::NormalExit;
    QVERIFY2(!exited || child.exitCode() != kCannotBecomeNobody, qPrintable(cannotBecomeNobody(said)));
    QVERIFY2(exited && child.exitCode() == 0 && passedRow(said, function, tag),
             qPrintable(u"the row did not pass as the user nobody:\n"_s + said));
}

} // namespace

bool ranAsUnprivilegedChild()
{
    if (!overridesPermissions())
        return false;
    if (qEnvironmentVariableIsSet(kChildMark))
        QTest::qFail("the child meant to run as the user nobody may still override permissions", __FILE__,
                     __LINE__);
    else
        runThisRowAsNobody();
    return true;
}

} // namespace test_support
