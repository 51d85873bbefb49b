/*
 * Checks the bank dumper, which turns bank 1 and bank 2 images into a Listing. A Listing holds
 * named sections of entries, each with a JSON value, a shown text and a file offset, plus a list
 * of problems. Fixture banks come from the shared test support or from compiling project files.
 * Some are patched with put() at a known offset before being described, so that the dumper reports
 * one specific problem. The private helpers look up one entry by section and field name, so each
 * test compares single values. The last tests check that the JSON and text renderings carry the
 * same entries and escape strings.
 */
#include "compiler/compiler_test_support.h"

#include "compiler/bank_dump.h"
#include "compiler/compiler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

using namespace compiler_test;
using compiler::dump::Listing;

class TestBankDump : public QObject
{
    Q_OBJECT

private:
    // Searches every section with the given name, then its entries, and returns the first match in
    // listing order. The pointer points into the listing, so it is valid only while that listing
    // lives. It is nullptr when no section of that name holds the field.
    static const compiler::dump::Entry *find(const Listing &listing, const QString &section,
                                             const QString &name)
    {
        for (const compiler::dump::Section &s : listing.sections) {
            if (s.name != section)
                continue;
            for (const compiler::dump::Entry &entry : s.entries) {
                if (entry.name == name)
                    return &entry;
            }
        }
        return nullptr;
    }

    // Wraps find for the common case. A missing field yields an Undefined JSON value, which no
    // expected value in these tests equals, so the comparison fails. The warning then names the
    // field and section that were looked for.
    static QJsonValue value(const Listing &listing, const char *section, const char *name)
    {
        const compiler::dump::Entry *entry = find(listing, QLatin1String(section), QLatin1String(name));
        if (!entry)
            qWarning("no field %s in %s", name, section);
        return entry ? entry->value : QJsonValue(QJsonValue::Undefined);
    }

    // Compiles the three project files of a fixture folder and keeps only bank 1, for tests that
    // need a compiled bank rather than the stored reset image; bank 2 is dropped.
    static QByteArray compiledBank1(const QString &fixtureName)
    {
        const QString dir = fixture(fixtureName);
        compiler::Compiler compiler;
        return compiler
            .Compile({dir + QStringLiteral("/ParGen.xml"), dir + QStringLiteral("/IEC61850_Variables.xml"),
                      dir + QStringLiteral("/TLS_Known_Cert.xml")},
                     u'.')
            .bank1;
    }

private slots:
    void resetBank1()
    {
        // With Kind::Auto the dumper picks the bank type itself. The nothing-configured bank 1
        // must be recognised as bank1 and be described without any problem.
        const Listing listing =
            compiler::dump::describeBank(nothingConfiguredBank1(), compiler::dump::Kind::Auto);
        QCOMPARE(listing.kind, QStringLiteral("bank1"));
        QVERIFY2(listing.problems.isEmpty(), qPrintable(listing.problems.join(u'\n')));
        // The expected values are the reset defaults held by the nothing-configured image. The
        // version field is empty there and the stored checksum is 3470, which the checksum section
        // must confirm as matching.
        QCOMPARE(value(listing, "parameters", "modbus_tcp_slave_ip"),
                 QJsonValue(QStringLiteral("192.168.2.205")));
        QCOMPARE(value(listing, "parameters", "modbus_tcp_slave_gateway"),
                 QJsonValue(QStringLiteral("255.255.255.255")));
        QCOMPARE(value(listing, "parameters", "modbus_tcp_slave_port"), QJsonValue(10001));
        QCOMPARE(value(listing, "parameters", "iec61850_block_address"), QJsonValue(0x80400));
        QCOMPARE(value(listing, "parameters", "version"), QJsonValue(QString()));
        QCOMPARE(value(listing, "parameters", "checksum"), QJsonValue(3470));
        QCOMPARE(value(listing, "checksum", "checksum_matches"), QJsonValue(true));
        // Besides the raw value, an entry carries a shown text; for the gateway it adds a note in
        // parentheses after the value, which the JSON value does not hold.
        QCOMPARE(
            find(listing, QStringLiteral("parameters"), QStringLiteral("modbus_tcp_slave_gateway"))->shown,
            QStringLiteral("255.255.255.255 (no gateway)"));
    }

    void allDefaultsBank1()
    {
        // Calls describeBank1 directly, so no kind detection is involved. The all_defaults fixture
        // compiles to values that differ from the reset image, such as port 502 instead of 10001
        // and a checksum of 7066.
        const Listing listing = compiler::dump::describeBank1(compiledBank1(QStringLiteral("all_defaults")));
        QVERIFY(listing.problems.isEmpty());
        QCOMPARE(value(listing, "parameters", "iec61850_server_ip"),
                 QJsonValue(QStringLiteral("192.168.0.10")));
        QCOMPARE(value(listing, "parameters", "iec61850_server_subnet_mask"),
                 QJsonValue(QStringLiteral("255.255.255.0")));
        QCOMPARE(value(listing, "parameters", "iec61850_server_name"), QJsonValue(QStringLiteral("Gateway")));
        QCOMPARE(value(listing, "parameters", "modbus_tcp_slave_port"), QJsonValue(502));
        QCOMPARE(value(listing, "parameters", "ntp_poll_time"), QJsonValue(1000));
        QCOMPARE(value(listing, "parameters", "version"), QJsonValue(QStringLiteral("1.001")));
        QCOMPARE(value(listing, "parameters", "checksum"), QJsonValue(7066));
        // Bit fields come back as an object holding the raw bits and the names of the set bits.
        // Here bits 0x40 gives the single name read_through_holding_registers, and network_flags
        // has no bit set, so its list is empty.
        const QJsonObject options = value(listing, "parameters", "option_bits").toObject();
        QCOMPARE(options.value(QLatin1String("bits")), QJsonValue(0x40));
        QCOMPARE(options.value(QLatin1String("set")).toArray(),
                 QJsonArray{QStringLiteral("read_through_holding_registers")});
        QCOMPARE(
            value(listing, "parameters", "network_flags").toObject().value(QLatin1String("set")).toArray(),
            QJsonArray());
    }

    void bank1Problems_data()
    {
        // Each row patches the nothing-configured bank 1 at one offset and names a fragment that
        // the joined problem list must contain.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("problem");
        // 0x7FC is 2044, so the four zero bytes overwrite the last four bytes of the 2048-byte
        // bank, where the expected text shows the stored checksum is read from.
        QTest::newRow("checksum") << 0x7FC << bytes("00 00 00 00")
                                  << QStringLiteral("stored checksum 0 differs");
        QTest::newRow("reserved byte") << 0x100 << bytes("01") << QStringLiteral("reserved byte at 0x100");
        // Read little-endian, the bytes 12 27 give 0x2712, that is 10002. This copy of the Modbus
        // TCP port then no longer agrees with the other copy, which keeps the reset value 10001.
        QTest::newRow("port copy") << 0x038 << bytes("12 27")
                                   << QStringLiteral("two copies of the Modbus TCP");
    }

    void bank1Problems()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(QString, problem);
        // Each run patches a fresh copy, so one row's patch never leaks into another row.
        QByteArray bank1 = nothingConfiguredBank1();
        put(bank1, offset, patch);
        const Listing listing = compiler::dump::describeBank1(bank1);
        // Only a substring of the joined problems is checked, so other problems caused by the same
        // patch do not fail the row.
        QVERIFY2(listing.problems.join(u'\n').contains(problem), qPrintable(listing.problems.join(u'\n')));
    }

    void emptyBank2()
    {
        // Under Kind::Auto the nothing-configured bank 2 must be detected as bank2, just as the
        // nothing-configured bank 1 is detected as bank1.
        const Listing listing =
            compiler::dump::describeBank(nothingConfiguredBank2(), compiler::dump::Kind::Auto);
        QCOMPARE(listing.kind, QStringLiteral("bank2"));
        QVERIFY2(listing.problems.isEmpty(), qPrintable(listing.problems.join(u'\n')));
        // An unset NTP server and key read as empty strings, while the unset key password and
        // server password read as JSON null, so these comparisons tell the two forms apart.
        QCOMPARE(value(listing, "ntp_server_area", "ntp_server"), QJsonValue(QString()));
        QCOMPARE(value(listing, "iec61850_header", "port"), QJsonValue(102));
        QCOMPARE(value(listing, "iec61850_header", "key_address"), QJsonValue(0x80436));
        QCOMPARE(value(listing, "iec61850_header", "key"), QJsonValue(QString()));
        QCOMPARE(value(listing, "iec61850_header", "key_password"), QJsonValue(QJsonValue::Null));
        QCOMPARE(value(listing, "iec61850_header", "password"), QJsonValue(QJsonValue::Null));
        QCOMPARE(value(listing, "iec61850_header", "variable_count"), QJsonValue(0));
    }

    void workedExampleBank2()
    {
        // The worked example holds two known certificates and two variables. The second
        // certificate is counted but empty, as is the root certificate.
        const Listing listing = compiler::dump::describeBank2(compiler_test::workedExampleBank2());
        QVERIFY2(listing.problems.isEmpty(), qPrintable(listing.problems.join(u'\n')));
        QCOMPARE(value(listing, "ntp_server_area", "ntp_server"), QJsonValue(QStringLiteral("pool.ntp.org")));
        QCOMPARE(value(listing, "iec61850_header", "tls_enable"), QJsonValue(1));
        QCOMPARE(value(listing, "iec61850_header", "key"), QJsonValue(QStringLiteral("K")));
        QCOMPARE(value(listing, "iec61850_header", "server_certificate"), QJsonValue(QStringLiteral("SC")));
        QCOMPARE(value(listing, "iec61850_header", "root_certificate"), QJsonValue(QString()));
        QCOMPARE(value(listing, "iec61850_header", "password"), QJsonValue(QStringLiteral("pw")));
        QCOMPARE(value(listing, "iec61850_header", "known_certificate_count"), QJsonValue(2));
        QCOMPARE(value(listing, "known_certificate 1", "certificate"), QJsonValue(QStringLiteral("C1")));
        QCOMPARE(value(listing, "known_certificate 2", "certificate_address"), QJsonValue(0x80492));
        QCOMPARE(value(listing, "known_certificate 2", "certificate"), QJsonValue(QString()));
        QCOMPARE(value(listing, "variable 1", "name"), QJsonValue(QStringLiteral("Temp")));
        QCOMPARE(value(listing, "variable 1", "data_type"), QJsonValue(6));
        QCOMPARE(value(listing, "variable 1", "position"), QJsonValue(10));
        QCOMPARE(value(listing, "variable 1", "length"), QJsonValue(2));
        QCOMPARE(value(listing, "variable 1", "read_only"), QJsonValue(1));
        // multiplication_factor comes back as a double: 1.0 for the first variable and 0.5 for the
        // second.
        QCOMPARE(value(listing, "variable 1", "multiplication_factor"), QJsonValue(1.0));
        QCOMPARE(value(listing, "variable 1", "options").toObject().value(QLatin1String("set")).toArray(),
                 QJsonArray{QStringLiteral("swap")});
        QCOMPARE(value(listing, "variable 2", "name"), QJsonValue(QStringLiteral("Alarm")));
        QCOMPARE(value(listing, "variable 2", "data_type"), QJsonValue(2));
        QCOMPARE(value(listing, "variable 2", "start_bit"), QJsonValue(5));
        QCOMPARE(value(listing, "variable 2", "multiplication_factor"), QJsonValue(0.5));
        QCOMPARE(value(listing, "variable 2", "operation"), QJsonValue(2));
        // Coded fields keep the number as their value and add a name in the shown text, here
        // operation 2 with float to int.
        QCOMPARE(find(listing, QStringLiteral("variable 2"), QStringLiteral("operation"))->shown,
                 QStringLiteral("2 (float to int)"));
        // Offsets count from the start of the file. The first variable's name lies 146 bytes past
        // byte 1024, where the header starts, as the 0x0400 port line of the text listing also
        // shows.
        QCOMPARE(find(listing, QStringLiteral("variable 1"), QStringLiteral("name"))->offset, 1024 + 146);
    }

    void bank2AddressesOutsideTheFile_data()
    {
        // Each row overwrites one little-endian 32-bit header field of the worked example and
        // gives the address the problem must name. For example, 00 00 07 00 written at 1024 + 6
        // reads as 0x70000, the key address in the expected text.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("problem");
        QTest::newRow("key below the bank")
            << 1024 + 6 << bytes("00 00 07 00") << QStringLiteral("key at 0x70000");
        // Per the row name, this patch changes the key's length rather than its address, so the
        // address in the message is not the patched value.
        QTest::newRow("key length beyond")
            << 1024 + 10 << bytes("00 10 00 00") << QStringLiteral("key at 0x80487");
        QTest::newRow("password beyond")
            << 1024 + 42 << bytes("00 00 09 00") << QStringLiteral("password at 0x90000");
        QTest::newRow("variable table beyond")
            << 1024 + 46 << bytes("00 01 00 00") << QStringLiteral("variable table at 0x80446");
        // Read little-endian, FF FF 0F 00 is 0xFFFFF, the address the message must name.
        QTest::newRow("name beyond") << 1024 + 54 + 16 << bytes("FF FF 0F 00")
                                     << QStringLiteral("name at 0xFFFFF");
    }

    void bank2AddressesOutsideTheFile()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(QString, problem);
        QByteArray bank2 = compiler_test::workedExampleBank2();
        put(bank2, offset, patch);
        const Listing listing = compiler::dump::describeBank2(bank2);
        const QString problems = listing.problems.join(u'\n');
        // Every row must report the field and its address followed by the same phrase, so the full
        // wording is checked for each case.
        QVERIFY2(problems.contains(problem + QLatin1String(" points outside the file")),
                 qPrintable(problems));
    }

    void truncatedBank2()
    {
        // 1050 zero bytes are shorter than a bank 2 needs, so exactly one problem is reported, the
        // length one, and no field problems follow it.
        const Listing listing = compiler::dump::describeBank2(QByteArray(1050, '\0'));
        QCOMPARE(listing.problems.size(), 1);
        QVERIFY(listing.problems.at(0).contains(QLatin1String("too short")));
    }

    void kindCanBeForced()
    {
        // Bank 2 content padded with zeros to 2048 bytes is taken as bank 1 under Kind::Auto, even
        // though it starts with bank 2 content; only Kind::Bank2 reads it as bank 2.
        QByteArray bank2(2048, '\0');
        put(bank2, 0, nothingConfiguredBank2());
        QCOMPARE(compiler::dump::describeBank(bank2, compiler::dump::Kind::Auto).kind,
                 QStringLiteral("bank1"));
        QCOMPARE(compiler::dump::describeBank(bank2, compiler::dump::Kind::Bank2).kind,
                 QStringLiteral("bank2"));
        // Forcing Kind::Bank1 on the 1079-byte bank 2 still yields a bank1 listing, and the wrong
        // length shows up as a problem rather than a refusal.
        const Listing forced =
            compiler::dump::describeBank(nothingConfiguredBank2(), compiler::dump::Kind::Bank1);
        QCOMPARE(forced.kind, QStringLiteral("bank1"));
        QVERIFY(forced.problems.join(u'\n').contains(QLatin1String("1079 bytes long instead of 2048")));
    }

    void fullConfigurationRoundTrip()
    {
        QTemporaryDir dir;
        const QString conf = dir.path();
        // The key mixes a non-ASCII character with 3000 more characters, to check that long UTF-8
        // text comes back unchanged.
        const QString key = QStringLiteral("-----BEGIN KEY-----\ncl\u00E9\n") + QString(3000, u'k');
        writeFile(conf + QStringLiteral("/ParGen.xml"),
                  parGen("<TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Enable_Known_Cert>1</"
                         "TLS_Server_Enable_Known_Cert>"
                         "<TLS_Server_Key>" +
                         key.toUtf8() +
                         "</TLS_Server_Key>"
                         "<TLS_Server_Key_Password>kp</TLS_Server_Key_Password>"
                         "<TLS_Server_Root_Certificate>ROOT</TLS_Server_Root_Certificate>"
                         "<IEC61850_Server_Password>secret</IEC61850_Server_Password>"));
        // Fifty variables, each with a 60-character name made of its index padded with v and a
        // Position equal to the index, so each listing section can be checked against its loop
        // counter.
        QByteArray variables = "<IEC61850_Variables>";
        for (int i = 0; i < 50; ++i)
            variables += "<row Enable=\"Y\" Name=\"" + QByteArray::number(i).leftJustified(60, 'v') +
                         "\" Type=\"Float\" Length=\"4\" Position=\"" + QByteArray::number(i) +
                         "\" Conversion=\"None\" MultiplicationFactor=\"None\"/>";
        writeFile(conf + QStringLiteral("/IEC61850_Variables.xml"), variables + "</IEC61850_Variables>");
        QByteArray certificates = "<TLS_Server_Known_Cert>";
        // Ten known certificates, each made of 2048 copies of one letter, from a for the first to
        // j for the tenth.
        for (int i = 0; i < 10; ++i)
            certificates += "<row Enable=\"Y\" Certificate=\"" + QByteArray(2048, char('a' + i)) + "\"/>";
        writeFile(conf + QStringLiteral("/TLS_Known_Cert.xml"), certificates + "</TLS_Server_Known_Cert>");

        compiler::Compiler compiler;
        const compiler::CompileResult result = compiler.Compile(
            {conf + QStringLiteral("/ParGen.xml"), conf + QStringLiteral("/IEC61850_Variables.xml"),
             conf + QStringLiteral("/TLS_Known_Cert.xml")},
            u'.');
        QVERIFY(result.ok());
        // Both banks must be described without problems; bank 1 is checked for nothing else.
        QVERIFY(compiler::dump::describeBank1(result.bank1).problems.isEmpty());
        const Listing listing = compiler::dump::describeBank2(result.bank2);
        QVERIFY2(listing.problems.isEmpty(), qPrintable(listing.problems.join(u'\n')));
        QCOMPARE(value(listing, "iec61850_header", "key"), QJsonValue(key));
        QCOMPARE(value(listing, "iec61850_header", "key_password"), QJsonValue(QStringLiteral("kp")));
        // ParGen.xml gives no server certificate, so it reads back as an empty string.
        QCOMPARE(value(listing, "iec61850_header", "server_certificate"), QJsonValue(QString()));
        QCOMPARE(value(listing, "iec61850_header", "root_certificate"), QJsonValue(QStringLiteral("ROOT")));
        QCOMPARE(value(listing, "iec61850_header", "password"), QJsonValue(QStringLiteral("secret")));
        // Sections are numbered from 1, so loop index i belongs to section i + 1.
        for (int i = 0; i < 10; ++i) {
            const QByteArray section = "known_certificate " + QByteArray::number(i + 1);
            QCOMPARE(value(listing, section.constData(), "certificate"),
                     QJsonValue(QString(2048, QChar(u'a' + i))));
        }
        for (int i = 0; i < 50; ++i) {
            const QByteArray section = "variable " + QByteArray::number(i + 1);
            QCOMPARE(value(listing, section.constData(), "name"),
                     QJsonValue(QString::number(i).leftJustified(60, u'v')));
            QCOMPARE(value(listing, section.constData(), "position"), QJsonValue(i));
        }
        // The last name ends the file.
        QVERIFY(result.bank2.endsWith(QByteArray("49").leftJustified(60, 'v') + QByteArray(1, '\0')));
    }

    void jsonCarriesTheSameValues()
    {
        const Listing listing = compiler::dump::describeBank2(compiler_test::workedExampleBank2());
        // The JSON text is parsed back rather than compared as text, so layout and key order do
        // not matter; 1181 is the size of the worked example bank 2.
        const QJsonObject root = QJsonDocument::fromJson(compiler::dump::listingJson(listing)).object();
        QCOMPARE(root.value(QLatin1String("kind")).toString(), QStringLiteral("bank2"));
        QCOMPARE(root.value(QLatin1String("size")).toInt(), 1181);
        const QJsonArray sections = root.value(QLatin1String("sections")).toArray();
        QCOMPARE(sections.size(), listing.sections.size());
        // Sections and fields must appear in the same order as in the Listing, and each field's
        // name and value must equal those of the matching entry.
        for (qsizetype s = 0; s < sections.size(); ++s) {
            const QJsonArray fields = sections.at(s).toObject().value(QLatin1String("fields")).toArray();
            QCOMPARE(fields.size(), listing.sections.at(s).entries.size());
            for (qsizetype f = 0; f < fields.size(); ++f) {
                const compiler::dump::Entry &entry = listing.sections.at(s).entries.at(f);
                QCOMPARE(fields.at(f).toObject().value(QLatin1String("name")).toString(), entry.name);
                QCOMPARE(fields.at(f).toObject().value(QLatin1String("value")), entry.value);
            }
        }
    }

    void textListingQuotesAndEscapes()
    {
        // quoted wraps the text in double quotes. It escapes the quote and the backslash, writes
        // the newline as \n, and writes other control characters as \x with two hex digits, as
        // with 0x01 here.
        QCOMPARE(compiler::dump::quoted(QStringLiteral("a\"b\\c\nd\x01")),
                 QStringLiteral("\"a\\\"b\\\\c\\nd\\x01\""));
        const QString text =
            compiler::dump::listingText(compiler::dump::describeBank2(compiler_test::workedExampleBank2()));
        // The text listing prints each offset as 0x and four hex digits before the field name, so
        // the port at byte 1024 appears as 0x0400. Strings appear quoted, and a listing without
        // problems says so.
        QVERIFY(text.contains(QLatin1String("0x0400  port")));
        QVERIFY(text.contains(QLatin1String("\"pool.ntp.org\"")));
        QVERIFY(text.contains(QLatin1String("no problems found")));
    }
};

QTEST_GUILESS_MAIN(TestBankDump)
#include "test_bank_dump.moc"
