#include "expected_reason.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Outcome = lang::LangLine::Outcome;

class TestLangFile : public QObject
{
    Q_OBJECT

private slots:
    void defaultsFillTheWholeTable();
    void parsesOneLine_data();
    void parsesOneLine();
    void laterLineWins();
    void decodes_data();
    void decodes();
    void loadsFileIntoTable();
    void unreadableFileLeavesTable();
};

void TestLangFile::defaultsFillTheWholeTable()
{
    lang::TextTable table;
    table.Init_Default_Texts();
    QCOMPARE(table.Text_Count(), 4100);
    QCOMPARE(table.text(0), QStringLiteral("Begin"));
    QCOMPARE(table.text(9), QStringLiteral("None Configuration Opened "));
    QCOMPARE(table.text(99), QStringLiteral(" "));
    QCOMPARE(table.text(4099), QStringLiteral(" "));
    table.Init_Default_Texts();
    QCOMPARE(table.Text_Count(), 4100);
}

void TestLangFile::parsesOneLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    const int sets = int(Outcome::Sets);
    QTest::newRow("four digits") << "STR0012 = Information" << sets << 12 << "Information";
    QTest::newRow("short index") << "STR12 = Information" << sets << 12 << "Information";
    QTest::newRow("blanks around index") << "STR 12 = Information" << sets << 12 << "Information";
    QTest::newRow("no blank before =") << "STR12=Hello" << sets << 1 << "Hello";
    QTest::newRow("leading control characters") << "\t \x01STR0012 = x" << sets << 12 << "x";
    QTest::newRow("last entry") << "STR4099 = x" << sets << 4099 << "x";
    QTest::newRow("first = separates") << "STR0012 = a = b" << sets << 12 << "a = b";
    QTest::newRow("comment cut") << "STR0012 = Hello /#/ note for translators" << sets << 12 << "Hello";
    QTest::newRow("pilcrow keeps trailing blank")
        << QString::fromUtf8("STR0009 = None Configuration Opened \u00B6") << sets << 9
        << "None Configuration Opened ";
    QTest::newRow("pilcrow keeps leading blanks")
        << QString::fromUtf8("STR0012 = \u00B6   indented") << sets << 12 << "   indented";
    QTest::newRow("pilcrow alone empties") << QString::fromUtf8("STR0012 = \u00B6") << sets << 12 << "";
    QTest::newRow("pilcrows on both ends")
        << QString::fromUtf8("STR0012 = \u00B6 a \u00B6 b") << sets << 12 << " a ";
    QTest::newRow("pilcrow then comment")
        << QString::fromUtf8("STR0012 = \u00B6x /#/ c") << sets << 12 << "x";
    QTest::newRow("lower case str") << "str0012 = x" << int(Outcome::NotStrLine) << -1 << "";
    QTest::newRow("character before STR") << "#STR0012 = x" << int(Outcome::NotStrLine) << -1 << "";
    QTest::newRow("no equals") << "STR0012 x" << int(Outcome::NoEquals) << -1 << "";
    QTest::newRow("index not a number") << "STRabc = x" << int(Outcome::BadIndex) << -1 << "";
    QTest::newRow("equals right after STR") << "STR= x" << int(Outcome::BadIndex) << -1 << "";
    QTest::newRow("past the table") << "STR4100 = x" << int(Outcome::OutOfRange) << 4100 << "";
    QTest::newRow("negative") << "STR-1 = x" << int(Outcome::OutOfRange) << -1 << "";
    QTest::newRow("empty text") << "STR0012 =" << int(Outcome::EmptyText) << 12 << "";
    QTest::newRow("blank text") << "STR0012 =   " << int(Outcome::EmptyText) << 12 << "";
    QTest::newRow("only a comment") << "STR0012 = /#/ note" << int(Outcome::OnlyComment) << 12 << "";
    QTest::newRow("blank line") << "  \t" << int(Outcome::Blank) << -1 << "";
}

void TestLangFile::parsesOneLine()
{
    QFETCH(QString, line);
    QFETCH(int, outcome);
    QFETCH(int, index);
    QFETCH(QString, text);
    const QList<lang::LangLine> parsed = lang::parseLangLines({line}, 4100);
    QCOMPARE(parsed.size(), 1);
    QCOMPARE(int(parsed[0].outcome), outcome);
    if (outcome == int(Outcome::Sets) || outcome == int(Outcome::OutOfRange))
        QCOMPARE(parsed[0].index, index);
    QCOMPARE(parsed[0].text, text);
}

void TestLangFile::laterLineWins()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.lng"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("STR0012 = first\nSTR0012 = second\nSTR0013 =\nSTR0014 = /#/ only\n");
    file.close();
    lang::TextTable table;
    table.Init_Default_Texts();
    QVERIFY(lang::Load_Lang_File(table, path));
    QCOMPARE(table.text(12), QStringLiteral("second"));
    QCOMPARE(table.text(13), lang::defaultText(13));
    QCOMPARE(table.text(14), lang::defaultText(14));
}

void TestLangFile::decodes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    const QString text = QStringLiteral("STR0012 = Ann\u00E9e \u20AC");
    QStringEncoder le(QStringEncoder::Utf16LE);
    QStringEncoder be(QStringEncoder::Utf16BE);
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << QStringList{text};
    QTest::newRow("utf-16 little endian")
        << QByteArray("\xFF\xFE") + QByteArray(le(text + QStringLiteral("\r\nB")))
        << QStringList{text, QStringLiteral("B")};
    QTest::newRow("utf-16 big endian")
        << QByteArray("\xFE\xFF") + QByteArray(be(text + QStringLiteral("\rB")))
        << QStringList{text, QStringLiteral("B")};
    QTest::newRow("utf-8 without mark") << text.toUtf8() << QStringList{text};
    QTest::newRow("windows-1252") << QByteArray("STR0012 = Ann\xE9"
                                                "e \x80")
                                  << QStringList{text};
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd")
                                     << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("empty lines kept")
        << QByteArray("a\n\n\r\nb\n") << QStringList{u"a"_s, u""_s, u""_s, u"b"_s};
}

void TestLangFile::decodes()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QCOMPARE(lang::decodeLangFile(content), lines);
}

void TestLangFile::loadsFileIntoTable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Italiano.lng"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringEncoder le(QStringEncoder::Utf16LE);
    file.write(QByteArray("\xFF\xFE") +
               QByteArray(le(QStringLiteral(
                   "; a note\r\nSTR0000 = Inizio\r\nSTR0009 = Nessuna configurazione \u00B6\r\n"))));
    file.close();
    lang::TextTable table;
    table.Init_Default_Texts();
    QVERIFY(lang::Load_Lang_File(table, path));
    QCOMPARE(table.text(0), QStringLiteral("Inizio"));
    QCOMPARE(table.text(9), QStringLiteral("Nessuna configurazione "));
    QCOMPARE(table.text(1), QStringLiteral("Step 1"));
}

void TestLangFile::unreadableFileLeavesTable()
{
    lang::TextTable table;
    table.Init_Default_Texts();
    QString reason;
    QVERIFY(!succeeded(lang::Load_Lang_File(table, QStringLiteral("/nonexistent/dir/x.lng")), reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(table.Text_Count(), 4100);
    QCOMPARE(table.text(0), QStringLiteral("Begin"));
}

QTEST_GUILESS_MAIN(TestLangFile)
#include "test_lang_file.moc"
