/*
 * Checks compiler::diff::compareFolders by writing two configuration folders, A from three fixed
 * project files and B from the same files with text edits applied, then comparing A with B. Edits
 * that only change how a value is written must leave the comparison equal. Real changes must come
 * out as the expected named lines of comparisonText, or as the fields of comparisonJson. Names
 * come from the default text table or from the Italian table loaded from the languages folder, and
 * lines that begin with bin/ are dropped before the text is compared.
 */
#include "compiler/configuration_diff.h"
#include "lang/language_loader.h"
#include "lang/text_table.h"
#include "support/test_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The comparison of two configuration folders by what their settings and cells mean to the device,
// named as the windows name them.
class TestConfigurationDiff : public QObject
{
    Q_OBJECT

private slots:
    // Rows hold edits that change how values are spelled, left out or defaulted, but not what they
    // mean.
    void resavedCopyIsEqual_data();
    void resavedCopyIsEqual();
    // Rows pair edits with the exact lines they must produce, so a change spread over several
    // keys, such as four address octets, is shown to give one line.
    void changeIsOneNamedLine_data();
    void changeIsOneNamedLine();
    void addressInJson();
    void namesInTheLoadedLanguage();
};

namespace {

// One text replaced in one project file.
struct Edit
{
    // Name of one of the three project files written into each folder.
    QString file;
    // Text that must occur in the file; every occurrence is replaced, so each one is chosen to
    // match only the intended spot, as ">102<" matches only the server port.
    QByteArray from;
    QByteArray to;
};

// The base ParGen leaves most keys out, so tests add one by replacing "</Par_Gen>" with the
// element followed by the closing tag.
const QByteArray kParGen = "<Par_Gen><IEC61850_Server_Port>102</IEC61850_Server_Port>"
                           "<IEC61850_Server_EN_GAT>0</IEC61850_Server_EN_GAT>"
                           "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>"
                           "<Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1>"
                           "<Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>"
                           "<TLS_Server_Enable>1</TLS_Server_Enable>"
                           "</Par_Gen><!--SW_VERSION = 1.001-->";
// Two rows that differ in ReadOnly, MultiplicationFactor and Swap. The Swap/SwapWord/Mnemonic text
// used by the edits matches only the first row, which the comparison text calls "row 1".
const QByteArray kVariables =
    "<IEC61850_Variables>"
    "<row Enable=\"Y\" Name=\"Temp\" Type=\"Float\" Length=\"2\" ReadOnly=\"N\" Position=\"10\" "
    "StartBit=\"0\" "
    "Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"t\"/>"
    "<row Enable=\"Y\" Name=\"Level\" Type=\"Int\" Length=\"1\" ReadOnly=\"Y\" Position=\"20\" "
    "StartBit=\"0\" "
    "Conversion=\"None\" MultiplicationFactor=\"2\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"l\"/>"
    "</IEC61850_Variables><!--SW_VERSION = 1.001-->";
// The second certificate is not enabled, so an edit on Enable="N" touches only that row.
const QByteArray kCertificates =
    "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"C1\" Mnemonic=\"a\"/>"
    "<row Enable=\"N\" Certificate=\"C2\" Mnemonic=\"b\"/>"
    "</TLS_Server_Known_Cert><!--SW_VERSION = 1.001-->";

// Writes the three project files into dir, with each edit applied in turn, and also makes an empty
// bin subfolder.
void writeConfiguration(const QString &dir, const QList<Edit> &edits)
{
    QVERIFY(QDir().mkpath(dir + u"/bin"_s));
    QHash<QString, QByteArray> files{{u"ParGen.xml"_s, kParGen},
                                     {u"IEC61850_Variables.xml"_s, kVariables},
                                     {u"TLS_Known_Cert.xml"_s, kCertificates}};
    for (const Edit &edit : edits) {
        // The check stops a mistyped edit from passing unnoticed, because QByteArray::replace
        // leaves the text unchanged when nothing matches; the missing text is printed as the
        // failure message.
        QVERIFY2(files[edit.file].contains(edit.from), edit.from.constData());
        files[edit.file].replace(edit.from, edit.to);
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        QVERIFY(test_support::writeAll(dir + u'/' + file.key(), file.value()));
}

// Folder A always gets the unedited files and B the edited ones, so in each reported change A's
// value comes first and B's second.
compiler::diff::Comparison compareWith(const QList<Edit> &edits, QTemporaryDir &dir)
{
    writeConfiguration(dir.filePath(u"A"_s), {});
    writeConfiguration(dir.filePath(u"B"_s), edits);
    const auto comparison = compiler::diff::compareFolders(dir.filePath(u"A"_s), dir.filePath(u"B"_s), u'.');
    // On failure the error text is only printed as a warning, and a default-built Comparison is
    // returned so that the caller's own check fails or reports instead.
    if (!comparison)
        qWarning("%s", qPrintable(comparison.error()));
    return comparison ? *comparison : compiler::diff::Comparison{};
}

// The expected lines in these tests use the names from the table's default texts.
lang::TextTable englishTexts()
{
    lang::TextTable texts;
    texts.Init_Default_Texts();
    return texts;
}

// The lines about the project files, without those about the banks compiled from them.
QStringList fileLines(const QString &text)
{
    // Keeps the order of the comparison text, so the expected lists must follow the order in which
    // the comparison reports changes.
    QStringList lines;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u"bin/"))
            lines.append(line);
    }
    return lines;
}

} // namespace

void TestConfigurationDiff::resavedCopyIsEqual_data()
{
    QTest::addColumn<QList<Edit>>("edits");

    const QString parGen = u"ParGen.xml"_s;
    const QString variables = u"IEC61850_Variables.xml"_s;
    // Empty elements and empty attributes must read the same as 0 or N.
    QTest::newRow("unticked boxes saved empty") << QList<Edit>{
        {parGen, "<IEC61850_Server_EN_GAT>0</IEC61850_Server_EN_GAT>", "<IEC61850_Server_EN_GAT/>"},
        {parGen, "<Eth_Conn_DHCP_Cable>0<", "<Eth_Conn_DHCP_Cable><"},
        {variables, "ReadOnly=\"N\"", "ReadOnly=\"\""},
        {variables, "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"t\"", "Swap=\"\" SwapWord=\"\" Mnemonic=\"t\""}};
    QTest::newRow("unticked boxes saved as N")
        << QList<Edit>{{parGen, "<Modbus_TCP_Slave_EN_GAT>0<", "<Modbus_TCP_Slave_EN_GAT>N<"},
                       {parGen, "<Eth_Conn_DHCP_Cable>0<", "<Eth_Conn_DHCP_Cable>N<"}};
    // Removing the element entirely must match its written value of 0.
    QTest::newRow("a box the file leaves out")
        << QList<Edit>{{parGen, "<Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>", ""}};
    QTest::newRow("a certificate not enabled, saved empty")
        << QList<Edit>{{u"TLS_Known_Cert.xml"_s, "Enable=\"N\"", "Enable=\"\""}};
    // "01" and "y" must count as ticked, just as "1" and "Y" do.
    QTest::newRow("ticked as the compile reads it")
        << QList<Edit>{{parGen, "<TLS_Server_Enable>1<", "<TLS_Server_Enable>01<"},
                       {variables, "ReadOnly=\"Y\"", "ReadOnly=\"y\""}};
    // A leading zero or plus sign, "1" against "None", and the letter case of a type name must all
    // compare as the same values.
    QTest::newRow("numbers written otherwise")
        << QList<Edit>{{parGen, ">102<", ">0102<"},
                       {parGen, "<Modbus_TCP_Slave_IP1>192<", "<Modbus_TCP_Slave_IP1>+192<"},
                       {variables, "MultiplicationFactor=\"None\"", "MultiplicationFactor=\"1\""},
                       {variables, "Type=\"Float\"", "Type=\"float\""}};
    // Writing out octets 2 and 3 as 168 and 0 matches leaving them out, because those are the
    // values the address reads as when the keys are absent, as the "an address" row shows.
    QTest::newRow("an address at its default written out") << QList<Edit>{
        {parGen, "</Par_Gen>",
         "<Modbus_TCP_Slave_IP2>168</Modbus_TCP_Slave_IP2><Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3>"
         "</Par_Gen>"}};
}

void TestConfigurationDiff::resavedCopyIsEqual()
{
    QFETCH(QList<Edit>, edits);
    QTemporaryDir dir;
    const compiler::diff::Comparison comparison = compareWith(edits, dir);
    // The failure message prints the English comparison text, so a failing row shows which setting
    // differed.
    QVERIFY2(comparison.equal(), qPrintable(compiler::diff::comparisonText(comparison, englishTexts())));
}

void TestConfigurationDiff::changeIsOneNamedLine_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QStringList>("lines");

    const QString parGen = u"ParGen.xml"_s;
    const QString variables = u"IEC61850_Variables.xml"_s;
    // IP1 changing from 192 to 10 and IP4 being added as 7 must give a single line for the whole
    // address, with octets left unwritten shown at their read values (168, 0, and 5 in A).
    QTest::newRow("an address")
        << QList<Edit>{{parGen, "<Modbus_TCP_Slave_IP1>192<", "<Modbus_TCP_Slave_IP1>10<"},
                       {parGen, "</Par_Gen>", "<Modbus_TCP_Slave_IP4>7</Modbus_TCP_Slave_IP4></Par_Gen>"}}
        << QStringList{u"ParGen.xml: Modbus TCP Slave \u203A IP Address: 192.168.0.5 -> 10.168.0.7"_s};
    QTest::newRow("a gateway box and its address")
        << QList<Edit>{{parGen, "<IEC61850_Server_EN_GAT>0<", "<IEC61850_Server_EN_GAT>1<"},
                       {parGen, "</Par_Gen>", "<IEC61850_Server_GAT3>1</IEC61850_Server_GAT3></Par_Gen>"}}
        << QStringList{u"ParGen.xml: IEC61850 Server \u203A Gateway: not ticked -> ticked"_s,
                       u"ParGen.xml: IEC61850 Server \u203A Gateway: 192.168.0.1 -> 192.168.1.1"_s};
    QTest::newRow("a port") << QList<Edit>{{parGen, ">102<", ">103<"}}
                            << QStringList{u"ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103"_s};
    // An element that is absent in A shows as the empty text "" in the line.
    QTest::newRow("a text")
        << QList<Edit>{{parGen, "</Par_Gen>", "<Eth_Conn_Device_Name>gx</Eth_Conn_Device_Name></Par_Gen>"}}
        << QStringList{u"ParGen.xml: Ethernet Connection \u203A Device Name (Hostname): \"\" -> \"gx\""_s};
    // A value other than 0 or 1 is not shown as ticked or not ticked; it is printed as the number.
    QTest::newRow("a switch the device gets as another number")
        << QList<Edit>{{parGen, "<TLS_Server_Enable>1<", "<TLS_Server_Enable>2<"}}
        << QStringList{u"ParGen.xml: TLS (Transport Layer Security) Server \u203A Enable TLS: ticked -> 2"_s};
    QTest::newRow("a list's box") << QList<Edit>{{variables, "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"t\"",
                                                  "Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"t\""}}
                                  << QStringList{
                                         u"IEC61850_Variables.xml: row 1: Swap: not ticked -> ticked"_s};
}

void TestConfigurationDiff::changeIsOneNamedLine()
{
    QFETCH(QList<Edit>, edits);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    // Only the project-file lines are compared, so lines about bin/ files cannot make this test
    // fail.
    const compiler::diff::Comparison comparison = compareWith(edits, dir);
    QCOMPARE(fileLines(compiler::diff::comparisonText(comparison, englishTexts())), lines);
}

void TestConfigurationDiff::addressInJson()
{
    QTemporaryDir dir;
    const compiler::diff::Comparison comparison =
        compareWith({{u"ParGen.xml"_s, "<Modbus_TCP_Slave_IP1>192<", "<Modbus_TCP_Slave_IP1>10<"}}, dir);
    // Parsing and lookup fall back to an empty array on any error, and the isEmpty check then
    // fails the test instead of reading a missing element.
    const QJsonArray differences = QJsonDocument::fromJson(compiler::diff::comparisonJson(comparison))
                                       .object()
                                       .value(u"differences"_s)
                                       .toArray();
    QVERIFY(!differences.isEmpty());
    const QJsonObject address = differences.first().toObject();
    QCOMPARE(address.value(u"file"_s).toString(), u"ParGen.xml"_s);
    // The item is the group name shared by the four octet keys, and the "keys" array lists them in
    // octet order.
    QCOMPARE(address.value(u"item"_s).toString(), u"Modbus_TCP_Slave_IP"_s);
    QCOMPARE(address.value(u"name"_s).toString(), u"Modbus TCP Slave \u203A IP Address"_s);
    QCOMPARE(address.value(u"keys"_s).toArray(),
             QJsonArray({u"Modbus_TCP_Slave_IP1"_s, u"Modbus_TCP_Slave_IP2"_s, u"Modbus_TCP_Slave_IP3"_s,
                         u"Modbus_TCP_Slave_IP4"_s}));
    QCOMPARE(address.value(u"change"_s).toString(), u"changed"_s);
    QCOMPARE(address.value(u"a"_s).toString(), u"192.168.0.5"_s);
    QCOMPARE(address.value(u"b"_s).toString(), u"10.168.0.5"_s);
}

void TestConfigurationDiff::namesInTheLoadedLanguage()
{
    QTemporaryDir dir;
    const compiler::diff::Comparison comparison =
        compareWith({{u"ParGen.xml"_s, ">102<", ">103<"},
                     {u"ParGen.xml"_s, "<Modbus_TCP_Slave_EN_GAT>0<", "<Modbus_TCP_Slave_EN_GAT>1<"}},
                    dir);
    lang::TextTable italian;
    // The language name is checked first so that a failed load is reported here, rather than as a
    // confusing mismatch of English names below.
    QCOMPARE(lang::Load_Language(QStringLiteral(CX_LANGUAGES_DIR), u"Italiano"_s, italian).languageName,
             u"Italiano"_s);
    // The Modbus gateway box goes from 0 to 1, so the Italian text for not ticked and ticked must
    // appear along with the translated group and setting names.
    QCOMPARE(fileLines(compiler::diff::comparisonText(comparison, italian)),
             QStringList({u"ParGen.xml: Server IEC61850 \u203A Porta: 102 -> 103"_s,
                          u"ParGen.xml: Modbus TCP Slave \u203A Gateway: non selezionata -> selezionata"_s}));
}

QTEST_GUILESS_MAIN(TestConfigurationDiff)
#include "test_configuration_diff.moc"
