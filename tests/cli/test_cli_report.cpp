#include "cli_runner.h"
#include "common/number_reading.h"
#include "common/project_paths.h"
#include "compiler/bank1_layout.h"
#include "compiler/compiler.h"
#include "lang/language_loader.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "largest_configuration.h"
#include "settings/pargen_file.h"
#include "support/pdf_text.h"
#include "support/test_files.h"
#include "tables/table_file.h"
#include "tables/variables_table.h"
#include "tls_project.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

using lang::TextId;
using test_support::readAll;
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
    void knownCertificatesThatLetNoClientInAreWarnedOf_data();
    void knownCertificatesThatLetNoClientInAreWarnedOf();
    void secretsSayOnlyWhetherTheyAreSet_data();
    void secretsSayOnlyWhetherTheyAreSet();
    void deviceAddressComesOnlyFromTheOptions_data();
    void deviceAddressComesOnlyFromTheOptions();
    void unknownLanguageIsNamed_data();
    void unknownLanguageIsNamed();
    void pdfIsADocumentToFile_data();
    void pdfIsADocumentToFile();

private:
    QTemporaryDir m_dir;
    QString m_largest;
    QString m_empty;
    QString m_sample;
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
    return test_support::pdfText(file);
}

// The PDF's pages as pdftotext lays them out, columns kept side by side as on paper; nothing when
// pdftotext is missing.
std::optional<QStringList> pdfPages(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!process.waitForStarted(10000))
        return std::nullopt;
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringList{QStringLiteral("(pdftotext failed: %1)").arg(process.errorString())};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The text with every run of white space, line ends included, as one blank: a paragraph wrapped on
// paper reads as one line.
QString flowing(const QString &text)
{
    return text.simplified();
}

bool holdsWord(const QString &text, const QString &word)
{
    return text.contains(
        QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                           QRegularExpression::UseUnicodePropertiesOption));
}

// The words of a heading, each of which must stand whole on the page (a break after a hyphen or a
// blank is the heading's own).
QStringList wordsOf(const QString &heading)
{
    QStringList words;
    QRegularExpressionMatchIterator match =
        QRegularExpression(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption)
            .globalMatch(heading);
    while (match.hasNext())
        words.append(match.next().captured());
    return words;
}

// 1438 as the language writes a number of bytes: "1,438" or "1.438".
QString grouped(qint64 number, QChar separator)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits;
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
    m_sample = m_dir.filePath(QStringLiteral("sample"));
    writeLargestConfiguration(m_largest);
    QVERIFY(QDir().mkpath(m_empty));
    // The worked example with a known certificate that has expired and is disabled, and one in force.
    QVERIFY(QDir().mkpath(m_sample));
    const QString example = QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example/");
    for (const QString &file : {QStringLiteral("ParGen.xml"), QStringLiteral("IEC61850_Variables.xml")})
        QVERIFY(QFile::copy(example + file, m_sample + u'/' + file));
    QVERIFY(tables::saveTableFile(
        pathsOf(m_sample).File_TLS_Known_Cert, tables::certificates::layout(),
        tls_project::knownGrid({{false, QStringLiteral("client_expired.pem"), QStringLiteral("old SCADA")},
                                {true, QStringLiteral("client_ok.pem"), QStringLiteral("SCADA")}})));
    // Banks compiled from these very files: the report must call them current.
    QCOMPARE(runCli({QStringLiteral("compile"), m_largest}).exitCode, 0);
    QCOMPARE(runCli({QStringLiteral("compile"), m_sample}).exitCode, 0);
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
             << checksumOf(project) << banks << QStringLiteral("Commissioning report");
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

void TestCliReport::knownCertificatesThatLetNoClientInAreWarnedOf_data()
{
    QTest::addColumn<bool>("onlyKnown");
    QTest::addColumn<bool>("rowEnabled");
    QTest::addColumn<bool>("warned");
    QTest::newRow("only a disabled certificate") << true << false << true;
    QTest::newRow("an enabled certificate") << true << true << false;
    QTest::newRow("every certificate accepted") << false << false << false;
}

void TestCliReport::knownCertificatesThatLetNoClientInAreWarnedOf()
{
    QFETCH(bool, onlyKnown);
    QFETCH(bool, rowEnabled);
    QFETCH(bool, warned);
    const QString project = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(project));
    ParameterValues values = tls_project::parameters(tls_project::ServerSet());
    values[TLS_Server_Enable_Known_Cert] = flagText(onlyKnown);
    QVERIFY(saveParGen(pathsOf(project).File_ParGen, values));
    QVERIFY(tables::saveTableFile(
        pathsOf(project).File_TLS_Known_Cert, tables::certificates::layout(),
        tls_project::knownGrid({{rowEnabled, QStringLiteral("client_ok.pem"), QStringLiteral("SCADA")}})));
    const QString file = project + QStringLiteral("/report.html");
    const CliRun run = runCli({QStringLiteral("report"), project, QStringLiteral("-o"), file,
                               QStringLiteral("--at"), QStringLiteral("2026-06-01")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    bool pictureEmbedded = false;
    lang::TextTable texts;
    texts.Init_Default_Texts();
    QCOMPARE(htmlText(file, pictureEmbedded).contains(texts[TextId::NoKnownCertificateEnabled]), warned);
}

void TestCliReport::secretsSayOnlyWhetherTheyAreSet_data()
{
    QTest::addColumn<bool>("set");
    QTest::newRow("set") << true;
    QTest::newRow("none set") << false;
}

// The key, its password and the server password say whether they are set, never what they hold: a
// client's engineer learns whether a password is needed.
void TestCliReport::secretsSayOnlyWhetherTheyAreSet()
{
    QFETCH(bool, set);
    const QString project =
        m_dir.filePath(set ? QStringLiteral("secrets set") : QStringLiteral("no secrets"));
    QVERIFY(QDir().mkpath(project));
    settings::ParameterValues values = tls_project::parameters(tls_project::ServerSet());
    values[IEC61850_Server_Password] = set ? QStringLiteral("pw-in-report") : QString();
    if (!set) {
        values[TLS_Server_Key].clear();
        values[TLS_Server_Key_Password].clear();
    }
    QVERIFY(saveParGen(pathsOf(project).File_ParGen, values));
    const QString file = project + QStringLiteral("/report.html");
    const CliRun run = runCli({QStringLiteral("report"), project, QStringLiteral("-o"), file,
                               QStringLiteral("--at"), QStringLiteral("2026-06-01")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    bool pictureEmbedded = false;
    const QString text = htmlText(file, pictureEmbedded);
    QCOMPARE(text.count(QStringLiteral("(not shown)")), set ? 3 : 0);
    QCOMPARE(text.count(QStringLiteral("(none set)")), set ? 0 : 3);
    QVERIFY(!text.contains(QStringLiteral("pw-in-report")));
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

void TestCliReport::unknownLanguageIsNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("no such file") << QStringLiteral("Klingon");
    QTest::newRow("letter case of a shipped one") << QStringLiteral("italiano");
    QTest::newRow("outside the folder") << QStringLiteral("../LANGUAGE/Italiano");
    QTest::newRow("no name") << QString();
}

void TestCliReport::unknownLanguageIsNamed()
{
    QFETCH(QString, language);
    const QString file = m_dir.filePath(QStringLiteral("unknown language.pdf"));
    const CliRun run = runCli({QStringLiteral("report"), m_empty, QStringLiteral("-o"), file,
                               QStringLiteral("--language"), language});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("Unknown language: ") + language), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(file));
}

void TestCliReport::pdfIsADocumentToFile_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dateFormat"); // as the language writes a date, in QDate's pattern
    QTest::addColumn<QChar>("thousands");
    for (const QString &configuration : {QStringLiteral("sample"), QStringLiteral("largest")}) {
        const QByteArray name = configuration.toUtf8();
        QTest::newRow(name + ", English")
            << configuration << QStringLiteral("English") << QStringLiteral("dd/MM/yyyy") << QChar(u',');
        QTest::newRow(name + ", Italiano")
            << configuration << QStringLiteral("Italiano") << QStringLiteral("dd/MM/yyyy") << QChar(u'.');
        QTest::newRow(name + ", Deutsch")
            << configuration << QStringLiteral("Deutsch") << QStringLiteral("dd.MM.yyyy") << QChar(u'.');
    }
}

void TestCliReport::pdfIsADocumentToFile()
{
    QFETCH(QString, configuration);
    QFETCH(QString, language);
    QFETCH(QString, dateFormat);
    QFETCH(QChar, thousands);
    const QString project = configuration == u"sample" ? m_sample : m_largest;
    const QString file = m_dir.filePath(configuration + u'-' + language + QStringLiteral(".pdf"));
    const QDate before = QDate::currentDate();
    const CliRun run =
        runCli({QStringLiteral("report"), project, QStringLiteral("-o"), file, QStringLiteral("--at"),
                QStringLiteral("2026-06-01"), QStringLiteral("--language"), language,
                QStringLiteral("--device-address"), QStringLiteral("10.20.30.40")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const std::optional<QStringList> pages = pdfPages(file);
    if (!pages)
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(pages->size() >= 2, qPrintable(pages->join(u'\f')));
    lang::TextTable texts;
    QVERIFY(lang::Load_Language(QStringLiteral(CX_LANGUAGES_DIR), language, texts).unreadable.isEmpty());
    const QString all = pages->join(u'\n');
    const QString text = flowing(all);

    // Every page says what it belongs to and where it stands.
    const QStringList created{before.toString(dateFormat), QDate::currentDate().toString(dateFormat)};
    for (qsizetype page = 0; page < pages->size(); ++page) {
        const QString onPage = flowing(pages->at(page));
        const QString number =
            texts[TextId::ReportPageOf].arg(QString::number(page + 1), QString::number(pages->size()));
        for (const QString &mark : {texts[TextId::ReportConfiguration] + QStringLiteral(": ") + configuration,
                                    QStringLiteral("CX5183 Configurator"), number})
            QVERIFY2(
                onPage.contains(mark),
                qPrintable(
                    QStringLiteral("page %1 lacks \"%2\":\n%3").arg(page + 1).arg(mark, pages->at(page))));
        QVERIFY2(onPage.contains(created.first()) || onPage.contains(created.last()),
                 qPrintable(pages->at(page)));
    }

    // No heading of a table is cut inside a word.
    QStringList headings;
    const QList<tables::ColumnDef> &columns = tables::variables::layout().columns;
    for (qsizetype column = 1; column < columns.size(); ++column) // the row number's is "#"
        headings.append(texts[columns.at(column).headerText]);
    for (const TextId id : {TextId::ReportRow, TextId::ReportEnabled, TextId::ReportMnemonic,
                            TextId::ReportCertificate, TextId::ReportFindings, TextId::ReportFile,
                            TextId::ReportSize, TextId::ReportChecksum, TextId::ReportState})
        headings.append(texts[id]);
    for (const QString &heading : std::as_const(headings)) {
        for (const QString &word : wordsOf(heading))
            QVERIFY2(holdsWord(all, word),
                     qPrintable(QStringLiteral("\"%1\" of the heading \"%2\" is not whole:\n%3")
                                    .arg(word, heading, all)));
    }

    // The map: the offset of every line's first byte before it, the columns numbered, and its key.
    const int lines = (1438 + 31) / 32;
    for (int line = 0; line < lines; ++line)
        QVERIFY2(all.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s").arg(line * 32))),
                 qPrintable(QStringLiteral("no line of the map starts at byte %1").arg(line * 32)));
    QStringList offsets;
    for (int column = 0; column < 32; ++column)
        offsets.append(QString::number(column));
    QVERIFY(all.contains(QRegularExpression(offsets.join(QStringLiteral("\\s+")))));
    for (const TextId key :
         {TextId::ReportMapKey, TextId::ReportMapUsed, TextId::ReportMapConflict, TextId::ReportMapFree})
        QVERIFY2(text.contains(flowing(texts[key])), qPrintable(texts[key]));

    // Each bank file by its name, with its size in the language's form; the checksum on bank1.bin's line.
    const QString bank1 = pathsOf(project).Conf_Dir + QStringLiteral("/bin/bank1.bin");
    const QString bank2 = pathsOf(project).Conf_Dir + QStringLiteral("/bin/bank2.bin");
    const QRegularExpression bank1Line(
        QStringLiteral("bin/bank1\\.bin\\s+%1\\s.*%2")
            .arg(QRegularExpression::escape(grouped(QFileInfo(bank1).size(), thousands)),
                 checksumOf(project)));
    QVERIFY2(all.contains(bank1Line), qPrintable(all));
    QVERIFY2(holdsWord(all, QStringLiteral("bin/bank2.bin")) &&
                 all.contains(grouped(QFileInfo(bank2).size(), thousands)),
             qPrintable(all));
    QVERIFY(text.contains(flowing(texts[TextId::ReportBankMatches])));
    // Below the checksum, each bank file's SHA-256, as sha256sum gives it, in groups of 16 digits.
    for (const QString &bank : {bank1, bank2}) {
        const QString sum =
            QString::fromLatin1(QCryptographicHash::hash(readAll(bank), QCryptographicHash::Sha256).toHex());
        QVERIFY(holdsWord(all, texts[TextId::ReportSha256]));
        for (qsizetype at = 0; at < sum.size(); at += 16)
            QVERIFY2(holdsWord(all, sum.mid(at, 16)), qPrintable(sum + u'\n' + all));
    }

    // The record to sign, and the one address this program last used.
    for (const TextId label : {TextId::ReportRecord, TextId::ReportCommissionedBy, TextId::ReportSignature,
                               TextId::ReportLastAddressUsed})
        for (const QString &word : wordsOf(texts[label])) // a label may wrap in its cell
            QVERIFY2(holdsWord(all, word), qPrintable(texts[label]));
    QVERIFY(text.contains(QStringLiteral("10.20.30.40")));

    // A disabled certificate still tells what is wrong with it, its dates in the language's form.
    if (configuration == u"sample") {
        const QString disabled = texts[TextId::ReportDisabled] + u';';
        const qsizetype at = text.indexOf(disabled);
        QVERIFY2(at >= 0, qPrintable(all));
        QVERIFY2(text.mid(at, 400).contains(QDate(2025, 11, 30).toString(dateFormat)),
                 qPrintable(text.mid(at, 400)));
    }
}

QTEST_GUILESS_MAIN(TestCliReport)
#include "test_cli_report.moc"
