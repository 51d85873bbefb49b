#include "bad_input.h"
#include "cli/cli_runner.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliLang : public QObject
{
    Q_OBJECT

private slots:
    void templateHoldsEveryEnglishText();
    void templateLoadsBackToEnglish();
    void applyPrintsChangedEntries();
    void checkListsLinesThatSetNothing();
    void checkFindsTextsThatLoseTheirForm_data();
    void checkFindsTextsThatLoseTheirForm();
    void badArguments_data();
    void badArguments();
    void fullStandardOutputExitsTwo_data();
    void fullStandardOutputExitsTwo();
    void versionIsTheProjectVersion();

private:
    QString writeFile(const QByteArray &content);
    QTemporaryDir m_dir;
};

QString TestCliLang::writeFile(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("x.lng"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

void TestCliLang::templateHoldsEveryEnglishText()
{
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("template")});
    QCOMPARE(run.exitCode, 0);
    // A byte-order mark first, so that the file saved as it is reads as UTF-8 everywhere.
    QVERIFY(run.outBytes.startsWith("\xEF\xBB\xBFSTR0000 = "));
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.contains(QStringLiteral("STR0000 = \u00B6Begin\u00B6")));
    QVERIFY(lines.contains(QStringLiteral("STR0009 = \u00B6None Configuration Opened \u00B6")));
    QVERIFY(
        lines.contains(QStringLiteral("STR1102 = \u00B6Error!!! Copy a valid row before Paste it\u00B6")));
    int expected = 0;
    for (int index = 0; index < lang::TextTable::kSize; ++index)
        expected += lang::defaultText(index) != QLatin1String(" ") ? 1 : 0;
    QCOMPARE(lines.size(), expected);
    QVERIFY(!run.out.contains(QStringLiteral("STR0006")));
}

void TestCliLang::templateLoadsBackToEnglish()
{
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("template")});
    lang::TextTable table;
    table.Init_Default_Texts();
    for (int index = 0; index < table.Text_Count(); ++index)
        table.replace(index, QStringLiteral("x"));
    QVERIFY(lang::Load_Lang_File(table, writeFile(run.out.toUtf8())));
    for (int index = 0; index < table.Text_Count(); ++index) {
        if (lang::defaultText(index) != QLatin1String(" "))
            QCOMPARE(table.text(index), lang::defaultText(index));
    }
    const CliRun check =
        runCli({QStringLiteral("lang"), QStringLiteral("check"), writeFile(run.out.toUtf8())});
    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out, QString());
}

void TestCliLang::applyPrintsChangedEntries()
{
    const QString path =
        writeFile("STR0000 = Anfang\nSTR0001 = Step 1\nSTR0012 = a\\b\tc\xC2\xB6\nSTR12=Hallo\n");
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("apply"), path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("0\tAnfang\n1\tHallo\n12\ta\\\\b\\tc\n"));
}

void TestCliLang::checkListsLinesThatSetNothing()
{
    const QString path = writeFile("; header\n\nSTR0012 = Info\nstr0013 = x\nSTR0014\nSTR5000 = x\n"
                                   "STR0015 =\nSTR0012 = again\nSTRab = c\nSTR0016 = /#/ only\n");
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("check"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QStringLiteral("%1: line 1: not a STR line\n"
                                     "%1: line 4: not a STR line\n"
                                     "%1: line 5: no \"=\"\n"
                                     "%1: line 6: index out of range\n"
                                     "%1: line 7: empty text\n"
                                     "%1: line 8: index 12 set again (first set on line 3)\n"
                                     "%1: line 9: the index is no decimal number\n"
                                     "%1: line 10: the text is only a comment\n")
                          .arg(path));
}

void TestCliLang::checkFindsTextsThatLoseTheirForm_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("findings");
    // 2114: "line %1: %2 fields where the header has %3"; 9: "None Configuration Opened "; 317: " to ".
    QTest::newRow("kept, reordered") << "STR2114 = %2 campi alla riga %1, l'intestazione ne ha %3"_ba
                                     << QStringList();
    QTest::newRow("dropped %1") << "STR2114 = riga: %2 campi, l'intestazione ne ha %3"_ba
                                << QStringList{u"text 2114: placeholder %1 0 times, in English once: "
                                               u"\"riga: %2 campi, l'intestazione ne ha %3\""_s};
    QTest::newRow("%1 twice")
        << "STR2114 = %1 %1: %2 / %3"_ba
        << QStringList{u"text 2114: placeholder %1 2 times, in English once: \"%1 %1: %2 / %3\""_s};
    QTest::newRow("%10 is not %1")
        << "STR2114 = %10: %2 / %3"_ba
        << QStringList{u"text 2114: placeholder %1 0 times, in English once: \"%10: %2 / %3\""_s,
                       u"text 2114: placeholder %10 once, in English 0 times: \"%10: %2 / %3\""_s};
    QTest::newRow("trailing blank lost")
        << "STR0009 = Nessuna configurazione aperta"_ba
        << QStringList{u"text 9: no blank at the end, as English has: \"Nessuna configurazione aperta\""_s};
    QTest::newRow("both blanks lost")
        << "STR0317 = \xC2\xB6"
           "a\xC2\xB6"_ba
        << QStringList{u"text 317: no blank at the start, as English has: \"a\""_s,
                       u"text 317: no blank at the end, as English has: \"a\""_s};
    // German puts the verb of "Do you want to change the Language from X to Y?" into its last part.
    QTest::newRow("blank of the translation's own")
        << "STR0318 = \xC2\xB6 umstellen?\xC2\xB6"_ba << QStringList();
    QTest::newRow("control character escaped")
        << "STR0009 = Nessuna\x1b[2Jconfigurazione"_ba
        << QStringList{u"text 9: no blank at the end, as English has: \"Nessuna\\x1b[2Jconfigurazione\""_s};
}

void TestCliLang::checkFindsTextsThatLoseTheirForm()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, findings);
    const QString path = writeFile(line + '\n');
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("check"), path});
    QString expected;
    for (const QString &finding : findings)
        expected += path + QStringLiteral(": line 1: ") + finding + u'\n';
    QCOMPARE(run.out, expected);
    QCOMPARE(run.exitCode, findings.isEmpty() ? 0 : 1);
}

void TestCliLang::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_s};
    QTest::newRow("lang alone") << QStringList{u"lang"_s};
    QTest::newRow("apply without file") << QStringList{u"lang"_s, u"apply"_s};
    QTest::newRow("unreadable file") << QStringList{u"lang"_s, u"apply"_s, u"/nonexistent/x.lng"_s};
    QTest::newRow("check unreadable") << QStringList{u"lang"_s, u"check"_s, u"/nonexistent/x.lng"_s};
    QTest::newRow("apply empty path") << QStringList{u"lang"_s, u"apply"_s, QString()};
    QTest::newRow("check empty path") << QStringList{u"lang"_s, u"check"_s, QString()};
    QTest::newRow("--version with an argument") << QStringList{u"--version"_s, u"x"_s};
    for (const char *action : {"apply", "check"}) {
        const QString verb = QString::fromLatin1(action);
        QTest::addRow("%s named pipe", action) << QStringList{u"lang"_s, verb, bad_input::kNamedPipe};
        QTest::addRow("%s /dev/zero", action) << QStringList{u"lang"_s, verb, u"/dev/zero"_s};
        QTest::addRow("%s folder", action) << QStringList{u"lang"_s, verb, u"/"_s};
        QTest::addRow("%s one byte over the cap", action) << QStringList{u"lang"_s, verb, u"(huge)"_s};
    }
}

void TestCliLang::badArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    if (arguments.size() == 3 && arguments.at(2) == bad_input::kNamedPipe) {
        arguments[2] = dir.filePath(u"pipe.lng"_s);
        QVERIFY(bad_input::makeFifo(arguments[2]));
    } else if (arguments.size() == 3 && arguments.at(2) == u"(huge)") {
        arguments[2] = dir.filePath(u"huge.lng"_s);
        QVERIFY(bad_input::writeSized(arguments[2], 16 * 1024 * 1024 + 1));
    }
    // A pipe or device is refused at once, never read.
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(run.out.isEmpty());
}

void TestCliLang::fullStandardOutputExitsTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("lang template") << QStringList{u"lang"_s, u"template"_s};
    QTest::newRow("lang apply") << QStringList{u"lang"_s, u"apply"_s, u"(file)"_s};
    QTest::newRow("help") << QStringList{u"help"_s};
    QTest::newRow("--version") << QStringList{u"--version"_s};
}

void TestCliLang::fullStandardOutputExitsTwo()
{
    QFETCH(QStringList, arguments);
    if (arguments.contains(u"(file)"_s))
        arguments.last() = writeFile("STR0000 = Anfang\n");
    const CliRun run = runCli(arguments, u"/dev/full"_s);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"Cannot write the standard output: No space left on device"_s),
             qPrintable(run.err));
}

void TestCliLang::versionIsTheProjectVersion()
{
    const CliRun run = runCli({u"--version"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, u"CX5183 " CX_PROJECT_VERSION "\n"_s);
    QVERIFY(run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliLang)
#include "test_cli_lang.moc"
