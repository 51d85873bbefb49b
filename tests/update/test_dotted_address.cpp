#include "update/dotted_address.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDottedAddress : public QObject
{
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
};

void TestDottedAddress::splits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("octets");

    QTest::newRow("default address") << "192.168.2.205" << QStringList{u"192"_s, u"168"_s, u"2"_s, u"205"_s};
    QTest::newRow("blanks around parts")
        << " 10 . 1 . 2 . 3 " << QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s};
    QTest::newRow("hex octet") << "$A.0x1.2.3" << QStringList{u"$A"_s, u"0x1"_s, u"2"_s, u"3"_s};
    QTest::newRow("zeros and max") << "0.0.0.255" << QStringList{u"0"_s, u"0"_s, u"0"_s, u"255"_s};
    QTest::newRow("three parts") << "10.0.0" << QStringList{};
    QTest::newRow("five parts") << "1.2.3.4.5" << QStringList{};
    QTest::newRow("octet too large") << "300.1.1.1" << QStringList{};
    QTest::newRow("negative octet") << "1.-1.1.1" << QStringList{};
    QTest::newRow("empty part") << "1..1.1" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("host name") << "device.local" << QStringList{};
}

void TestDottedAddress::splits()
{
    QFETCH(QString, text);
    QFETCH(QStringList, octets);
    const std::optional<QStringList> split = update::splitDottedAddress(text);
    QCOMPARE(split.has_value(), !octets.isEmpty());
    if (split)
        QCOMPARE(*split, octets);
}

QTEST_GUILESS_MAIN(TestDottedAddress)
#include "test_dotted_address.moc"
