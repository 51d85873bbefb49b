/*
 * Checks compiler::ParameterBank, which reads a ParGen.xml with Load and, once Seal is called,
 * writes a fixed 2048-byte image. The last four bytes of the image, at 0x7FC, hold the
 * little-endian sum of the bytes before them. Each test calls Reset, then Load, then Seal, mostly
 * through the sealed helper, and compares byte ranges at fixed offsets against the expected bytes.
 * Load also fills a TIEC61850 and an NTP text, which serverValuesForBank2 checks. A failed Load is
 * read through succeeded, whose reason text must come from the XML parser.
 */
#include "compiler/compiler_test_support.h"
#include "expected_reason.h"

#include "compiler/parameter_bank.h"

#include <QTemporaryDir>
#include <QtEndian>

using namespace compiler_test;

// The image bytes expected in these tests are written little-endian, as the checksum and the 0x5E8
// value show.
class TestParameterBank : public QObject
{
    Q_OBJECT

private:
    // Reset, Load and Seal of a ParGen.xml holding the given elements; empty when the file is missing.
    QByteArray sealed(const std::optional<QByteArray> &content, compiler::TIEC61850 *settings = nullptr,
                      QString *ntp = nullptr)
    {
        // The temporary folder and the file go away when the helper returns, so Load must finish
        // reading before then.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
        if (content)
            writeFile(path, *content);
        compiler::ParameterBank bank;
        bank.Reset();
        compiler::TIEC61850 localSettings;
        QString localNtp;
        QString reason;
        // A failed Load is only warned about, and the image is still sealed, so callers compare
        // whatever bank state Reset and the partial Load left.
        if (!succeeded(bank.Load(path, settings ? *settings : localSettings, ntp ? *ntp : localNtp), reason))
            qWarning("Load failed: %s", qPrintable(reason));
        QByteArray output;
        bank.Seal(output, 0);
        return output;
    }

    // The image right after Reset, without any checksum; the tests add the checksum bytes
    // themselves.
    static QByteArray resetImage()
    {
        QByteArray image(2048, '\0');
        put(image, 0x000, bytes("90 D0 03"));
        put(image, 0x004, bytes("90 D0 03"));
        put(image, 0x00C, bytes("80 25"));
        put(image, 0x028, bytes("C0 A8 02 CD"));
        put(image, 0x02C, bytes("FF FF FF"));
        put(image, 0x030, bytes("FF FF FF FF"));
        put(image, 0x034, bytes("10 27"));
        put(image, 0x036, bytes("11 27"));
        put(image, 0x038, bytes("11 27"));
        put(image, 0x1B4, bytes("08 08 08 08 08 08 08 08"));
        return image;
    }

private slots:
    void resetImageWithoutParGen()
    {
        QByteArray expected = resetImage();
        // Without the driver's block address the sum is 3470 - 0x04 - 0x08 = 3458.
        put(expected, 0x7FC, bytes("82 0D 00 00"));
        // Even with no file written, the sealed output is the reset image plus its checksum,
        // 0x0D82 = 3458.
        QCOMPARE(sealed(std::nullopt), expected);
    }

    void allDefaultsImage()
    {
        compiler::ParameterBank bank;
        bank.Reset();
        compiler::TIEC61850 settings;
        QString ntp;
        // Loads a fixture file instead of building one with parGen, so the whole image can be
        // checked against one full expected layout.
        QVERIFY(bank.Load(fixture(QStringLiteral("all_defaults/ParGen.xml")), settings, ntp));
        // Written before Seal, so the checksum counts these bytes: 00 04 08 00 add 12 to the sum.
        bank.writeU32(0x5E8, 0x80400);
        QByteArray output;
        // Seal returns the position just past the image, here 0 + 2048.
        QCOMPARE(bank.Seal(output, 0), 2048);

        QByteArray expected(2048, '\0');
        put(expected, 0x000, bytes("90 D0 03"));
        put(expected, 0x004, bytes("90 D0 03"));
        put(expected, 0x00C, bytes("80 25"));
        put(expected, 0x028, bytes("C0 A8 00 05 | FF FF FF 00 | FF FF FF FF | 10 27 | F6 01 | F6 01"));
        put(expected, 0x040, bytes("E8 03 00 00"));
        put(expected, 0x061, bytes("40"));
        put(expected, 0x184, bytes("C0 A8 00 0A | FF FF FF 00 | FF FF FF FF"));
        put(expected, 0x1B4, bytes("08 08 08 08 08 08 08 08"));
        put(expected, 0x574, "Gateway");
        put(expected, 0x5E8, bytes("00 04 08 00"));
        put(expected, 0x66C, "1.001");
        // 0x1B9A little-endian, which the next check confirms as 7066.
        put(expected, 0x7FC, bytes("9A 1B 00 00"));
        QCOMPARE(output, expected);
        QCOMPARE(qFromLittleEndian<quint32>(output.constData() + 0x7FC), 7066u);
        QCOMPARE(settings.port, quint16(102));
        QVERIFY(ntp.isEmpty());
    }

    void sealWritesAtPositionAndKeepsBufferBeyond()
    {
        compiler::ParameterBank bank;
        bank.Reset();
        QByteArray output(4096, '\x55');
        // 1024 + 2048 = 3072, so the return value marks where the image ends.
        QCOMPARE(bank.Seal(output, 1024), 3072);
        // Seal writes into the buffer in place: the size stays 4096 and the bytes just before and
        // just after the image stay 0x55.
        QCOMPARE(output.size(), 4096);
        QCOMPARE(output.mid(1024, 4), bytes("90 D0 03 00"));
        QCOMPARE(output.at(1023), '\x55');
        QCOMPARE(output.at(3072), '\x55');
    }

    void loadedField_data()
    {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray name20 =
            "<IEC61850_Server_Name_Of_Server>ABCDEFGHIJKLMNOPQRST</IEC61850_Server_Name_Of_Server>";
        // Of the 16 bytes kept for the server name, 15 hold text and the last is always 0.
        QTest::newRow("server name cut to 15") << name20 << 0x574 << QByteArray("ABCDEFGHIJKLMNO\0", 16);
        // An empty element gives an empty name, all zeros, while a missing element gives the
        // default "Gateway".
        QTest::newRow("empty server name element")
            << QByteArray("<IEC61850_Server_Name_Of_Server/>") << 0x574 << QByteArray(16, '\0');
        QTest::newRow("missing server name")
            << QByteArray() << 0x574 << QByteArray("Gateway\0\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("server name kept untrimmed")
            << QByteArray("<IEC61850_Server_Name_Of_Server> GW </IEC61850_Server_Name_Of_Server>") << 0x574
            << QByteArray(" GW \0", 5);
        // Each character is stored as the low byte of its code point: ü (U+00FC) becomes FC, and €
        // (U+20AC) becomes AC.
        QTest::newRow("device name Latin-1 and beyond")
            << QByteArray("<Eth_Conn_Device_Name>\xC3\xBC\xE2\x82\xAC</Eth_Conn_Device_Name>") << 0x514
            << bytes("FC AC 00");
        QTest::newRow("device name cut to 31")
            << QByteArray("<Eth_Conn_Device_Name>") + QByteArray(40, 'x') + "</Eth_Conn_Device_Name>" << 0x514
            << QByteArray(31, 'x') + QByteArray(1, '\0');
        // With EN_GAT at 0, the gateway octets are ignored and FF FF FF FF is written.
        QTest::newRow("modbus gateway off")
            << QByteArray("<Modbus_TCP_Slave_GAT1>10</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_GAT2>0</"
                          "Modbus_TCP_Slave_GAT2>"
                          "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>1</"
                          "Modbus_TCP_Slave_GAT4>"
                          "<Modbus_TCP_Slave_EN_GAT>0</Modbus_TCP_Slave_EN_GAT>")
            << 0x030 << bytes("FF FF FF FF");
        QTest::newRow("modbus gateway on")
            << QByteArray("<Modbus_TCP_Slave_GAT1>10</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_GAT2>0</"
                          "Modbus_TCP_Slave_GAT2>"
                          "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>1</"
                          "Modbus_TCP_Slave_GAT4>"
                          "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>")
            << 0x030 << bytes("0A 00 00 01");
        // Octets that are left out take their defaults once the gateway is on.
        QTest::newRow("modbus gateway on with default octets")
            << QByteArray("<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>") << 0x030
            << bytes("C0 A8 00 01");
        // Only a number turns the flag on; "Y" counts as off.
        QTest::newRow("iec gateway flag Y is not set")
            << QByteArray("<IEC61850_Server_EN_GAT>Y</IEC61850_Server_EN_GAT>") << 0x18C
            << bytes("FF FF FF FF");
        // The Ethernet_ keys are read when the IEC61850_Server_ keys are absent.
        QTest::newRow("iec gateway from older keys")
            << QByteArray("<Ethernet_GAT1>10</Ethernet_GAT1><Ethernet_GAT2>1</"
                          "Ethernet_GAT2><Ethernet_GAT3>2</Ethernet_GAT3>"
                          "<Ethernet_GAT4>3</Ethernet_GAT4><Ethernet_EN_GAT>1</Ethernet_EN_GAT>")
            << 0x18C << bytes("0A 01 02 03");
        // IEC61850_Server_EN_GAT at 0 wins over Ethernet_EN_GAT at 1, so the choice is made key by
        // key on presence, not on value.
        QTest::newRow("iec gateway flag key wins over older")
            << QByteArray(
                   "<IEC61850_Server_EN_GAT>0</IEC61850_Server_EN_GAT><Ethernet_EN_GAT>1</Ethernet_EN_GAT>")
            << 0x18C << bytes("FF FF FF FF");
        QTest::newRow("older IP keys") << QByteArray("<Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>20</"
                                                     "Ethernet_IP2><Ethernet_IP3>30</Ethernet_IP3>"
                                                     "<Ethernet_IP4>40</Ethernet_IP4>")
                                       << 0x184 << bytes("0A 14 1E 28");
        // Only octet 1 comes from the newer key; the other octets take their defaults rather than
        // the older keys' values.
        QTest::newRow("IP key wins over older")
            << QByteArray("<IEC61850_Server_IP1>1</IEC61850_Server_IP1><Ethernet_IP1>10</Ethernet_IP1>")
            << 0x184 << bytes("01 A8 00 0A");
        QTest::newRow("older mask keys")
            << QByteArray("<Ethernet_SM4>128</Ethernet_SM4>") << 0x188 << bytes("FF FF FF 80");
        // With DNS turned off, both DNS addresses are zero even when their octets are given.
        QTest::newRow("DNS off with keys")
            << QByteArray("<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS><Eth_Conn_Primary_DNS1>1</"
                          "Eth_Conn_Primary_DNS1>"
                          "<Eth_Conn_Secondary_DNS1>2</Eth_Conn_Secondary_DNS1>")
            << 0x53C << QByteArray(4, '\0');
        // Leaving out Eth_Conn_Enable_DNS counts as off.
        QTest::newRow("DNS off primary")
            << QByteArray("<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1>") << 0x58C << QByteArray(4, '\0');
        QTest::newRow("DNS on without keys, secondary")
            << QByteArray("<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>") << 0x53C << bytes("08 08 04 04");
        QTest::newRow("DNS on without keys, primary")
            << QByteArray("<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>") << 0x58C << bytes("08 08 08 08");
        // IEC61850_Server_EN_DNS and IEC61850_Server_DNS* are not read, so DNS stays off.
        QTest::newRow("DNS on ignores older DNS keys")
            << QByteArray("<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS><IEC61850_Server_DNS1>1</"
                          "IEC61850_Server_DNS1>")
            << 0x58C << QByteArray(4, '\0');
        // The octet "x" keeps its default of 08, while octet 3 takes the written 1.
        QTest::newRow("DNS on with a non-numeric octet")
            << QByteArray("<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS><Eth_Conn_Primary_DNS2>x</"
                          "Eth_Conn_Primary_DNS2>"
                          "<Eth_Conn_Primary_DNS3>1</Eth_Conn_Primary_DNS3>")
            << 0x58C << bytes("08 08 01 08");
        // An empty element takes the default, E8 03 = 1000.
        QTest::newRow("empty poll time") << QByteArray("<NTP_Poll_Time/>") << 0x040 << bytes("E8 03 00 00");
        // A "$" prefix reads as hex, so "$10" gives 0x10 = 16.
        QTest::newRow("hex poll time")
            << QByteArray("<NTP_Poll_Time>$10</NTP_Poll_Time>") << 0x040 << bytes("10 00 00 00");
        // 10000000 = 0x989680, which fits in the 4-byte field unchanged.
        QTest::newRow("large poll time")
            << QByteArray("<NTP_Poll_Time>10000000</NTP_Poll_Time>") << 0x040 << bytes("80 96 98 00");
        // The port is stored twice, at 0x036 and 0x038, and "0x1F6" reads as hex 502.
        QTest::newRow("hex port and its copy")
            << QByteArray("<Modbus_TCP_Slave_Port>0x1F6</Modbus_TCP_Slave_Port>") << 0x036
            << bytes("F6 01 F6 01");
        // 70000 - 65536 = 4464 = 0x1170.
        QTest::newRow("port low 16 bits")
            << QByteArray("<Modbus_TCP_Slave_Port>70000</Modbus_TCP_Slave_Port>") << 0x036
            << bytes("70 11 70 11");
        // Trailing text makes the whole value unreadable, so the default 502 is used, not 503.
        QTest::newRow("port with trailing text")
            << QByteArray("<Modbus_TCP_Slave_Port>503x</Modbus_TCP_Slave_Port>") << 0x036
            << bytes("F6 01 F6 01");
        // Each octet keeps its low 8 bits: 300 becomes 0x2C and -1 becomes 0xFF. A leading space
        // is accepted (" 12" gives 0x0C), and "abc" falls back to the default 05.
        QTest::newRow("octet low 8 bits")
            << QByteArray("<Modbus_TCP_Slave_IP1>300</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP2>-1</"
                          "Modbus_TCP_Slave_IP2>"
                          "<Modbus_TCP_Slave_IP3> "
                          "12</Modbus_TCP_Slave_IP3><Modbus_TCP_Slave_IP4>abc</Modbus_TCP_Slave_IP4>")
            << 0x028 << bytes("2C FF 0C 05");
        // Only the exact text "1" clears the 0x40 bit; "01" leaves the default 0x40 in place.
        QTest::newRow("read input registers")
            << QByteArray("<Modbus_TCP_Slave_Read_Input_Register>1</Modbus_TCP_Slave_Read_Input_Register>")
            << 0x061 << bytes("00");
        QTest::newRow("read holding registers")
            << QByteArray("<Modbus_TCP_Slave_Read_Input_Register>01</Modbus_TCP_Slave_Read_Input_Register>")
            << 0x061 << bytes("40");
        // The DHCP flag takes two bytes. Only a numeric 1 sets it, and the Wi-Fi key never does.
        QTest::newRow("DHCP on cable")
            << QByteArray("<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>") << 0x4E8 << bytes("01 00");
        QTest::newRow("DHCP flag Y is clear")
            << QByteArray("<Eth_Conn_DHCP_Cable>Y</Eth_Conn_DHCP_Cable>") << 0x4E8 << bytes("00 00");
        QTest::newRow("Wi-Fi DHCP not read")
            << QByteArray("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>") << 0x4E8 << bytes("00 00");
        QTest::newRow("version text") << QByteArray() << 0x66C << QByteArray("1.001\0\0\0", 8);
        // The NTP server text goes to Load's ntp argument, not into the image, so these bytes stay
        // zero.
        QTest::newRow("NTP address left to the driver")
            << QByteArray("<NTP_Server_URL>pool.ntp.org</NTP_Server_URL>") << 0x03C << QByteArray(4, '\0');
    }

    void loadedField()
    {
        QFETCH(QByteArray, elements);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        // parGen builds the file from the row's elements; only the expected number of bytes at the
        // offset is compared.
        QCOMPARE(sealed(parGen(elements)).mid(offset, expected.size()), expected);
    }

    void checksumIsTheByteSum()
    {
        // Each ÿ is stored as the byte 0xFF, so the sum proves the bytes are added as unsigned
        // values (255, not -1).
        const QByteArray image =
            sealed(parGen("<Eth_Conn_Device_Name>\xC3\xBF\xC3\xBF\xC3\xBF</Eth_Conn_Device_Name>"));
        quint32 sum = 0;
        // The sum covers every byte before the checksum field at 0x7FC.
        for (int i = 0; i < 0x7FC; ++i)
            sum += quint8(image[i]);
        QCOMPARE(qFromLittleEndian<quint32>(image.constData() + 0x7FC), sum);
    }

    void firstNodeNotTheRootReadsAsEmpty()
    {
        // A declaration before Par_Gen becomes the root: every key falls back to its default.
        const QByteArray withDeclaration =
            "<?xml version=\"1.0\"?>" + parGen("<Modbus_TCP_Slave_Port>600</Modbus_TCP_Slave_Port>");
        const QByteArray image = sealed(withDeclaration);
        // The port stays at its default F6 01 instead of 600, along with the default version text
        // and server name.
        QCOMPARE(image.mid(0x036, 2), bytes("F6 01"));
        QCOMPARE(image.mid(0x66C, 5), QByteArray("1.001"));
        QCOMPARE(image.mid(0x574, 8), QByteArray("Gateway\0", 8));
    }

    void serverValuesForBank2()
    {
        compiler::TIEC61850 settings;
        QString ntp;
        // Port 70000 keeps its low 16 bits, giving 4464. Text values are read as UTF-8 and kept as
        // they are, including the spaces around the NTP text.
        sealed(parGen("<IEC61850_Server_Port>70000</IEC61850_Server_Port>"
                      "<IEC61850_Server_Password>p\xC3\xA9</IEC61850_Server_Password>"
                      "<TLS_Server_Enable>01</TLS_Server_Enable><TLS_Server_Key>k\xC3\xA9y</TLS_Server_Key>"
                      "<TLS_Server_Key_Password>kp</TLS_Server_Key_Password>"
                      "<TLS_Server_Server_Certificate>line1\nline2</TLS_Server_Server_Certificate>"
                      "<TLS_Server_Enable_Known_Cert>2</TLS_Server_Enable_Known_Cert>"
                      "<NTP_Server_URL> ntp </NTP_Server_URL>"),
               &settings, &ntp);
        QCOMPARE(settings.port, quint16(4464));
        QCOMPARE(settings.Password, QStringLiteral("p\u00E9"));
        QCOMPARE(settings.TLS_Enable, 1u);
        QCOMPARE(settings.TLS_Data.key, QStringLiteral("k\u00E9y"));
        // Each length is the UTF-8 byte count plus one: "kéy" is 4 bytes, giving 5; the
        // certificate is 11 bytes, giving 12; the missing root certificate is 0 bytes, giving 1.
        QCOMPARE(settings.TLS_Data.Key_Length, 5u);
        QCOMPARE(settings.TLS_Data.Key_Password, QStringLiteral("kp"));
        QCOMPARE(settings.TLS_Data.Server_Cert.Certificate, QStringLiteral("line1\nline2"));
        QCOMPARE(settings.TLS_Data.Server_Cert.Certificate_Length, 12u);
        QCOMPARE(settings.TLS_Data.Root_Cert.Certificate_Length, 1u);
        QCOMPARE(settings.TLS_Data.Known_Cert_En, 2u);
        QCOMPARE(ntp, QStringLiteral(" ntp "));
    }

    void malformedFileReportsTheParserReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
        // The closing tag does not match the open IEC61850_Server_Port element, so parsing fails.
        writeFile(path, "<Par_Gen><IEC61850_Server_Port>102</Par_Gen>");
        compiler::ParameterBank bank;
        bank.Reset();
        compiler::TIEC61850 settings;
        QString ntp;
        QString reason;
        QVERIFY(!succeeded(bank.Load(path, settings, ntp), reason));
        // The reason must carry the parser's own message, which gives an offset into the file.
        QVERIFY2(reason.contains(QLatin1String("offset")), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestParameterBank)
#include "test_parameter_bank.moc"
