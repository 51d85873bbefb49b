/*
 * Runs the command-line diff subcommand end to end through runCli and checks its text output, JSON
 * output and exit codes. Each row of comparesPairs copies the worked example into two temporary
 * folders, A and B, and applies its Edits to B only. For bank comparisons it compiles both
 * folders, then runs "diff" once as text and once with --json. Exit code 0 means equal, 1 means
 * differences were found, and 2 means unusable input, with a message on stderr and nothing on
 * stdout. Secret values must appear in neither form: only whether they differ, or are set or not.
 */
#include "cli/cli_runner.h"
#include "common/project_paths.h"
#include "compiler/bank_build.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name without that suffix.
class TestCliDiff : public QObject
{
    Q_OBJECT

private slots:
    void comparesPairs_data();
    void comparesPairs();
    void folderWithItselfIsEmpty();
    void unusableInputExitsTwo_data();
    void unusableInputExitsTwo();
};

namespace {

// One text replaced in one project file of configuration B.
struct Edit
{
    // File name relative to the configuration folder being edited.
    QString file;
    // Must occur in the file or applyEdit fails. Every occurrence is replaced, not only the first.
    QByteArray from;
    QByteArray to;
};

// Selects which pair of paths argumentsFor builds. Both bank variants need the folders compiled
// first.
enum class Compare { Folders, Bank1Files, Bank1AgainstBank2 };

// CX_TEST_DATA_DIR is a string literal pasted in front of the path.
const QString kWorkedExample = QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example");

// Copies only the regular files at the top of the example, not subfolders. A failing QVERIFY
// returns from this helper only, but the test is still marked failed.
void copyConfiguration(const QString &target)
{
    QVERIFY(QDir().mkpath(target));
    for (const QString &name : QDir(kWorkedExample).entryList(QDir::Files))
        QVERIFY(QFile::copy(kWorkedExample + u'/' + name, target + u'/' + name));
}

// Reads the whole file, checks that edit.from is present, replaces every occurrence and writes the
// result back.
void applyEdit(const QString &dir, const Edit &edit)
{
    QFile file(dir + u'/' + edit.file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    // The failure message is the text that was not found, so a stale row names its own search
    // text.
    QVERIFY2(content.contains(edit.from), edit.from.constData());
    content.replace(edit.from, edit.to);
    // Truncate is needed because the new content can be shorter, as when ">pw<" becomes "><", and
    // the old tail must not survive.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Points ProjectPaths at the folder before calling Set_Files, then builds the bank files into that
// folder. A failed build fails the test.
void compileInto(const QString &dir)
{
    ProjectPaths paths;
    paths.Conf_Dir = dir;
    paths.Set_Files();
    QVERIFY(compiler::Build_Bank_Files(paths, u'.').ok());
}

// Folder comparisons pass the folders themselves. Bank comparisons pass files under each folder's
// bin directory.
QStringList argumentsFor(Compare compare, const QString &a, const QString &b)
{
    switch (compare) {
    case Compare::Folders:
        return {a, b};
    case Compare::Bank1Files:
        return {a + u"/bin/bank1.bin"_s, b + u"/bin/bank1.bin"_s};
    case Compare::Bank1AgainstBank2:
        // Bank1AgainstBank2 breaks out to the return after the switch, which pairs A's bank1 with
        // B's bank2, so every path returns.
        break;
    }
    return {a + u"/bin/bank1.bin"_s, b + u"/bin/bank2.bin"_s};
}

// SkipEmptyParts drops the empty piece after the final newline, so empty output gives an empty
// list, as the identical rows expect.
QStringList linesOf(const QString &out)
{
    return out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void TestCliDiff::comparesPairs_data()
{
    QTest::addColumn<int>("compare");
    QTest::addColumn<QList<Edit>>("edits");
    // When false, the listed lines need only appear, in order, among possibly more printed lines.
    QTest::addColumn<bool>("whole"); // the lines are the whole output, not only found in it
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");

    // The enum is stored as an int column and cast back in comparesPairs.
    const auto folders = int(Compare::Folders);
    // One changed setting yields one project-file line and one bank line giving the offset and
    // field of the same value.
    QTest::newRow("one setting") << folders << QList<Edit>{{u"ParGen.xml"_s, ">102<", ">103<"}} << true
                                 << QStringList{u"ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103"_s,
                                                u"bin/bank2.bin: 0x00400 iec61850_header.port: 102 -> 103"_s}
                                 << 1;
    QTest::newRow("one variable cell")
        << folders << QList<Edit>{{u"IEC61850_Variables.xml"_s, "Name=\"Temp\"", "Name=\"Tamp\""}} << true
        << QStringList{u"IEC61850_Variables.xml: row 1: Name: \"Temp\" -> \"Tamp\""_s,
                       u"bin/bank2.bin: 0x00492 variable 1.name: \"Temp\" -> \"Tamp\""_s}
        << 1;
    // Not whole, because an added row produces further lines. Bank2 grows by 36 bytes (1217 -
    // 1181) for the one added variable, and the count goes from 2 to 3.
    QTest::newRow("a row added")
        << folders
        << QList<Edit>{{u"IEC61850_Variables.xml"_s, "</IEC61850_Variables>",
                        "<row Enable=\"Y\" Name=\"New\" Type=\"Int\" Length=\"1\" ReadOnly=\"N\" "
                        "Position=\"20\" StartBit=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\" "
                        "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/></IEC61850_Variables>"}}
        << false
        << QStringList{u"IEC61850_Variables.xml: row 3: added"_s, u"bin/bank2.bin: size: 1181 -> 1217"_s,
                       u"bin/bank2.bin: 0x0042E iec61850_header.variable_count: 2 -> 3"_s,
                       u"bin/bank2.bin: variable 3: added"_s}
        << 1;
    // Certificate text is not a secret, so both values are shown.
    QTest::newRow("a certificate changed")
        << folders << QList<Edit>{{u"TLS_Known_Cert.xml"_s, "\"C1\"", "\"C2\""}} << true
        << QStringList{u"TLS_Known_Cert.xml: row 1: Certificate: \"C1\" -> \"C2\""_s,
                       u"bin/bank2.bin: 0x0048F known_certificate 1.certificate: \"C1\" -> \"C2\""_s}
        << 1;
    // The size line shows the length change: "pw" is 2 bytes and "Secret1" is 7, so 1181 grows to
    // 1186. The value itself is reported only as "differs".
    QTest::newRow("a password changed")
        << folders << QList<Edit>{{u"ParGen.xml"_s, ">pw<", ">Secret1<"}} << false
        << QStringList{u"ParGen.xml: IEC61850 Server \u203A Password: differs"_s,
                       u"bin/bank2.bin: size: 1181 -> 1186"_s,
                       u"bin/bank2.bin: 0x0048C iec61850_header.password: differs"_s}
        << 1;
    // The key changes from "K" to "K2Secret", and its empty password becomes set. The text shows
    // "none set -> set", never the values.
    QTest::newRow("the key and its password changed")
        << folders
        << QList<Edit>{{u"ParGen.xml"_s, "<TLS_Server_Key>K<", "<TLS_Server_Key>K2Secret<"},
                       {u"ParGen.xml"_s, "<TLS_Server_Key_Password/>",
                        "<TLS_Server_Key_Password>Secret3</TLS_Server_Key_Password>"}}
        << false
        << QStringList{u"ParGen.xml: TLS (Transport Layer Security) Server \u203A Key: differs"_s,
                       u"ParGen.xml: TLS (Transport Layer Security) Server \u203A Key Password: none set -> set"_s,
                       u"bin/bank2.bin: 0x00487 iec61850_header.key: differs"_s}
        << 1;
    // A secret set or cleared is said so, still without showing it.
    QTest::newRow("a password cleared")
        << folders << QList<Edit>{{u"ParGen.xml"_s, ">pw<", "><"}} << false
        << QStringList{u"ParGen.xml: IEC61850 Server \u203A Password: set -> none set"_s} << 1;
    // No edits: no output lines at all and exit code 0.
    QTest::newRow("identical folders") << folders << QList<Edit>{} << true << QStringList{} << 0;
    // The editors write an unticked box as "0", "N" or nothing at all: the device reads them alike.
    QTest::newRow("saved again by the editors")
        << folders
        << QList<Edit>{{u"ParGen.xml"_s, "</Par_Gen>",
                        "<IEC61850_Server_EN_GAT>N</IEC61850_Server_EN_GAT><Eth_Conn_DHCP_Cable></"
                        "Eth_Conn_DHCP_Cable>"
                        "<Modbus_TCP_Slave_EN_GAT/></Par_Gen>"},
                       {u"ParGen.xml"_s, "<TLS_Server_Root_Certificate/>", ""},
                       {u"ParGen.xml"_s, ">102<", ">0102<"},
                       {u"IEC61850_Variables.xml"_s, "Swap=\"N\"", "Swap=\"\""},
                       {u"IEC61850_Variables.xml"_s, "SwapWord=\"N\"", "SwapWord=\"\""}}
        << true << QStringList{} << 0;
    QTest::newRow("an address")
        << folders
        << QList<Edit>{{u"ParGen.xml"_s, "</Par_Gen>",
                        "<Modbus_TCP_Slave_IP1>10</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP4>7</"
                        "Modbus_TCP_Slave_IP4>"
                        "</Par_Gen>"}}
        << false
        << QStringList{u"ParGen.xml: Modbus TCP Slave \u203A IP Address: 192.168.0.5 -> 10.168.0.7"_s} << 1;
    // Comparing bank files directly labels each line by file name. One port change shows at two
    // offsets, and the stored and computed checksums change together.
    QTest::newRow("bank files of one kind")
        << int(Compare::Bank1Files)
        << QList<Edit>{{u"ParGen.xml"_s, "</Par_Gen>",
                        "<Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>"}}
        << true
        << QStringList{u"bank1.bin: 0x00036 parameters.modbus_tcp_slave_port: 502 -> 503"_s,
                       u"bank1.bin: 0x00038 parameters.modbus_tcp_slave_port_copy: 502 -> 503"_s,
                       u"bank1.bin: 0x007FC parameters.checksum: 7074 -> 7076"_s,
                       u"bank1.bin: - checksum.computed_checksum: 7074 -> 7076"_s}
        << 1;
    // Bank files of different kinds cannot be compared: exit code 2, no lines.
    QTest::newRow("banks of different kinds")
        << int(Compare::Bank1AgainstBank2) << QList<Edit>{} << true << QStringList{} << 2;
}

void TestCliDiff::comparesPairs()
{
    QFETCH(int, compare);
    QFETCH(QList<Edit>, edits);
    QFETCH(bool, whole);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);
    // The temporary folder and both configurations are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString a = dir.filePath(u"A"_s);
    const QString b = dir.filePath(u"B"_s);
    copyConfiguration(a);
    copyConfiguration(b);
    // Edits go to B only, so every reported change reads from A's value to B's.
    for (const Edit &edit : edits)
        applyEdit(b, edit);
    // Folder comparisons run without compiling, and the diff builds what it needs itself, as
    // folderWithItselfIsEmpty checks.
    if (Compare(compare) != Compare::Folders) {
        compileInto(a);
        compileInto(b);
    }
    const QStringList args = QStringList{u"diff"_s} + argumentsFor(Compare(compare), a, b);

    const CliRun text = runCli(args);
    QCOMPARE(text.exitCode, exitCode);
    const QStringList printed = linesOf(text.out);
    // For whole rows the exact list is compared. The loop below runs in every case.
    if (whole)
        QCOMPARE(printed, lines);
    qsizetype from = 0;
    // Each expected line must be found at or after the position of the previous match, so the
    // listed lines must appear in this order.
    for (const QString &line : lines) {
        from = printed.indexOf(line, from);
        QVERIFY2(from >= 0, qPrintable(line + u" missing in\n"_s + text.out));
    }
    // stderr must be empty exactly when the exit code is not 2.
    QCOMPARE(text.err.isEmpty(), exitCode != 2);

    // The JSON document says the same, and neither form shows a secret.
    const CliRun json = runCli(args + QStringList{u"--json"_s});
    QCOMPARE(json.exitCode, exitCode);
    // Every secret these rows write contains "Secret", so its absence shows that no value was
    // printed in either form.
    QVERIFY(!text.out.contains(u"Secret"_s) && !json.out.contains(u"Secret"_s));
    // An unusable input has no JSON document to inspect.
    if (exitCode == 2)
        return;
    const QJsonObject document = QJsonDocument::fromJson(json.outBytes).object();
    QCOMPARE(document.value(u"equal"_s).toBool(), exitCode == 0);
    const QJsonArray differences = document.value(u"differences"_s).toArray();
    // One JSON difference for each printed text line.
    QCOMPARE(differences.size(), printed.size());
    for (const QJsonValue &difference : differences) {
        const QJsonObject object = difference.toObject();
        const QString change = object.value(u"change"_s).toString();
        // Only "changed" and "differs" entries carry an old side "a". Added rows, for example,
        // have none.
        QCOMPARE(object.contains(u"a"_s), change == u"changed" || change == u"differs");
        if (change != u"differs")
            continue;
        // A secret's sides say only whether it is set.
        for (const QString &side : {u"a"_s, u"b"_s}) {
            // Each side must be an object with exactly one key, none_set or not_shown, and never
            // the value.
            const QStringList keys = object.value(side).toObject().keys();
            QVERIFY2(keys == QStringList{u"none_set"_s} || keys == QStringList{u"not_shown"_s},
                     qPrintable(keys.join(u',')));
        }
    }
}

// A folder compared with itself must give no output, an equal JSON document and no bank files
// written as a side effect.
void TestCliDiff::folderWithItselfIsEmpty()
{
    QTemporaryDir dir;
    copyConfiguration(dir.path());
    const CliRun text = runCli({u"diff"_s, dir.path(), dir.path()});
    QCOMPARE(text.exitCode, 0);
    // Not even a summary line is printed when nothing differs.
    QCOMPARE(text.out, QString());
    const CliRun json = runCli({u"diff"_s, u"--json"_s, dir.path(), dir.path()});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject document = QJsonDocument::fromJson(json.outBytes).object();
    // The default false means a missing "equal" key fails the check.
    QCOMPARE(document.value(u"equal"_s).toBool(false), true);
    QCOMPARE(document.value(u"differences"_s).toArray().size(), 0);
    // Compiled in memory: neither folder got bank files.
    QVERIFY(!QFile::exists(dir.filePath(u"bin/bank1.bin"_s)));
    QVERIFY(!QFile::exists(dir.filePath(u"bin/bank2.bin"_s)));
}

void TestCliDiff::unusableInputExitsTwo_data()
{
    // Exercises argument checking and input validation. Each row gives the arguments and a piece
    // of the expected stderr message.
    QTest::addColumn<QStringList>("args"); // relative to a folder with configuration A and file F
    QTest::addColumn<QString>("message");

    // Too few arguments print the usage text.
    QTest::newRow("one argument") << QStringList{u"A"_s} << u"Usage: cx5183-cli diff A B [--json]"_s;
    // An unknown option also falls back to the usage text.
    QTest::newRow("unknown option") << QStringList{u"A"_s, u"A"_s, u"--html"_s} << u"Usage:"_s;
    QTest::newRow("a folder and a file")
        << QStringList{u"A"_s, u"F"_s} << u"are not two configuration folders or two bank files"_s;
    // F is created empty, so it is neither a configuration folder nor a readable bank.
    QTest::newRow("not a bank file") << QStringList{u"F"_s, u"F"_s}
                                     << u"the file is empty, not a bank file"_s;
    // The trailing slash is kept, since dir.filePath only prefixes the temporary path.
    QTest::newRow("missing folder") << QStringList{u"A"_s, u"missing/"_s}
                                    << u"are not two configuration folders or two bank files"_s;
    // Bad holds a ParGen.xml whose element is never closed, and the message must name that file.
    QTest::newRow("malformed project file") << QStringList{u"A"_s, u"Bad"_s} << u"ParGen.xml"_s;
}

// Every row gets the same fixture: configuration A, folder Bad with its malformed ParGen.xml, and
// the empty file F.
void TestCliDiff::unusableInputExitsTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    copyConfiguration(dir.filePath(u"A"_s));
    QVERIFY(QDir().mkpath(dir.filePath(u"Bad"_s)));
    QFile bad(dir.filePath(u"Bad/ParGen.xml"_s));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("<Par_Gen><unclosed></Par_Gen>");
    bad.close();
    QFile empty(dir.filePath(u"F"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QStringList arguments{u"diff"_s};
    // Options starting with '-' pass through unchanged. Every other argument is resolved inside
    // the temporary folder.
    for (const QString &arg : args)
        arguments.append(arg.startsWith(u'-') ? arg : dir.filePath(arg));
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    // A failed run must print nothing on stdout, only its message on stderr.
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// Provides main without creating a GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCliDiff)
#include "test_cli_diff.moc"
