/*
 * Tests ImageButton's fill colour and the pictures renderPicture draws. One group sets the
 * button's hover, pressed and disabled states directly and reads fillColour(), checking one
 * painted pixel as well. Another activates a dialog and returns to the button's window, then
 * checks that the hover colour is gone. The last group renders every named picture at its listed
 * size, and expects a null result for a wrong size or an unknown name.
 */
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

class TestImageButton : public QObject
{
    Q_OBJECT

private slots:
    void colourFollowsTheMouse_data();
    void colourFollowsTheMouse();
    void lightGoesOutWhenADialogTakesOver();
    void picturesOfTheWindowsAreThere_data();
    void picturesOfTheWindowsAreThere();
    void unknownPictureIsNull();
};

void TestImageButton::colourFollowsTheMouse_data()
{
    // Each row pairs a highlight with the colour fillColour() must report while the pointer is
    // over the button.
    QTest::addColumn<ImageButton::Highlight>("highlight");
    QTest::addColumn<QColor>("hover");
    QTest::newRow("yellow") << ImageButton::Highlight::Yellow << QColor(255, 255, 0);
    QTest::newRow("sky blue") << ImageButton::Highlight::SkyBlue << QColor(135, 206, 235);
}

void TestImageButton::colourFollowsTheMouse()
{
    QFETCH(ImageButton::Highlight, highlight);
    QFETCH(QColor, hover);
    QWidget window;
    // The button is a child of window, so it is destroyed with window when the test returns.
    auto *button = new ImageButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), &window, highlight);
    button->setGeometry(10, 10, 110, 28);
    window.show();
    QCOMPARE(button->objectName(), QStringLiteral("Btn_OK"));
    // Before any mouse state is set, the fill is the shared background colour from
    // look::background().
    QCOMPARE(button->fillColour(), look::background());

    // The attribute is set directly rather than by sending mouse events, so the test needs no real
    // pointer position.
    button->setAttribute(Qt::WA_UnderMouse); // the pointer is over it
    QCOMPARE(button->fillColour(), hover);
    button->setDown(true);
    // Pressing takes over from hover, and both data rows expect the same orange, so the pressed
    // colour does not depend on the highlight.
    QCOMPARE(button->fillColour(), QColor(255, 128, 0));

    // The painted button shows the same colour beside its picture.
    const QImage painted = button->grab().toImage();
    // The pixel 4 from the right edge at half height lies beside the picture, so it shows the fill
    // and not the picture.
    QCOMPARE(painted.pixelColor(button->width() - 4, button->height() / 2), QColor(255, 128, 0));

    button->setDown(false);
    button->setEnabled(false);
    // WA_UnderMouse is still set here, so a disabled button shows the background even while
    // hovered.
    QCOMPARE(button->fillColour(), look::background());
}

void TestImageButton::lightGoesOutWhenADialogTakesOver()
{
    QWidget window;
    auto *button = new ImageButton(QStringLiteral("Btn_New"), QStringLiteral("new"), &window);
    button->setGeometry(10, 10, 170, 36);
    window.show();
    // The window must really be active before the hover colour is checked, so the test waits for
    // activation.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setAttribute(Qt::WA_UnderMouse);
    // No highlight was passed to the constructor, and the expected colour is the yellow one.
    QCOMPARE(button->fillColour(), QColor(255, 255, 0));
    // The button opens a dialog; when it closes the mouse may be anywhere: the light is out.
    QDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    QApplication::setActiveWindow(&window);
    // The test never cleared WA_UnderMouse, yet the fill is back to the background after the
    // dialog took activation and gave it back.
    QCOMPARE(button->fillColour(), look::background());
}

void TestImageButton::picturesOfTheWindowsAreThere_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("size");
    // Twelve toolbar and row pictures are expected at 24 pixels square.
    for (const char *name : {"new", "open", "communication", "variables", "certificates", "update", "ok",
                             "cancel", "delete_row", "insert_row", "copy_row", "paste_row"})
        QTest::newRow(name) << QString::fromLatin1(name) << 24;
    // These three are drawn at 36 pixels.
    for (const char *name : {"info", "options", "close"})
        QTest::newRow(name) << QString::fromLatin1(name) << 36;
    QTest::newRow("expand") << "expand" << 16;
    QTest::newRow("collapse") << "collapse" << 16;
    // The logo is the one picture at 81 pixels.
    QTest::newRow("logo") << "logo" << 81;
}

void TestImageButton::picturesOfTheWindowsAreThere()
{
    QFETCH(QString, picture);
    QFETCH(int, size);
    // The rendered image must come back at exactly the requested size.
    const QImage image = renderPicture(picture, QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // Something is drawn, and not everywhere: a picture on a transparent ground.
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    // At least one pixel must be partly opaque and at least one fully transparent; the failure
    // message shows the count.
    QVERIFY2(opaque > 0 && opaque < size * size, qPrintable(QString::number(opaque)));
}

void TestImageButton::unknownPictureIsNull()
{
    // "ok" renders at 24 but not at 25, so a name only renders at its listed size.
    QVERIFY(renderPicture(QStringLiteral("ok"), QSize(25, 25)).isNull());
    QVERIFY(renderPicture(QStringLiteral("nothing"), QSize(24, 24)).isNull());
}

QTEST_MAIN(TestImageButton)
#include "test_image_button.moc"
