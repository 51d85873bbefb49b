#include "settings/pargen_validation.h"

#include <QTest>

using namespace settings;
using namespace Qt::StringLiterals;

using Edits = QList<QPair<int, QString>>;
Q_DECLARE_METATYPE(Edits)

class TestParGenValidation : public QObject
{
    Q_OBJECT

private slots:
    void firstFailingRule_data();
    void firstFailingRule();
    void everyRuleNamesItsField_data();
    void everyRuleNamesItsField();
};

namespace {

constexpr int kPasses = -1;

// The index of the failing rule's message, which language files set by number; kPasses when all pass.
int messageOf(const std::optional<lang::TextId> &failure)
{
    return failure ? int(*failure) : kPasses;
}

// A new project's values with a poll time, which pass every rule.
ParameterValues passingValues()
{
    ParameterValues values = defaultParameters(DefaultsFor::MissingFile);
    values[NTP_Poll_Time] = u"60"_s;
    return values;
}

} // namespace

void TestParGenValidation::firstFailingRule_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("fromNewProject");
    QTest::addColumn<int>("message");

    const auto row = [](const char *name, const Edits &edits, int message) {
        QTest::newRow(name) << edits << false << message;
    };
    QTest::newRow("new project: empty poll time") << Edits{} << true << 1921;
    row("all defaults with a poll time", {}, kPasses);

    row("poll time 0", {{NTP_Poll_Time, u"0"_s}}, kPasses);
    row("poll time 10000000", {{NTP_Poll_Time, u"10000000"_s}}, kPasses);
    row("poll time 10000001", {{NTP_Poll_Time, u"10000001"_s}}, 1921);
    row("poll time -1", {{NTP_Poll_Time, u"-1"_s}}, 1921);
    row("poll time empty", {{NTP_Poll_Time, QString()}}, 1921);
    row("poll time beyond 32 bits", {{NTP_Poll_Time, u"4294967297"_s}}, 1921);

    for (const auto &[param, message] :
         {std::pair{IEC61850_Server_Port, 437}, std::pair{Modbus_TCP_Slave_Port, 650}}) {
        const QByteArray side = param == IEC61850_Server_Port ? "IEC 61850" : "Modbus";
        for (const char *port : {"0", "9999", "10001", "65535", "0x2710 "}) {
            const bool passes = QByteArray(port) != "0x2710 ";
            QTest::addRow("%s port \"%s\"", side.constData(), port)
                << Edits{{param, QString::fromLatin1(port)}} << false << (passes ? kPasses : message);
        }
        for (const char *port : {"10000", "0x2710", "65536", "-1", "", "abc"})
            QTest::addRow("%s port \"%s\"", side.constData(), port)
                << Edits{{param, QString::fromLatin1(port)}} << false << message;
    }
    row("same port for both servers", {{IEC61850_Server_Port, u"502"_s}}, kPasses);

    row("octet 256", {{IEC61850_Server_IP1, u"256"_s}}, 607);
    row("octet -1", {{IEC61850_Server_IP2, u"-1"_s}}, 608);
    row("octet empty", {{IEC61850_Server_SM3, QString()}}, 613);
    row("octet trailing blank", {{IEC61850_Server_IP4, u"12 "_s}}, 610);
    row("octet leading blank", {{IEC61850_Server_IP4, u" 12"_s}}, kPasses);
    row("octet plus sign", {{IEC61850_Server_IP4, u"+12"_s}}, kPasses);
    row("octet leading zero", {{IEC61850_Server_IP4, u"012"_s}}, kPasses);
    row("octet $FF", {{Modbus_TCP_Slave_IP1, u"$FF"_s}}, kPasses);
    row("octet 0xff", {{Modbus_TCP_Slave_IP1, u"0xff"_s}}, kPasses);
    row("octet 0x100", {{Modbus_TCP_Slave_IP1, u"0x100"_s}}, 638);
    row("octet leading tab", {{Modbus_TCP_Slave_SM2, u"\t1"_s}}, 643);

    row("DNS off: bad DNS octets pass",
        {{Eth_Conn_Primary_DNS1, u"abc"_s}, {Eth_Conn_Secondary_DNS4, u"999"_s}}, kPasses);
    row("DNS on: first bad primary octet",
        {{Eth_Conn_Enable_DNS, u"1"_s}, {Eth_Conn_Primary_DNS3, u"abc"_s}, {Eth_Conn_Primary_DNS4, u"x"_s}},
        1953);
    row("DNS on: bad secondary octet", {{Eth_Conn_Enable_DNS, u"1"_s}, {Eth_Conn_Secondary_DNS4, u"256"_s}},
        1958);
    row("DNS on: good octets pass", {{Eth_Conn_Enable_DNS, u"1"_s}}, kPasses);

    row("IEC 61850 gateway off: bad gateway passes", {{IEC61850_Server_GAT2, u"abc"_s}}, kPasses);
    row("IEC 61850 gateway on: bad gateway fails",
        {{IEC61850_Server_EN_GAT, u"1"_s}, {IEC61850_Server_GAT2, u"abc"_s}}, 616);
    row("Modbus gateway off: bad gateway passes", {{Modbus_TCP_Slave_GAT4, u"x"_s}}, kPasses);
    row("Modbus gateway on: bad gateway fails",
        {{Modbus_TCP_Slave_EN_GAT, u"1"_s}, {Modbus_TCP_Slave_GAT4, u"x"_s}}, 649);
    row("gateway boxes do not cross", {{Modbus_TCP_Slave_EN_GAT, u"1"_s}, {IEC61850_Server_GAT1, u"x"_s}},
        kPasses);

    row("name of blanks", {{IEC61850_Server_Name_Of_Server, u"   "_s}}, 1961);
    row("name of a tab and a line break", {{IEC61850_Server_Name_Of_Server, u"\t\n"_s}}, 1961);
    row("name empty", {{IEC61850_Server_Name_Of_Server, QString()}}, 1961);
    row("name with blanks around", {{IEC61850_Server_Name_Of_Server, u" A "_s}}, kPasses);

    row("DHCP does not skip the IEC 61850 address",
        {{Eth_Conn_DHCP_Cable, u"1"_s}, {IEC61850_Server_IP1, QString()}}, 607);
    row("TLS fields are never checked",
        {{TLS_Server_Enable, u"1"_s}, {TLS_Server_Key, QString()}, {TLS_Server_Key_Password, u"\x01"_s}},
        kPasses);

    row("first failure wins: IEC 61850 before Modbus",
        {{IEC61850_Server_IP1, u"256"_s}, {Modbus_TCP_Slave_Port, u"70000"_s}}, 607);
    row("first failure wins: DNS before IEC 61850",
        {{Eth_Conn_Enable_DNS, u"1"_s}, {Eth_Conn_Primary_DNS1, u"x"_s}, {IEC61850_Server_IP1, u"x"_s}},
        1951);
    row("first failure wins: port before name",
        {{IEC61850_Server_Port, u"10000"_s}, {IEC61850_Server_Name_Of_Server, QString()}}, 437);
    row("first failure wins: Modbus before poll time",
        {{Modbus_TCP_Slave_Port, u"10000"_s}, {NTP_Poll_Time, QString()}}, 650);
}

void TestParGenValidation::firstFailingRule()
{
    QFETCH(Edits, edits);
    QFETCH(bool, fromNewProject);
    QFETCH(int, message);
    ParameterValues values = fromNewProject ? defaultParameters(DefaultsFor::MissingFile) : passingValues();
    for (const auto &[param, text] : edits)
        values[param] = text;
    QCOMPARE(messageOf(Controllo_Dati(values)), message);
}

void TestParGenValidation::everyRuleNamesItsField_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("message");
    const auto octetRows = [](Param first, int firstMessage) {
        for (int n = 0; n < 4; ++n)
            QTest::addRow("%s", parameterInfo(Param(first + n)).key) << int(first + n) << firstMessage + n;
    };
    octetRows(Eth_Conn_Primary_DNS1, 1951);
    octetRows(Eth_Conn_Secondary_DNS1, 1955);
    octetRows(IEC61850_Server_IP1, 607);
    octetRows(IEC61850_Server_SM1, 611);
    octetRows(IEC61850_Server_GAT1, 615);
    octetRows(Modbus_TCP_Slave_IP1, 638);
    octetRows(Modbus_TCP_Slave_SM1, 642);
    octetRows(Modbus_TCP_Slave_GAT1, 646);
    QTest::newRow("IEC61850_Server_Port") << int(IEC61850_Server_Port) << 437;
    QTest::newRow("Name_Of_Server") << int(IEC61850_Server_Name_Of_Server) << 1961;
    QTest::newRow("Modbus_TCP_Slave_Port") << int(Modbus_TCP_Slave_Port) << 650;
    QTest::newRow("NTP_Poll_Time") << int(NTP_Poll_Time) << 1921;
}

void TestParGenValidation::everyRuleNamesItsField()
{
    QFETCH(int, param);
    QFETCH(int, message);
    ParameterValues values = passingValues();
    values[Eth_Conn_Enable_DNS] = u"1"_s;
    values[IEC61850_Server_EN_GAT] = u"1"_s;
    values[Modbus_TCP_Slave_EN_GAT] = u"1"_s;
    QVERIFY(!Controllo_Dati(values).has_value());
    values[param] = u" "_s;
    QCOMPARE(messageOf(Controllo_Dati(values)), message);
}

QTEST_GUILESS_MAIN(TestParGenValidation)
#include "test_pargen_validation.moc"
