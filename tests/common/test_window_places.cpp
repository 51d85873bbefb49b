#include "common/window_places.h"
#include "common/window_placing.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using common::WindowPlaceMap;

class TestWindowPlaces : public QObject
{
    Q_OBJECT

private slots:
    void placesSurviveTheFile();
    void badEntriesAndFilesGiveNothing_data();
    void badEntriesAndFilesGiveNothing();
    void writtenOnlyWhenAPlaceChanged();
    void placeOnScreens_data();
    void placeOnScreens();
};

void TestWindowPlaces::placesSurviveTheFile()
{
    QTemporaryDir dir;
    const QString file = common::windowPlacesPath(dir.path());
    QCOMPARE(file, QDir(dir.path()).filePath(QStringLiteral("Window_Places.xml")));
    QVERIFY(common::readWindowPlaces(file).isEmpty()); // no file yet
    const WindowPlaceMap places{{QStringLiteral("FParGen"), QRect(-1900, 40, 460, 811)},
                                {QStringLiteral("FIEC61850_Variables"), QRect(0, 0, 1, 1)},
                                {QStringLiteral("F \"odd\" <name> & Ü"), QRect(100000, -100000, 100000, 7)}};
    QVERIFY(common::saveWindowPlaces(places, file));
    QCOMPARE(common::readWindowPlaces(file), places);
}

void TestWindowPlaces::badEntriesAndFilesGiveNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("kept");
    const QByteArray good = R"(<window name="Good" left="1" top="2" width="3" height="4"/>)";
    const auto withGood = [&good](const QByteArray &entry) {
        return "<Window_Places>" + good + entry + "</Window_Places>";
    };
    const QStringList justGood{QStringLiteral("Good")};
    QTest::newRow("well formed") << withGood({}) << justGood;
    QTest::newRow("not XML") << QByteArray("\x00\xff garbage <<") << QStringList();
    QTest::newRow("cut short") << withGood({}).left(40) << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("no name") << withGood(R"(<window left="1" top="2" width="3" height="4"/>)") << justGood;
    QTest::newRow("empty name") << withGood(R"(<window name="" left="1" top="2" width="3" height="4"/>)")
                                << justGood;
    QTest::newRow("missing height") << withGood(R"(<window name="B" left="1" top="2" width="3"/>)")
                                    << justGood;
    QTest::newRow("word for a number")
        << withGood(R"(<window name="B" left="one" top="2" width="3" height="4"/>)") << justGood;
    QTest::newRow("fraction") << withGood(R"(<window name="B" left="1.5" top="2" width="3" height="4"/>)")
                              << justGood;
    QTest::newRow("no width") << withGood(R"(<window name="B" left="1" top="2" width="0" height="4"/>)")
                              << justGood;
    QTest::newRow("negative height") << withGood(
                                            R"(<window name="B" left="1" top="2" width="3" height="-4"/>)")
                                     << justGood;
    QTest::newRow("beyond any desktop")
        << withGood(R"(<window name="B" left="1" top="2" width="3" height="2147483647"/>)") << justGood;
    QTest::newRow("far off") << withGood(R"(<window name="B" left="-100001" top="2" width="3" height="4"/>)")
                             << justGood;
    QTest::newRow("other element") << withGood(R"(<place name="B" left="1" top="2" width="3" height="4"/>)")
                                   << justGood;
    QTest::newRow("larger than a file of places")
        << withGood(QByteArray(common::kWindowPlacesFileCap, ' ')) << QStringList();
}

void TestWindowPlaces::badEntriesAndFilesGiveNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const QString file = common::windowPlacesPath(dir.path());
    QVERIFY(test_support::writeAll(file, content));
    const WindowPlaceMap places = common::readWindowPlaces(file);
    QCOMPARE(places.keys(), kept);
    if (!kept.isEmpty())
        QCOMPARE(places.value(QStringLiteral("Good")), QRect(1, 2, 3, 4));
}

void TestWindowPlaces::writtenOnlyWhenAPlaceChanged()
{
    QTemporaryDir dir;
    const QString file = common::windowPlacesPath(dir.path());
    // Not a file: a folder in its place is never read, and the program runs on without places.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Window_Places.xml")));
    common::WindowPlaces inFolder(file);
    QVERIFY(!inFolder.place(QStringLiteral("FParGen")));
    inFolder.remember(QStringLiteral("FParGen"), QRect(1, 2, 3, 4));
    const common::Expected<void> refused = inFolder.save();
    QVERIFY(!refused);
    QVERIFY(!refused.error().isEmpty());
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("Window_Places.xml")));

    common::WindowPlaces places(file);
    QVERIFY(places.save());
    QVERIFY(!QFile::exists(file)); // nothing was moved or resized
    places.remember(QStringLiteral("FParGen"), QRect(10, 20, 460, 500));
    QVERIFY(places.changed());
    QVERIFY(places.save());
    QVERIFY(!places.changed());
    QCOMPARE(common::WindowPlaces(file).place(QStringLiteral("FParGen")), QRect(10, 20, 460, 500));
    // The same place again changes nothing on disk.
    QVERIFY(test_support::writeAll(file, "kept"));
    places.remember(QStringLiteral("FParGen"), QRect(10, 20, 460, 500));
    QVERIFY(places.save());
    QCOMPARE(test_support::readAll(file), QByteArray("kept"));
}

void TestWindowPlaces::placeOnScreens_data()
{
    QTest::addColumn<QRect>("remembered");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QRect>("expected");
    // Client areas in a frame of 4 pixels with a 30-pixel title bar; screens as their available areas.
    const QRect laptop(0, 0, 1366, 728);
    const QRect right(1366, 0, 1920, 1040);
    const QRect left(-1920, 0, 1920, 1040);
    QTest::newRow("fits where it was")
        << QRect(200, 100, 800, 400) << QList{laptop} << 0 << QRect(200, 100, 800, 400);
    QTest::newRow("on the second screen")
        << QRect(1500, 200, 1000, 600) << QList{laptop, right} << 0 << QRect(1500, 200, 1000, 600);
    QTest::newRow("on a screen left of the first")
        << QRect(-1800, 50, 900, 500) << QList{laptop, left} << 0 << QRect(-1800, 50, 900, 500);
    QTest::newRow("larger than the screen")
        << QRect(100, 100, 1800, 1000) << QList{laptop} << 0 << QRect(4, 30, 1358, 694);
    QTest::newRow("higher than the screen only")
        << QRect(300, 0, 460, 1200) << QList{laptop} << 0 << QRect(300, 30, 460, 694);
    QTest::newRow("hanging over the right edge")
        << QRect(1000, 500, 800, 400) << QList{laptop} << 0 << QRect(562, 324, 800, 400);
    QTest::newRow("title bar above the screen")
        << QRect(200, 10, 800, 400) << QList{laptop} << 0 << QRect(200, 30, 800, 400);
    QTest::newRow("astride two screens, more on the second")
        << QRect(1166, 100, 800, 400) << QList{laptop, right} << 0 << QRect(1370, 100, 800, 400);
    QTest::newRow("second monitor gone")
        << QRect(1500, 200, 1000, 600) << QList{laptop} << 0 << QRect(183, 77, 1000, 600);
    QTest::newRow("second monitor gone, larger than the first")
        << QRect(1500, 100, 1800, 900) << QList{laptop} << 0 << QRect(4, 30, 1358, 694);
    QTest::newRow("off every screen, centred on the window's own")
        << QRect(9000, 9000, 600, 400) << QList{laptop, right} << 1 << QRect(2026, 333, 600, 400);
    QTest::newRow("no screen at all")
        << QRect(9000, 9000, 600, 400) << QList<QRect>() << 0 << QRect(9000, 9000, 600, 400);
}

void TestWindowPlaces::placeOnScreens()
{
    QFETCH(QRect, remembered);
    QFETCH(QList<QRect>, screens);
    QFETCH(int, fallback);
    QFETCH(QRect, expected);
    const QMargins frame(4, 30, 4, 4);
    const QRect placed = common::placeOnScreens(remembered, frame, screens, fallback);
    QCOMPARE(placed, expected);
    if (!screens.isEmpty()) {
        bool onAScreen = false;
        for (const QRect &screen : screens)
            onAScreen = onAScreen || screen.contains(placed.marginsAdded(frame));
        QVERIFY(onAScreen);
    }
}

QTEST_GUILESS_MAIN(TestWindowPlaces)
#include "test_window_places.moc"
