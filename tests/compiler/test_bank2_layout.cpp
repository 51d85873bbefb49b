/*
 * Tests the exact bytes the compiler produces for bank 2, and a few words of bank 1, from small
 * projects written into a temporary folder or taken from fixtures. Bank 2 holds a 1024-byte NTP
 * area, then a 54-byte header beginning "66 00", 32-byte variable entries, one zero byte and
 * zero-terminated strings. Addresses count from 0x80400 at offset 1024, so an offset maps to
 * 0x80400 + (offset - 1024). project() builds the input files, row() builds a list row and u32At()
 * reads little-endian words for the checks. A failed compile is expected to leave both banks
 * empty.
 */
#include "compiler/compiler_test_support.h"

#include "compiler/bank2_layout.h"
#include "compiler/compiler.h"

#include <QTemporaryDir>
#include <QtEndian>

using namespace compiler_test;

class TestBank2Layout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Each project() call takes the next number, starting at 1, as its own subfolder, so no test
    // sees another test's files.
    int m_projects = 0;

    // A configuration folder holding the given files; an empty content leaves the file out.
    compiler::ProjectFiles project(const QByteArray &parGenElements, const QByteArray &variableRows = {},
                                   const QByteArray &certificateRows = {}, bool withParGen = true)
    {
        const QString dir = m_dir.filePath(QString::number(++m_projects));
        QDir().mkpath(dir);
        const compiler::ProjectFiles files{dir + QStringLiteral("/ParGen.xml"),
                                           dir + QStringLiteral("/IEC61850_Variables.xml"),
                                           dir + QStringLiteral("/TLS_Known_Cert.xml")};
        if (withParGen)
            writeFile(files.parGen, parGen(parGenElements));
        if (!variableRows.isEmpty())
            writeFile(files.variables, "<IEC61850_Variables>" + variableRows + "</IEC61850_Variables>");
        if (!certificateRows.isEmpty())
            writeFile(files.knownCertificates,
                      "<TLS_Server_Known_Cert>" + certificateRows + "</TLS_Server_Known_Cert>");
        return files;
    }

    static compiler::ProjectFiles fixtureProject(const QString &name)
    {
        const QString dir = fixture(name);
        return {dir + QStringLiteral("/ParGen.xml"), dir + QStringLiteral("/IEC61850_Variables.xml"),
                dir + QStringLiteral("/TLS_Known_Cert.xml")};
    }

    // An enabled variables row the validation passes, of the given name and type, at position 0.
    static QByteArray row(const QByteArray &name, const QByteArray &type = "Int\" Length=\"1")
    {
        // The type string can close the Type attribute's quote and add more attributes; the
        // default adds Length="1".
        return "<row Enable=\"Y\" Name=\"" + name + "\" Type=\"" + type +
               "\" Position=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\"/>";
    }

    static quint32 u32At(const QByteArray &bank, int offset)
    {
        // Reads an unaligned little-endian 32-bit word at the given byte offset.
        return qFromLittleEndian<quint32>(bank.constData() + offset);
    }

private slots:
    void nothingConfigured()
    {
        compiler::Compiler compiler;
        // Passing false and empty rows writes no project file at all.
        const compiler::CompileResult result = compiler.Compile(project({}, {}, {}, false), u'.');
        QVERIFY(result.ok());

        const QByteArray bank1 = nothingConfiguredBank1();
        QCOMPARE(result.bank1, bank1);
        // 3470 is 0x0D8E, stored as "8E 0D 00 00" at 0x7FC.
        QCOMPARE(u32At(result.bank1, 0x7FC), 3470u);

        const QByteArray bank2 = nothingConfiguredBank2();
        // 1024 NTP bytes, a 54-byte header and one zero byte make 1079.
        QCOMPARE(result.bank2.size(), 1079);
        QCOMPARE(result.bank2, bank2);
    }

    void workedExample()
    {
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(fixtureProject(QStringLiteral("worked_example")), u'.');
        QVERIFY(result.ok());

        const QByteArray expected = workedExampleBank2();
        // 1024 + 54 header + 16 + two 32-byte entries = 1158, the zero byte, then 22 bytes of
        // strings make 1181.
        QCOMPARE(result.bank2.size(), 1181);
        QCOMPARE(result.bank2, expected);
        QCOMPARE(result.bank2.at(1158), '\0');
        QCOMPARE(u32At(result.bank1, 0x03C), 0x80000u);
        // The bank 2 block address, 0x80400, is written into bank 1 at 0x5E8.
        QCOMPARE(u32At(result.bank1, 0x5E8), 0x80400u);

        const compiler::TIEC61850 &settings = compiler.settings();
        // Strings start at 0x80400 + 135 = 0x80487, so "K", the first string, sits there.
        QCOMPARE(settings.TLS_Data.key_add, 0x80487u);
        QCOMPARE(settings.TLS_Data.Key_Password_Add, 0u);
        // 0x80486 is the address of the single zero byte at offset 1158, the byte before the
        // strings.
        QCOMPARE(settings.TLS_Data.Root_Cert.Certificate_Add, 0x80486u);
        // "K\0" and "SC\0" take 5 bytes, so "pw" starts at 0x80487 + 5 = 0x8048C.
        QCOMPARE(settings.Password_Add, 0x8048Cu);
        // 0x80446 is 0x80400 + 54 + 16: the first variable entry follows the header and the
        // 16-byte record.
        QCOMPARE(settings.Var_Add, 0x80446u);
    }

    void knownCertificatesNotInForce_data()
    {
        QTest::addColumn<QByteArray>("tls");
        QTest::addColumn<quint32>("tlsEnable");
        // Each row sets TLS and the list switch differently; the tlsEnable value must land
        // unchanged at offset 1024 + 2.
        QTest::newRow("TLS on, list off") << QByteArray("<TLS_Server_Enable>1</TLS_Server_Enable>") << 1u;
        QTest::newRow("TLS off, list on")
            << QByteArray("<TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert>") << 0u;
        QTest::newRow("TLS 2, list on")
            << QByteArray("<TLS_Server_Enable>2</TLS_Server_Enable>"
                          "<TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert>")
            << 2u;
    }

    void knownCertificatesNotInForce()
    {
        QFETCH(QByteArray, tls);
        QFETCH(quint32, tlsEnable);
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(project(tls, row("V"), "<row Enable=\"Y\" Certificate=\"CERT\"/>"), u'.');
        QVERIFY(result.ok());
        QCOMPARE(u32At(result.bank2, 1024 + 2), tlsEnable);
        // Here this word stays 0 and both addresses below point at 0x80436, the end of the 54-byte
        // header, so the certificate is left out.
        QCOMPARE(u32At(result.bank2, 1024 + 34), 0u);
        QCOMPARE(u32At(result.bank2, 1024 + 38), 0x80436u);
        QCOMPARE(u32At(result.bank2, 1024 + 50), 0x80436u);
        QVERIFY(!result.bank2.contains("CERT"));
        // Header, one variable, the zero byte and the name.
        QCOMPARE(result.bank2.size(), 1024 + 54 + 32 + 1 + 2);
    }

    void tlsEnableOneLikeNumber()
    {
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(project("<TLS_Server_Enable>01</TLS_Server_Enable>"
                                     "<TLS_Server_Enable_Known_Cert>$1</TLS_Server_Enable_Known_Cert>",
                                     {}, "<row Enable=\"Y\" Certificate=\"CERT\"/>"),
                             u'.');
        // "01" and "$1" are values that the compiler reads as 1, so the list is in force and
        // "CERT" is stored.
        QCOMPARE(u32At(result.bank2, 1024 + 34), 1u);
        QVERIFY(result.bank2.endsWith(QByteArray("CERT\0", 5)));
    }

    void disabledAndDigitalVariables()
    {
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(project({}, "<row Enable=\"N\" Name=\"off\"/>" +
                                             row("bit", "Digital (Bit)\" Length=\"4\" StartBit=\"3")),
                             u'.');
        QVERIFY(result.ok());
        // The disabled row is skipped, so only one variable is counted.
        QCOMPARE(u32At(result.bank2, 1024 + 46), 1u);
        // The first variable entry starts right after the 54-byte header.
        const int entry = 1024 + 54;
        QCOMPARE(u32At(result.bank2, entry + 4), 2u);
        QCOMPARE(u32At(result.bank2, entry + 16), 1u);
        QVERIFY(!result.bank2.contains("off"));
    }

    void emptyVariableNamesShareTheNextAddress()
    {
        // A list file cannot give the device a nameless variable any more (the compile refuses it), but
        // the layout still places an empty name where the next string begins.
        compiler::TIEC61850 settings;
        for (const char *name : {"", "A", ""}) {
            compiler::TIEC61850_Var variable;
            variable.Name = QString::fromLatin1(name);
            settings.Variables.append(variable);
            ++settings.Var_Number;
        }
        const qint64 blockSize = compiler::bank2::Assign_Addresses(settings);
        // 54-byte header, three 32-byte entries and one zero byte; the first string begins there.
        const quint32 end = 0x80400 + 54 + 3 * 32 + 1;
        QCOMPARE(settings.Variables.at(0).Name_Add, end);
        QCOMPARE(settings.Variables.at(1).Name_Add, end);
        // "A\0" takes 2 bytes, so the second empty name points just past it.
        QCOMPARE(settings.Variables.at(2).Name_Add, end + 2);
        // 54 + 96 + 1 + 2 = 153: only "A" and its zero byte add string space.
        QCOMPARE(blockSize, 54 + 96 + 1 + 2);
    }

    void namelessEnabledVariableIsRefused()
    {
        compiler::Compiler compiler;
        const compiler::CompileResult result = compiler.Compile(project({}, row("A") + row("")), u'.');
        QCOMPARE(result.failure, compiler::CompileResult::Failure::Refused);
        QVERIFY(result.file.endsWith(QLatin1String("IEC61850_Variables.xml")));
        QVERIFY(result.bank2.isEmpty());
    }

    void utf8AndLatin1Strings()
    {
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(project("<TLS_Server_Key>\xC3\xA9</TLS_Server_Key>"
                                     "<TLS_Server_Key_Password>\xC3\xA9</TLS_Server_Key_Password>"
                                     "<IEC61850_Server_Password>\xC3\xA9</IEC61850_Server_Password>",
                                     row("\xC3\xA9")),
                             u'.');
        QCOMPARE(u32At(result.bank2, 1024 + 10), 2u);
        // The strings follow the header, one 32-byte entry and the zero byte.
        const QByteArray strings = result.bank2.mid(1024 + 54 + 32 + 1);
        // Two strings are stored as UTF-8 (C3 A9) and two as Latin-1 (E9), each ending in a zero
        // byte.
        QCOMPARE(strings, bytes("C3 A9 00 | C3 A9 00 | E9 00 | E9 00"));
        // Each UTF-8 string takes 3 bytes, so these addresses point at the second and third
        // strings.
        QCOMPARE(u32At(result.bank2, 1024 + 14), 0x80400u + 54 + 32 + 1 + 3);
        QCOMPARE(u32At(result.bank2, 1024 + 42), 0x80400u + 54 + 32 + 1 + 6);
    }

    void ntpArea_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 12;
        // 1023 units leaves exactly one zero byte in the 1024-byte area.
        QTest::newRow("1023 units") << 1023;
    }

    void ntpArea()
    {
        QFETCH(int, length);
        QByteArray text(length, 'n');
        // A different first byte shows the text starts at offset 0.
        text[0] = 'a';
        compiler::Compiler compiler;
        const compiler::CompileResult result =
            compiler.Compile(project("<NTP_Server_URL>" + text + "</NTP_Server_URL>"), u'.');
        const QByteArray area = result.bank2.left(1024);
        QCOMPARE(area.left(std::min(length, 1024)), text.left(1024));
        if (length < 1024)
            QCOMPARE(area.mid(length), QByteArray(1024 - length, '\0'));
        // The header must still begin at 1024, whatever the NTP text's length.
        QCOMPARE(result.bank2.mid(1024, 2), bytes("66 00"));
    }

    void secondCompileStartsAfresh()
    {
        compiler::Compiler compiler;
        QVERIFY(compiler.Compile(fixtureProject(QStringLiteral("worked_example")), u'.').ok());
        const compiler::CompileResult second = compiler.Compile(project({}, {}, {}, false), u'.');
        // The worked example's NTP text and bank 1 word must not carry over from the earlier
        // compile on the same Compiler.
        QCOMPARE(second.bank2.left(1024), QByteArray(1024, '\0'));
        QCOMPARE(u32At(second.bank1, 0x03C), 0u);
        QCOMPARE(second.bank2.size(), 1079);
        QCOMPARE(u32At(second.bank1, 0x7FC), 3470u);
    }

    void malformedFileStopsTheCompile_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("ParGen.xml") << 0;
        QTest::newRow("IEC61850_Variables.xml") << 1;
        QTest::newRow("TLS_Known_Cert.xml") << 2;
    }

    void malformedFileStopsTheCompile()
    {
        QFETCH(int, which);
        const compiler::ProjectFiles files = project({});
        const QString broken[] = {files.parGen, files.variables, files.knownCertificates};
        // Only the selected file is replaced by XML with an unclosed element; the other files stay
        // valid.
        writeFile(broken[which], "<root><unclosed></root>");
        compiler::Compiler compiler;
        const compiler::CompileResult result = compiler.Compile(files, u'.');
        QCOMPARE(result.failure, compiler::CompileResult::Failure::MalformedFile);
        QCOMPARE(result.file, broken[which]);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(result.bank1.isEmpty());
        QVERIFY(result.bank2.isEmpty());
    }

    void bank2Limit_data()
    {
        QTest::addColumn<int>("keyBytes");
        QTest::addColumn<bool>("fits");
        // Header, zero byte and the key with its zero byte fill the bank exactly.
        const int exact = 524288 - 1024 - 54 - 1 - 1;
        QTest::newRow("exactly full") << exact << true;
        QTest::newRow("one byte over") << exact + 1 << false;
    }

    void bank2Limit()
    {
        QFETCH(int, keyBytes);
        QFETCH(bool, fits);
        compiler::Compiler compiler;
        const compiler::CompileResult result = compiler.Compile(
            project("<TLS_Server_Key>" + QByteArray(keyBytes, 'k') + "</TLS_Server_Key>"), u'.');
        QCOMPARE(result.ok(), fits);
        // The size is reported even when it is too large: 523209 key bytes give 524289.
        QCOMPARE(result.bank2Size, qint64(1024 + 54 + 1 + keyBytes + 1));
        // A bank that fits is exactly 524288 bytes, and a bank that does not fit is left empty.
        QCOMPARE(result.bank2.size(), fits ? 524288 : 0);
        if (!fits)
            QCOMPARE(result.failure, compiler::CompileResult::Failure::BankTooLarge);
    }
};

QTEST_GUILESS_MAIN(TestBank2Layout)
#include "test_bank2_layout.moc"
