// cx5183-cli without its modules beside it: the commands that need none work, the TLS material is
// reported as not checkable and the report names the missing module, each without a crash.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runAlone(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qWarning("cx5183-cli did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCliModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkWithoutTheTlsModule();
    void reportWithoutItsModule();

private:
    QTemporaryDir m_dir;
    QString m_cli; // a copy of cx5183-cli in a folder without modules
};

void TestCliModules::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = m_dir.filePath(QFileInfo(QStringLiteral(CX_CLI_EXECUTABLE)).fileName());
    QVERIFY(QFile::copy(QStringLiteral(CX_CLI_EXECUTABLE), m_cli));
    QCOMPARE(runAlone(m_cli, {u"--version"_s}).exitCode, 0);
}

void TestCliModules::checkWithoutTheTlsModule()
{
    const QStringList arguments = {u"check"_s, QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example")};
    const Run run = runAlone(m_cli, arguments);
    QCOMPARE(run.exitCode, runAlone(QStringLiteral(CX_CLI_EXECUTABLE), arguments).exitCode);
    QVERIFY2(run.out.contains(u"TLS_Known_Cert.xml: warning: row 1: the TLS material cannot be checked here: "
                              u"The module "_s +
                              QDir::toNativeSeparators(m_dir.filePath(u"cx5183-openssl"_s))),
             qPrintable(run.out));
    QVERIFY(run.out.contains(u"IEC61850_Variables.xml: OK"_s));
}

void TestCliModules::reportWithoutItsModule()
{
    const QString pdf = m_dir.filePath(u"report.pdf"_s);
    const Run run = runAlone(
        m_cli, {u"report"_s, QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example"), u"-o"_s, pdf});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(
        run.err.contains(u"The module "_s + QDir::toNativeSeparators(m_dir.filePath(u"cx5183-report"_s))),
        qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(TestCliModules)
#include "test_cli_modules.moc"
