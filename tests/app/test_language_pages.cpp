#include "app/language_pages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList languageFiles(int count)
{
    QStringList files;
    for (int i = 1; i <= count; ++i)
        files.append(QStringLiteral("Lang%1.lng").arg(i, 2, 10, QLatin1Char('0')));
    return files;
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("STR0000 = x\n") > 0;
}

} // namespace

class TestLanguagePages : public QObject
{
    Q_OBJECT

private slots:
    void paging_data();
    void paging();
    void pagesStopAtTheEnds();
    void listSortsWithoutRegardToCase();
    void listLeavesOutWhatCannotBePicked();
    void flagFallsBackToDefault();
};

void TestLanguagePages::paging_data()
{
    QTest::addColumn<int>("languages");
    QTest::addColumn<int>("nextClicks");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("previousShown");
    QTest::addColumn<bool>("nextShown");
    QTest::addColumn<int>("slotsUsed");
    QTest::addColumn<QString>("firstLanguage");
    QTest::newRow("none") << 0 << 0 << 0 << 1 << false << true << 0 << "";
    QTest::newRow("none, after next") << 0 << 1 << 0 << 1 << false << true << 0 << "";
    QTest::newRow("one") << 1 << 0 << 1 << 1 << false << false << 1 << "Lang01";
    QTest::newRow("six") << 6 << 0 << 1 << 1 << false << false << 6 << "Lang01";
    QTest::newRow("seven, page 1") << 7 << 0 << 2 << 1 << false << true << 6 << "Lang01";
    QTest::newRow("seven, page 2") << 7 << 1 << 2 << 2 << true << false << 1 << "Lang07";
    QTest::newRow("thirteen, page 2") << 13 << 1 << 3 << 2 << true << true << 6 << "Lang07";
    QTest::newRow("thirteen, page 3") << 13 << 2 << 3 << 3 << true << false << 1 << "Lang13";
}

void TestLanguagePages::paging()
{
    QFETCH(int, languages);
    QFETCH(int, nextClicks);
    LanguagePages pages;
    pages.setFiles(languageFiles(languages));
    for (int i = 0; i < nextClicks; ++i)
        pages.next();
    QTEST(pages.pageCount(), "pages");
    QTEST(pages.page(), "page");
    QTEST(pages.previousShown(), "previousShown");
    QTEST(pages.nextShown(), "nextShown");
    QTEST(pages.slotsUsed(), "slotsUsed");
    QTEST(pages.languageAt(0), "firstLanguage");
    QCOMPARE(pages.languageAt(pages.slotsUsed()), QString());
    QCOMPARE(pages.languageAt(-1), QString());
}

void TestLanguagePages::pagesStopAtTheEnds()
{
    LanguagePages pages;
    pages.setFiles(languageFiles(7));
    pages.previous();
    QCOMPARE(pages.page(), 1);
    pages.next();
    pages.next();
    QCOMPARE(pages.page(), 2);
    QCOMPARE(pages.languageAt(0), QStringLiteral("Lang07"));
    pages.previous();
    QCOMPARE(pages.page(), 1);
    QCOMPARE(pages.languageAt(5), QStringLiteral("Lang06"));

    // A new list starts again on page 1.
    pages.next();
    pages.setFiles(languageFiles(8));
    QCOMPARE(pages.page(), 1);
}

void TestLanguagePages::listSortsWithoutRegardToCase()
{
    QTemporaryDir dir;
    for (const char *name : {"deutsch.lng", "Italiano.lng", "English.lng", "arabic.lng", "Zulu.lng"})
        QVERIFY(touch(dir.filePath(QLatin1String(name))));
    QCOMPARE(
        LanguagePages::Create_Lang_List(dir.path()),
        QStringList({u"arabic.lng"_s, u"deutsch.lng"_s, u"English.lng"_s, u"Italiano.lng"_s, u"Zulu.lng"_s}));
}

void TestLanguagePages::listLeavesOutWhatCannotBePicked()
{
    QTemporaryDir dir;
    QVERIFY(touch(dir.filePath(QStringLiteral("English.lng"))));
    QVERIFY(touch(dir.filePath(QStringLiteral(".Hidden.lng"))));
    QVERIFY(touch(dir.filePath(QStringLiteral("Notes.txt"))));
    QVERIFY(touch(dir.filePath(QStringLiteral("Italiano.lng.bak"))));
    QVERIFY(touch(dir.filePath(QStringLiteral(".lng"))));
    QVERIFY(touch(dir.filePath(QStringLiteral("Locked.lng"))));
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("Locked.lng")), QFileDevice::ReadOwner));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.lng")));
    QVERIFY(
        QFile::link(dir.filePath(QStringLiteral("English.lng")), dir.filePath(QStringLiteral("Link.lng"))));
#ifndef Q_OS_WIN
    QVERIFY(touch(dir.filePath(QStringLiteral("Upper.LNG"))));
#endif
    QCOMPARE(LanguagePages::Create_Lang_List(dir.path()), QStringList({u".Hidden.lng"_s, u"English.lng"_s}));
    QCOMPARE(LanguagePages::Create_Lang_List(dir.filePath(QStringLiteral("missing"))), QStringList());
}

void TestLanguagePages::flagFallsBackToDefault()
{
    QTemporaryDir dir;
    QCOMPARE(LanguagePages::flagPath(dir.path(), QStringLiteral("Italiano")), QString());
    QVERIFY(touch(dir.filePath(QStringLiteral("DefaultFlag.bmp"))));
    QCOMPARE(LanguagePages::flagPath(dir.path(), QStringLiteral("Italiano")),
             dir.filePath(QStringLiteral("DefaultFlag.bmp")));
    QVERIFY(touch(dir.filePath(QStringLiteral("Italiano.bmp"))));
    QCOMPARE(LanguagePages::flagPath(dir.path(), QStringLiteral("Italiano")),
             dir.filePath(QStringLiteral("Italiano.bmp")));
}

QTEST_GUILESS_MAIN(TestLanguagePages)
#include "test_language_pages.moc"
