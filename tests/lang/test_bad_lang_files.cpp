// The language-file parser on the bad-input corpus: whatever the bytes, the table keeps its 4100
// entries, a readable file sets only what its well-formed lines set, and the file is never written.
#include "bad_input.h"
#include "expected_reason.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestBadLangFiles : public QObject
{
    Q_OBJECT

private slots:
    void corpusFile_data();
    void corpusFile();
    void hugeFile();
    void longTexts();
    void folderInsteadOfFile_data();
    void folderInsteadOfFile();
};

void TestBadLangFiles::corpusFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text12"); // what entry 12 holds afterwards
    QTest::addColumn<QString>("text13");

    const QString default12 = lang::defaultText(12);
    const QString default13 = lang::defaultText(13);
    const QString italian = QString::fromUtf8("Informazione \u00E8");
    const QString umlauts = QString::fromUtf8("\u00C4 \u00D6 \u00DC \u00DF \u20AC");
    QTest::newRow("UTF-8 with BOM") << "utf8_bom.lng" << italian << umlauts;
    QTest::newRow("UTF-16 LE with BOM") << "utf16le_bom.lng" << italian << umlauts;
    QTest::newRow("UTF-16 BE with BOM") << "utf16be_bom.lng" << italian << umlauts;
    QTest::newRow("Windows-1252") << "windows1252.lng" << italian << umlauts;
    QTest::newRow("XML special characters")
        << "markup_characters.lng" << QStringLiteral("<a> & \"b\" 'c'") << QStringLiteral(" <&> ");
    QTest::newRow("cut inside a UTF-8 sequence")
        << "truncated_utf8.lng" << QStringLiteral("ab\u00C3") << default13;
    QTest::newRow("BOM and half a character") << "odd_utf16.lng" << default12 << default13;
    QTest::newRow("empty") << "empty.xml" << default12 << default13;
    QTest::newRow("binary garbage") << "binary_garbage.bin" << default12 << default13;
    QTest::newRow("NUL bytes") << "nul_bytes.xml" << default12 << default13;
    QTest::newRow("XML") << "truncated.xml" << default12 << default13;
}

void TestBadLangFiles::corpusFile()
{
    QFETCH(QString, name);
    QFETCH(QString, text12);
    QFETCH(QString, text13);
    const QString file = bad_input::path(name);
    const QByteArray before = bad_input::read(file);

    lang::TextTable table;
    table.Init_Default_Texts();
    QString error;
    QVERIFY2(succeeded(lang::Load_Lang_File(table, file), error), qPrintable(error));
    QCOMPARE(table.Text_Count(), lang::TextTable::kSize);
    QCOMPARE(table.text(12), text12);
    QCOMPARE(table.text(13), text13);
    QCOMPARE(table.text(0), lang::defaultText(0));
    QCOMPARE(bad_input::read(file), before);
}

void TestBadLangFiles::hugeFile()
{
    // One line that sets nothing, between two lines that set entry 12: at the cap of 16 MiB the file
    // is read, one byte over it is refused unread, naming its size and the cap.
    for (const qint64 size : {qint64(16 * 1024 * 1024), qint64(16 * 1024 * 1024 + 1)}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Huge.lng"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            const QByteArray head = "STR0012 = first\r\n";
            const QByteArray tail = "\r\nSTR0012 = last\r\n";
            out.write(head);
            out.write(QByteArray(size - head.size() - tail.size(), 'a'));
            out.write(tail);
        }
        QCOMPARE(QFileInfo(file).size(), size);
        lang::TextTable table;
        table.Init_Default_Texts();
        const common::Expected<void> loaded = lang::Load_Lang_File(table, file);
        QCOMPARE(loaded.ok(), size == 16 * 1024 * 1024);
        QCOMPARE(table.text(12), loaded.ok() ? QStringLiteral("last") : lang::defaultText(12));
        if (!loaded.ok())
            QVERIFY2(loaded.error().contains(QStringLiteral("16777217 bytes, more than the 16777216")),
                     qPrintable(loaded.error()));
        QCOMPARE(table.Text_Count(), lang::TextTable::kSize);
    }
}

void TestBadLangFiles::longTexts()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Long.lng"));
    const QString value = bad_input::longValue();
    QVERIFY(test_support::writeAll(file, "STR0012 = " + value.toUtf8() + "\nSTR0013 = " + value.toUtf8()));
    lang::TextTable table;
    table.Init_Default_Texts();
    QVERIFY(lang::Load_Lang_File(table, file));
    QCOMPARE(table.text(12), value);
    QCOMPARE(table.text(13), value);
}

void TestBadLangFiles::folderInsteadOfFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder") << "folder"
                            << "folder";
    // A pipe would stop the program before its window appears, were it opened.
    QTest::newRow("named pipe") << bad_input::kNamedPipe << "named pipe";
    QTest::newRow("link to /dev/zero") << bad_input::kLinkToDevZero << "device";
}

void TestBadLangFiles::folderInsteadOfFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Folder.lng"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    else
        QVERIFY(bad_input::placeSpecial(kind, file));
    lang::TextTable table;
    table.Init_Default_Texts();
    table.replace(12, QStringLiteral("before"));
    QString error;
    QVERIFY(!succeeded(lang::Load_Lang_File(table, file), error));
    QVERIFY2(error.contains(said), qPrintable(error));
    QCOMPARE(table.text(12), QStringLiteral("before"));
}

QTEST_GUILESS_MAIN(TestBadLangFiles)
#include "test_bad_lang_files.moc"
