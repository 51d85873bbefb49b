/*
 * Tests how ParGen.xml is read and written. buildParGenDocument must keep a fixed key order.
 * loadParGen must give defaults for a missing file and for missing keys, fall back to older keys,
 * parse flags, pick its root and keep values exactly, while a malformed file is reported and not
 * defaulted. saveParGen must produce a fixed shape, round-trip every value and fail with a reason.
 * File contents go through writeParGen to one fixed path in m_dir, which each call truncates and
 * overwrites.
 */
#include "expected_reason.h"
#include "settings/pargen_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace settings;
using namespace Qt::StringLiterals;

class TestParGenFile : public QObject
{
    Q_OBJECT

private slots:
    void keysAreWrittenInTheirFixedOrder();
    void missingFileGivesEveryDefault();
    void loading_data();
    void loading();
    void malformedFileIsReportedNotDefaulted_data();
    void malformedFileIsReportedNotDefaulted();
    void savedFileHasFixedOrderCommentAndNoDeclaration();
    void roundTripKeepsValuesExactly();
    void saveIntoMissingFolderFailsWithReason();

private:
    QString writeParGen(const QByteArray &content);
    // A single temporary folder serves every test of the object, so each loaded file replaces the
    // one before.
    QTemporaryDir m_dir;
};

namespace {

// A file holding the given elements inside Par_Gen.
QByteArray parGenWith(const QByteArray &elements)
{
    // The version comment after the root matches the ending that saveParGen writes.
    return "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.001-->";
}

// Lists the names of direct children only. A comment node gives an empty name, which the check on
// the saved file relies on.
QStringList childNames(pugi::xml_node node)
{
    QStringList names;
    for (pugi::xml_node child : node.children())
        names << QString::fromUtf8(child.name());
    return names;
}

} // namespace

QString TestParGenFile::writeParGen(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("ParGen.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the fixture");
    file.write(content);
    return path;
}

void TestParGenFile::keysAreWrittenInTheirFixedOrder()
{
    // The list is compared exactly, so any key that is added, dropped or moved in the written
    // document fails the test.
    const QStringList expected = {
        u"IEC61850_Server_IP1"_s,
        u"IEC61850_Server_IP2"_s,
        u"IEC61850_Server_IP3"_s,
        u"IEC61850_Server_IP4"_s,
        u"IEC61850_Server_SM1"_s,
        u"IEC61850_Server_SM2"_s,
        u"IEC61850_Server_SM3"_s,
        u"IEC61850_Server_SM4"_s,
        u"IEC61850_Server_GAT1"_s,
        u"IEC61850_Server_GAT2"_s,
        u"IEC61850_Server_GAT3"_s,
        u"IEC61850_Server_GAT4"_s,
        u"IEC61850_Server_EN_GAT"_s,
        u"IEC61850_Server_Port"_s,
        u"IEC61850_Server_Password"_s,
        u"IEC61850_Server_Name_Of_Server"_s,
        u"Eth_Conn_Device_Name"_s,
        u"Eth_Conn_DHCP_Cable"_s,
        u"Eth_Conn_DHCP_WiFi"_s,
        u"Eth_Conn_Enable_DNS"_s,
        u"Eth_Conn_Primary_DNS1"_s,
        u"Eth_Conn_Primary_DNS2"_s,
        u"Eth_Conn_Primary_DNS3"_s,
        u"Eth_Conn_Primary_DNS4"_s,
        u"Eth_Conn_Secondary_DNS1"_s,
        u"Eth_Conn_Secondary_DNS2"_s,
        u"Eth_Conn_Secondary_DNS3"_s,
        u"Eth_Conn_Secondary_DNS4"_s,
        u"TLS_Server_Enable"_s,
        u"TLS_Server_Key"_s,
        u"TLS_Server_Key_Password"_s,
        u"TLS_Server_Server_Certificate"_s,
        u"TLS_Server_Root_Certificate"_s,
        u"TLS_Server_Enable_Known_Cert"_s,
        u"Modbus_TCP_Slave_IP1"_s,
        u"Modbus_TCP_Slave_IP2"_s,
        u"Modbus_TCP_Slave_IP3"_s,
        u"Modbus_TCP_Slave_IP4"_s,
        u"Modbus_TCP_Slave_SM1"_s,
        u"Modbus_TCP_Slave_SM2"_s,
        u"Modbus_TCP_Slave_SM3"_s,
        u"Modbus_TCP_Slave_SM4"_s,
        u"Modbus_TCP_Slave_GAT1"_s,
        u"Modbus_TCP_Slave_GAT2"_s,
        u"Modbus_TCP_Slave_GAT3"_s,
        u"Modbus_TCP_Slave_GAT4"_s,
        u"Modbus_TCP_Slave_EN_GAT"_s,
        u"Modbus_TCP_Slave_Port"_s,
        u"Modbus_TCP_Slave_Read_Input_Register"_s,
        u"NTP_Server_URL"_s,
        u"NTP_Poll_Time"_s,
    };
    pugi::xml_document doc;
    buildParGenDocument(doc, defaultParameters(DefaultsFor::MissingFile));
    // The built document's first child is its root, so this lists the keys in the order they were
    // written.
    QCOMPARE(childNames(doc.first_child()), expected);
}

void TestParGenFile::missingFileGivesEveryDefault()
{
    // The folder does not exist, so the status is Missing and not Unreadable, and every value is a
    // missing-file default.
    const ParGenLoad load = loadParGen(m_dir.filePath(QStringLiteral("absent/ParGen.xml")));
    QCOMPARE(load.status, ParGenLoad::Status::Missing);
    const ParameterValues &v = load.values;
    // Joins four consecutive parameters with dots. This relies on the four octets of one address
    // being adjacent in Param.
    const auto octets = [&v](Param first) {
        return QStringList{v[first], v[first + 1], v[first + 2], v[first + 3]}.join(u'.');
    };
    QCOMPARE(octets(IEC61850_Server_IP1), u"192.168.0.10"_s);
    QCOMPARE(octets(IEC61850_Server_SM1), u"255.255.255.0"_s);
    QCOMPARE(octets(IEC61850_Server_GAT1), u"192.168.0.1"_s);
    QCOMPARE(v[IEC61850_Server_EN_GAT], u"0"_s);
    QCOMPARE(v[IEC61850_Server_Port], u"102"_s);
    QCOMPARE(v[IEC61850_Server_Password], QString());
    QCOMPARE(v[IEC61850_Server_Name_Of_Server], u"Gateway"_s);
    QCOMPARE(v[Eth_Conn_Device_Name], QString());
    QCOMPARE(v[Eth_Conn_DHCP_Cable], u"0"_s);
    QCOMPARE(v[Eth_Conn_DHCP_WiFi], u"0"_s);
    QCOMPARE(v[Eth_Conn_Enable_DNS], u"0"_s);
    QCOMPARE(octets(Eth_Conn_Primary_DNS1), u"8.8.8.8"_s);
    QCOMPARE(octets(Eth_Conn_Secondary_DNS1), u"8.8.8.8"_s);
    QCOMPARE(v[TLS_Server_Enable], u"0"_s);
    QCOMPARE(v[TLS_Server_Key], QString());
    QCOMPARE(v[TLS_Server_Key_Password], QString());
    QCOMPARE(v[TLS_Server_Server_Certificate], QString());
    QCOMPARE(v[TLS_Server_Root_Certificate], QString());
    QCOMPARE(v[TLS_Server_Enable_Known_Cert], u"0"_s);
    QCOMPARE(octets(Modbus_TCP_Slave_IP1), u"192.168.0.5"_s);
    QCOMPARE(octets(Modbus_TCP_Slave_SM1), u"255.255.255.0"_s);
    QCOMPARE(octets(Modbus_TCP_Slave_GAT1), u"192.168.0.1"_s);
    QCOMPARE(v[Modbus_TCP_Slave_EN_GAT], u"0"_s);
    QCOMPARE(v[Modbus_TCP_Slave_Port], u"502"_s);
    QCOMPARE(v[Modbus_TCP_Slave_Read_Input_Register], u"0"_s);
    QCOMPARE(v[NTP_Server_URL], QString());
    // The poll time defaults to empty, which is why the check command rejects a new project.
    QCOMPARE(v[NTP_Poll_Time], QString());
}

void TestParGenFile::loading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("expected");

    // The parameter is carried through the test data as an int and indexed as an int in loading().
    const auto row = [](const char *name, const QByteArray &content, Param param, const QString &expected) {
        QTest::newRow(name) << content << int(param) << expected;
    };
    // Missing keys
    row("secondary DNS 3 missing from a file",
        parGenWith("<Eth_Conn_Secondary_DNS1>1</Eth_Conn_Secondary_DNS1>"), Eth_Conn_Secondary_DNS3, u"4"_s);
    row("secondary DNS 4 missing from a file", parGenWith(""), Eth_Conn_Secondary_DNS4, u"4"_s);
    row("secondary DNS 1 missing from a file", parGenWith(""), Eth_Conn_Secondary_DNS1, u"8"_s);
    row("name missing from a file", parGenWith(""), IEC61850_Server_Name_Of_Server, u"Gateway"_s);
    // An element that is present but empty gives an empty value and not the default.
    row("empty element is an empty value, not the default", parGenWith("<IEC61850_Server_Name_Of_Server/>"),
        IEC61850_Server_Name_Of_Server, QString());

    // Older keys
    row("older address key", parGenWith("<Ethernet_IP1>10</Ethernet_IP1>"), IEC61850_Server_IP1, u"10"_s);
    row("older mask key", parGenWith("<Ethernet_SM4>128</Ethernet_SM4>"), IEC61850_Server_SM4, u"128"_s);
    row("older gateway key", parGenWith("<Ethernet_GAT2>7</Ethernet_GAT2>"), IEC61850_Server_GAT2, u"7"_s);
    row("older gateway flag", parGenWith("<Ethernet_EN_GAT>1</Ethernet_EN_GAT>"), IEC61850_Server_EN_GAT,
        u"1"_s);
    row("current key wins over older key",
        parGenWith("<Ethernet_IP1>10</Ethernet_IP1><IEC61850_Server_IP1>11</IEC61850_Server_IP1>"),
        IEC61850_Server_IP1, u"11"_s);
    // A current key that is present wins over the older key even when it is empty and comes first
    // in the file.
    row("current key wins even when empty",
        parGenWith("<IEC61850_Server_IP1/><Ethernet_IP1>10</Ethernet_IP1>"), IEC61850_Server_IP1, QString());
    // The Modbus side has no older keys, so Ethernet_IP1 is ignored and its first octet keeps the
    // key default "192".
    row("older key of the Modbus side does not exist", parGenWith("<Ethernet_IP1>10</Ethernet_IP1>"),
        Modbus_TCP_Slave_IP1, u"192"_s);

    // DNS loading rule
    row("primary DNS from its key",
        parGenWith(
            "<IEC61850_Server_DNS1>1</IEC61850_Server_DNS1><Eth_Conn_Primary_DNS1>2</Eth_Conn_Primary_DNS1>"),
        Eth_Conn_Primary_DNS1, u"2"_s);
    row("primary DNS from the older key", parGenWith("<IEC61850_Server_DNS3>9</IEC61850_Server_DNS3>"),
        Eth_Conn_Primary_DNS3, u"9"_s);
    row("primary DNS absent", parGenWith("<IEC61850_Server_DNS3>9</IEC61850_Server_DNS3>"),
        Eth_Conn_Primary_DNS4, u"8"_s);
    row("DNS enabled by the older flag", parGenWith("<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS>"),
        Eth_Conn_Enable_DNS, u"1"_s);
    row("current DNS flag wins over the older one",
        parGenWith(
            "<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS><Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"),
        Eth_Conn_Enable_DNS, u"0"_s);

    // Flags set by "1" only
    row("flag 1", parGenWith("<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>"), Eth_Conn_DHCP_Cable, u"1"_s);
    // These flags are 1 only for the exact text "1". "Y", "01" and " 1" all read as "0".
    row("flag Y", parGenWith("<Eth_Conn_DHCP_Cable>Y</Eth_Conn_DHCP_Cable>"), Eth_Conn_DHCP_Cable, u"0"_s);
    row("flag 01", parGenWith("<Eth_Conn_DHCP_WiFi>01</Eth_Conn_DHCP_WiFi>"), Eth_Conn_DHCP_WiFi, u"0"_s);
    row("flag with blank", parGenWith("<Modbus_TCP_Slave_EN_GAT> 1</Modbus_TCP_Slave_EN_GAT>"),
        Modbus_TCP_Slave_EN_GAT, u"0"_s);
    row("flag read input 1",
        parGenWith("<Modbus_TCP_Slave_Read_Input_Register>1</Modbus_TCP_Slave_Read_Input_Register>"),
        Modbus_TCP_Slave_Read_Input_Register, u"1"_s);

    // Flags set by the integer 1
    row("TLS 1", parGenWith("<TLS_Server_Enable>1</TLS_Server_Enable>"), TLS_Server_Enable, u"1"_s);
    row("TLS 01", parGenWith("<TLS_Server_Enable>01</TLS_Server_Enable>"), TLS_Server_Enable, u"1"_s);
    row("TLS $1", parGenWith("<TLS_Server_Enable>$1</TLS_Server_Enable>"), TLS_Server_Enable, u"1"_s);
    row("TLS leading blank", parGenWith("<TLS_Server_Enable> 1</TLS_Server_Enable>"), TLS_Server_Enable,
        u"1"_s);
    row("TLS trailing blank", parGenWith("<TLS_Server_Enable>1 </TLS_Server_Enable>"), TLS_Server_Enable,
        u"0"_s);
    row("TLS 2", parGenWith("<TLS_Server_Enable>2</TLS_Server_Enable>"), TLS_Server_Enable, u"0"_s);
    row("TLS word", parGenWith("<TLS_Server_Enable>yes</TLS_Server_Enable>"), TLS_Server_Enable, u"0"_s);
    row("known certificates 01",
        parGenWith("<TLS_Server_Enable_Known_Cert>01</TLS_Server_Enable_Known_Cert>"),
        TLS_Server_Enable_Known_Cert, u"1"_s);

    // The first node is the root, whatever it is
    row("declaration before the root",
        "<?xml version=\"1.0\"?>" + parGenWith("<IEC61850_Server_IP1>7</IEC61850_Server_IP1>"),
        IEC61850_Server_IP1, u"192"_s);
    row("comment before the root", "<!--x-->" + parGenWith("<IEC61850_Server_IP1>7</IEC61850_Server_IP1>"),
        IEC61850_Server_IP1, u"192"_s);
    row("comment before the root gives the key default of the secondary DNS", "<!--x-->" + parGenWith(""),
        Eth_Conn_Secondary_DNS4, u"4"_s);
    // The root's name is not checked. Values are read from whatever element is taken as the root.
    row("root of another name", "<Other><IEC61850_Server_IP1>7</IEC61850_Server_IP1></Other>",
        IEC61850_Server_IP1, u"7"_s);
    // An element nested one level deeper is ignored, so the key default applies.
    row("only direct children count",
        parGenWith("<Group><IEC61850_Server_IP1>7</IEC61850_Server_IP1></Group>"), IEC61850_Server_IP1,
        u"192"_s);
    // When a key appears twice, the first element's value is the one used.
    row("first of two elements",
        parGenWith("<NTP_Poll_Time>1</NTP_Poll_Time><NTP_Poll_Time>2</NTP_Poll_Time>"), NTP_Poll_Time,
        u"1"_s);
    // Line breaks and indentation between elements do not affect the values read.
    row("elements split over lines", "<Par_Gen>\r\n  <NTP_Poll_Time>60</NTP_Poll_Time>\r\n</Par_Gen>\r\n",
        NTP_Poll_Time, u"60"_s);

    // Values exactly as stored
    row("leading blank", parGenWith("<IEC61850_Server_IP2> 12</IEC61850_Server_IP2>"), IEC61850_Server_IP2,
        u" 12"_s);
    row("leading zero", parGenWith("<IEC61850_Server_IP2>012</IEC61850_Server_IP2>"), IEC61850_Server_IP2,
        u"012"_s);
    row("only blanks", parGenWith("<IEC61850_Server_Name_Of_Server>   </IEC61850_Server_Name_Of_Server>"),
        IEC61850_Server_Name_Of_Server, u"   "_s);
    row("escaped characters", parGenWith("<NTP_Server_URL>a&amp;b&lt;c</NTP_Server_URL>"), NTP_Server_URL,
        u"a&b<c"_s);
    row("multi-line key",
        parGenWith("<TLS_Server_Key>-----BEGIN-----\nAB\nCD\n-----END-----</TLS_Server_Key>"), TLS_Server_Key,
        u"-----BEGIN-----\nAB\nCD\n-----END-----"_s);
    row("non-ASCII text", parGenWith("<Eth_Conn_Device_Name>Küche-€</Eth_Conn_Device_Name>"),
        Eth_Conn_Device_Name, u"Küche-€"_s);
}

void TestParGenFile::loading()
{
    QFETCH(QByteArray, content);
    QFETCH(int, param);
    QFETCH(QString, expected);
    const ParGenLoad load = loadParGen(writeParGen(content));
    QCOMPARE(load.status, ParGenLoad::Status::Loaded);
    QCOMPARE(load.values[param], expected);
}

void TestParGenFile::malformedFileIsReportedNotDefaulted_data()
{
    QTest::addColumn<QByteArray>("content");
    // An unclosed element, an empty file and plain text are all Unreadable with a reason. Unlike a
    // missing file, none of them gives defaults.
    QTest::newRow("unclosed element") << QByteArray("<Par_Gen><NTP_Poll_Time>1</Par_Gen>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("plain text") << QByteArray("192.168.0.10");
}

void TestParGenFile::malformedFileIsReportedNotDefaulted()
{
    QFETCH(QByteArray, content);
    const ParGenLoad load = loadParGen(writeParGen(content));
    QCOMPARE(load.status, ParGenLoad::Status::Unreadable);
    QVERIFY(!load.error.isEmpty());
}

void TestParGenFile::savedFileHasFixedOrderCommentAndNoDeclaration()
{
    // An old file in another order, with an older key and an element nobody knows.
    const QString path = writeParGen("<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time><Unknown>1</Unknown>"
                                     "<Ethernet_IP1>10</Ethernet_IP1></Par_Gen>");
    const ParGenLoad load = loadParGen(path);
    QString error;
    QVERIFY2(succeeded(saveParGen(path, load.values), error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The saved file starts directly with the root, with no declaration, and its first key is IP1
    // holding the value 10 taken from the older Ethernet_IP1.
    QVERIFY(bytes.startsWith("<Par_Gen><IEC61850_Server_IP1>10</IEC61850_Server_IP1>"));
    QVERIFY(bytes.endsWith("</Par_Gen><!--SW_VERSION = 1.001-->"));
    QVERIFY(!bytes.contains("Unknown"));
    QVERIFY(!bytes.contains("Ethernet_IP1"));
    QVERIFY(bytes.contains("<NTP_Poll_Time>60</NTP_Poll_Time>"));

    pugi::xml_document doc;
    // Comments are parsed this time, so the top level must be exactly the root followed by one
    // comment node. childNames gives the comment an empty name.
    QVERIFY(
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_comments));
    QCOMPARE(childNames(doc), (QStringList{u"Par_Gen"_s, QString()}));
    QCOMPARE(doc.last_child().type(), pugi::node_comment);
    // The root holds exactly one child per parameter. The unknown element and the older key are
    // gone.
    QCOMPARE(childNames(doc.first_child()).size(), int(kParameterCount));
}

void TestParGenFile::roundTripKeepsValuesExactly()
{
    // The test values cover blanks at either end, a leading zero, markup characters, a blank-only
    // name, a multi-line key with an empty line and a trailing newline, a leading newline, a tab
    // and "$FF".
    ParameterValues values = defaultParameters(DefaultsFor::MissingFile);
    values[IEC61850_Server_IP1] = u" 12"_s;
    values[IEC61850_Server_IP2] = u"012"_s;
    values[IEC61850_Server_IP3] = u"12 "_s;
    values[IEC61850_Server_Name_Of_Server] = u" A "_s;
    values[IEC61850_Server_Password] = u"p<&>\"'w"_s;
    values[Eth_Conn_Device_Name] = u"   "_s;
    values[Eth_Conn_DHCP_WiFi] = u"1"_s;
    values[TLS_Server_Key] = u"-----BEGIN KEY-----\nMIIB\n\nAAAA\n-----END KEY-----\n"_s;
    values[TLS_Server_Server_Certificate] = u"\nstarts with a line break"_s;
    values[TLS_Server_Root_Certificate] = u"tab\there"_s;
    values[NTP_Server_URL] = u"pool.ntp.org"_s;
    values[NTP_Poll_Time] = u"$FF"_s;

    const QString path = m_dir.filePath(QStringLiteral("ParGen.xml"));
    QString error;
    QVERIFY2(succeeded(saveParGen(path, values), error), qPrintable(error));
    const ParGenLoad load = loadParGen(path);
    QCOMPARE(load.status, ParGenLoad::Status::Loaded);
    // Every parameter is compared, so untouched defaults must survive the round trip as well as
    // the edited values.
    for (int i = 0; i < kParameterCount; ++i)
        QCOMPARE(load.values[i], values[i]);
}

void TestParGenFile::saveIntoMissingFolderFailsWithReason()
{
    QString error;
    // Saving into a folder that does not exist must fail and fill error with a reason, not create
    // the folder.
    QVERIFY(!succeeded(saveParGen(m_dir.filePath(QStringLiteral("vanished/ParGen.xml")),
                                  defaultParameters(DefaultsFor::MissingFile)),
                       error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestParGenFile)
#include "test_pargen_file.moc"
