// What the programs load at their start, read with ldd (Linux): cx5183-cli no Qt GUI or Widgets, no
// Qt Network and no OpenSSL; the Configurator neither Qt Network nor OpenSSL. Those come with the
// modules, loaded at their first use.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The names of the shared libraries the program loads at its start, as ldd lists them.
QStringList startLibraries(const QString &program)
{
    QProcess ldd;
    ldd.start(u"ldd"_s, {program});
    if (!ldd.waitForFinished(30000) || ldd.exitCode() != 0)
        return {};
    QStringList names;
    static const QRegularExpression kName(u"^\\s*(\\S+)"_s);
    for (const QString &line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = kName.match(line);
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QStringList matching(const QStringList &names, const QString &pattern)
{
    return names.filter(QRegularExpression(pattern));
}

} // namespace

class TestProgramLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void companionToolLoadsQtCoreOnly();
    void configuratorLoadsNoNetworkNorOpenSsl();
};

void TestProgramLibraries::initTestCase()
{
#ifdef Q_OS_LINUX
    if (QStandardPaths::findExecutable(u"ldd"_s).isEmpty())
        QSKIP("no ldd on this machine");
#else
    QSKIP("ldd is Linux's");
#endif
}

void TestProgramLibraries::companionToolLoadsQtCoreOnly()
{
    const QStringList names = startLibraries(QStringLiteral(CX_CLI_EXECUTABLE));
    QVERIFY(!matching(names, u"^libQt6Core\\.so"_s).isEmpty());
    QCOMPARE(matching(names, u"^libQt6(Gui|Widgets|Network)\\.so"_s), QStringList());
    QCOMPARE(matching(names, u"^lib(crypto|ssl)\\.so"_s), QStringList());
}

void TestProgramLibraries::configuratorLoadsNoNetworkNorOpenSsl()
{
    const QStringList names = startLibraries(QStringLiteral(CX_GUI_EXECUTABLE));
    QVERIFY(!matching(names, u"^libQt6Widgets\\.so"_s).isEmpty());
    QCOMPARE(matching(names, u"^libQt6Network\\.so"_s), QStringList());
    QCOMPARE(matching(names, u"^lib(crypto|ssl)\\.so"_s), QStringList());
}

QTEST_GUILESS_MAIN(TestProgramLibraries)
#include "test_program_libraries.moc"
