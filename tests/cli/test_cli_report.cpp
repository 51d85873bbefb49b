#include "cli_runner.h"
#include "common/number_reading.h"
#include "common/project_paths.h"
#include "compiler/bank1_layout.h"
#include "compiler/compiler.h"
#include "largest_configuration.h"
#include "settings/pargen_file.h"
#include "tables/table_file.h"
#include "tables/variables_table.h"
#include "tls_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace settings;

class TestCliReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportHoldsTheConfiguration_data();
    void reportHoldsTheConfiguration();
    void refusedArguments_data();
    void refusedArguments();
    void keyIsOpenedOnlyWithTlsOn_data();
    void keyIsOpenedOnlyWithTlsOn();
    void deviceAddressComesOnlyFromTheOptions_data();
    void deviceAddressComesOnlyFromTheOptions();

private:
    QTemporaryDir m_dir;
    QString m_largest;
    QString m_empty;
};

namespace {

ProjectPaths pathsOf(const QString &dir)
{
    ProjectPaths paths;
    paths.Conf_Dir = dir;
    paths.Set_Files();
    return paths;
}

QString octets(const ParameterValues &values, Param first)
{
    return QStringList{values[first], values[first + 1], values[first + 2], values[first + 3]}.join(u'.');
}

QStringList variableNames(const QString &dir)
{
    tables::GridModel grid = tables::variables::layout().freshGrid();
    if (!tables::loadTableFile(pathsOf(dir).File_IEC61850_Variables, tables::variables::layout(), grid).ok)
        return {};
    QStringList names;
    for (int row = 1; row < grid.rowCount() && !grid.text(row, tables::variables::kName).isEmpty(); ++row)
        names.append(grid.text(row, tables::variables::kName));
    return names;
}

QString checksumOf(const QString &dir)
{
    compiler::Compiler compiler;
    const compiler::CompileResult compiled =
        compiler.Compile(compiler::ProjectFiles::of(pathsOf(dir)), number_reading::Get_Decimal_Sep());
    if (!compiled.ok())
        return QStringLiteral("(does not compile)");
    return QString::number(
        qFromLittleEndian<quint32>(compiled.bank1.constData() + compiler::bank1::kChecksum));
}

// The PDF's text as a reader copies it out of the page.
QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)").arg(process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text when it is well-formed; the parser's complaint otherwise.
QString htmlText(const QString &file, bool &pictureEmbedded)
{
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot open)");
    QXmlStreamReader reader(&page);
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters())
            text += reader.text().toString() + u'\n';
        if (reader.isStartElement() && reader.name() == u"img")
            pictureEmbedded =
                reader.attributes().value(QStringLiteral("src")).startsWith(u"data:image/png;base64,");
    }
    if (reader.hasError())
        return QStringLiteral("(not well-formed: %1 at line %2)")
            .arg(reader.errorString())
            .arg(reader.lineNumber());
    return text;
}

} // namespace

void TestCliReport::initTestCase()
{
    m_largest = m_dir.filePath(QStringLiteral("largest"));
    m_empty = m_dir.filePath(QStringLiteral("empty"));
    writeLargestConfiguration(m_largest);
    QVERIFY(QDir().mkpath(m_empty));
    // Banks compiled from these very files: the report must call them current.
    QCOMPARE(runCli({QStringLiteral("compile"), m_largest}).exitCode, 0);
}

void TestCliReport::reportHoldsTheConfiguration_data()
{
    QTest::addColumn<bool>("largest");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("banks");
    QTest::newRow("largest, PDF") << true << QStringLiteral("pdf")
                                  << QStringLiteral("matches the project files");
    QTest::newRow("largest, HTML") << true << QStringLiteral("html")
                                   << QStringLiteral("matches the project files");
    QTest::newRow("empty, PDF") << false << QStringLiteral("pdf") << QStringLiteral("not written yet");
    QTest::newRow("empty, HTML") << false << QStringLiteral("html") << QStringLiteral("not written yet");
}

void TestCliReport::reportHoldsTheConfiguration()
{
    QFETCH(bool, largest);
    QFETCH(QString, extension);
    QFETCH(QString, banks);
    const QString project = largest ? m_largest : m_empty;
    const QString file = m_dir.filePath(QStringLiteral("report.") + extension);
    const CliRun run = runCli({QStringLiteral("report"), project, QStringLiteral("-o"), file,
                               QStringLiteral("--at"), QStringLiteral("2026-06-01")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    bool pictureEmbedded = false;
    const QString text = extension == u"pdf" ? pdfText(file) : htmlText(file, pictureEmbedded);
    QVERIFY2(pictureEmbedded || extension == u"pdf", "the HTML page holds no map picture");
    const ParGenLoad parGen = loadParGen(pathsOf(project).File_ParGen);
    const QStringList names = variableNames(project);
    QCOMPARE(names.size(), largest ? 50 : 0);
    QStringList expected = names;
    expected << octets(parGen.values, IEC61850_Server_IP1) << octets(parGen.values, Modbus_TCP_Slave_IP1)
             << checksumOf(project) << banks << QStringLiteral("Commissioning Report");
    for (const QString &wanted : std::as_const(expected))
        QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" is missing from:\n") + text));

    // Neither password nor any line of the key reaches the report.
    QStringList secrets{parGen.values[IEC61850_Server_Password], parGen.values[TLS_Server_Key_Password]};
    for (const QString &line : parGen.values[TLS_Server_Key].split(u'\n')) {
        if (!line.startsWith(u"-----"))
            secrets.append(line);
    }
    QCOMPARE(secrets.size() > 20, largest);
    for (const QString &secret : std::as_const(secrets))
        QVERIFY2(secret.isEmpty() || !text.contains(secret), qPrintable(secret));
}

void TestCliReport::refusedArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString folder = QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example");
    QTest::newRow("other extension") << QStringList{folder, QStringLiteral("-o"),
                                                    QStringLiteral("report.txt")};
    QTest::newRow("no output") << QStringList{folder};
    QTest::newRow("-o without file") << QStringList{folder, QStringLiteral("-o")};
    QTest::newRow("no folder") << QStringList{QStringLiteral("-o"), QStringLiteral("report.pdf")};
    QTest::newRow("not a folder") << QStringList{QStringLiteral("/nonexistent/x"), QStringLiteral("-o"),
                                                 QStringLiteral("report.pdf")};
    const QStringList toPdf{folder, QStringLiteral("-o"), QStringLiteral("report.pdf")};
    const auto with = [&toPdf](const QStringList &more) { return toPdf + more; };
    QTest::newRow("address of three octets")
        << with({QStringLiteral("--device-address"), QStringLiteral("10.0.0")});
    QTest::newRow("octet above 255") << with(
        {QStringLiteral("--device-address"), QStringLiteral("10.0.0.256")});
    QTest::newRow("address without value") << with({QStringLiteral("--device-address")});
    QTest::newRow("both address options")
        << with({QStringLiteral("--device-address"), QStringLiteral("10.0.0.1"),
                 QStringLiteral("--device-address-from"), QStringLiteral("Morvex.xml")});
    QTest::newRow("settings file missing")
        << with({QStringLiteral("--device-address-from"), QStringLiteral("/nonexistent/Morvex.xml")});
}

void TestCliReport::refusedArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir work;
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(CX_CLI_EXECUTABLE), QStringList{QStringLiteral("report")} + arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!process.readAllStandardError().isEmpty());
    QVERIFY(QDir(work.path()).isEmpty());
}

void TestCliReport::keyIsOpenedOnlyWithTlsOn_data()
{
    QTest::addColumn<bool>("tlsOn");
    QTest::newRow("TLS on") << true;
    QTest::newRow("TLS off") << false;
}

void TestCliReport::keyIsOpenedOnlyWithTlsOn()
{
    // The fixtures' encrypted server key with its password: its kind and size are known only once opened.
    QFETCH(bool, tlsOn);
    const QString project = m_dir.filePath(tlsOn ? QStringLiteral("tls on") : QStringLiteral("tls off"));
    QVERIFY(QDir().mkpath(project));
    tls_project::ServerSet set;
    set.tlsOn = tlsOn;
    QVERIFY(saveParGen(pathsOf(project).File_ParGen, tls_project::parameters(set)));
    const QString file = project + QStringLiteral("/report.html");
    const CliRun run = runCli({QStringLiteral("report"), project, QStringLiteral("-o"), file,
                               QStringLiteral("--at"), QStringLiteral("2026-06-01")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    bool pictureEmbedded = false;
    const QString text = htmlText(file, pictureEmbedded);
    QCOMPARE(text.contains(QStringLiteral("Private key: RSA, 2048 bits")), tlsOn);
    // The certificates are read either way; reading them costs nothing.
    QVERIFY2(text.contains(QStringLiteral("CN=gateway-01")), qPrintable(text));
}

void TestCliReport::deviceAddressComesOnlyFromTheOptions_data()
{
    QTest::addColumn<QByteArray>("settings"); // the settings file named by --device-address-from
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shown");
    const QByteArray settings =
        "<Conf_Settings><lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd></Conf_Settings>";
    const QStringList fromSettings{QStringLiteral("--device-address-from"), QStringLiteral("@settings")};
    QTest::newRow("given") << QByteArray()
                           << QStringList{QStringLiteral("--device-address"),
                                          QStringLiteral(" 192.168.001.020 ")}
                           << 0 << QStringLiteral("192.168.1.20");
    QTest::newRow("from a settings file") << settings << fromSettings << 0 << QStringLiteral("10.1.2.3");
    QTest::newRow("settings file without address")
        << QByteArray("<Conf_Settings/>") << fromSettings << 0 << QStringLiteral("192.168.2.205");
    QTest::newRow("settings file malformed")
        << QByteArray("<Conf_Settings><lastipadd>") << fromSettings << 2 << QString();
    // Without an option nothing beside the tool is read: not even the default address is shown.
    QTest::newRow("none") << QByteArray() << QStringList() << 0 << QString();
}

void TestCliReport::deviceAddressComesOnlyFromTheOptions()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, shown);
    QTemporaryDir work;
    const QString settingsFile = work.filePath(QStringLiteral("Morvex.xml"));
    if (!settings.isEmpty()) {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    }
    options.replaceInStrings(QStringLiteral("@settings"), settingsFile);
    const QString report = work.filePath(QStringLiteral("report.html"));
    const CliRun run =
        runCli(QStringList{QStringLiteral("report"), m_empty, QStringLiteral("-o"), report} + options);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));

    // The settings file stays as it was, whatever it holds, and nothing is written beside it.
    const QStringList expectedFiles =
        (settings.isEmpty() ? QStringList() : QStringList{QStringLiteral("Morvex.xml")}) +
        (exitCode == 0 ? QStringList{QStringLiteral("report.html")} : QStringList());
    QCOMPARE(QDir(work.path()).entryList(QDir::Files, QDir::Name), expectedFiles);
    if (!settings.isEmpty()) {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), settings);
    }
    if (exitCode != 0)
        return;
    bool pictureEmbedded = false;
    const QString text = htmlText(report, pictureEmbedded);
    if (shown.isEmpty())
        QVERIFY2(!text.contains(QStringLiteral("192.168.2.205")), qPrintable(text));
    else
        QVERIFY2(text.contains(shown), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestCliReport)
#include "test_cli_report.moc"
