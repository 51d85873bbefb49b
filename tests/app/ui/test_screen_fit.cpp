#include "all_windows.h"
#include "common/ui/image_button.h"

#include <QAbstractScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QtMath>

// Run on a 1366 x 768 laptop screen at several display scales, and once on a large screen at 100 %
// (CX_SPECIFIED_SIZES set), where every window keeps the size it was designed with.
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFitsItsScreen_data();
    void windowFitsItsScreen();
    void picturesFollowThePixelRatio();

private:
    std::unique_ptr<AllWindows> m_all;
};

void TestScreenFit::initTestCase()
{
    m_all = std::make_unique<AllWindows>();
}

void TestScreenFit::windowFitsItsScreen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("designed");
    const QList<AllWindows::DesignedWindow> windows = m_all->designedWindows();
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(qPrintable(windows.at(i).window->objectName())) << i << windows.at(i).size;
}

void TestScreenFit::windowFitsItsScreen()
{
    QFETCH(int, index);
    QFETCH(QSize, designed);
    QWidget *window = m_all->windows().at(index);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    const auto text = [](const QRect &rect) {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    const QString where = QStringLiteral("%1 at %2 on %3 (scale %4)")
                              .arg(window->objectName(), text(window->frameGeometry()), text(available))
                              .arg(window->devicePixelRatioF());
    QVERIFY2(available.contains(window->frameGeometry()), qPrintable(where));
    if (qEnvironmentVariableIsSet("CX_SPECIFIED_SIZES"))
        QCOMPARE(window->size(), designed);

    // OK, Cancel and Update stay within the window, where the user can reach them.
    for (ImageButton *button : window->findChildren<ImageButton *>()) {
        const QString name = button->objectName();
        if (button->window() != window ||
            (name != u"Btn_OK" && name != u"Btn_Cancel" && name != u"Btn_Update"))
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisibleTo(window) && window->rect().contains(place),
                 qPrintable(name + u' ' + where));
    }
    // What no longer fits scrolls: the panel group of the settings, the grid of an editor, or the
    // whole content of a fixed window.
    if (window->height() < designed.height() || window->width() < designed.width()) {
        bool scrolls = false;
        for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>()) {
            if (area->window() == window)
                scrolls = scrolls || area->verticalScrollBar()->maximum() > 0 ||
                          area->horizontalScrollBar()->maximum() > 0;
        }
        QVERIFY2(scrolls, qPrintable(where));
    }
    window->hide();
}

void TestScreenFit::picturesFollowThePixelRatio()
{
    QWidget &main = m_all->app().mainWindow();
    const qreal ratio = main.devicePixelRatioF();
    auto *button = main.findChild<ImageButton *>(QStringLiteral("Btn_New"));
    QVERIFY(button);
    const QPixmap shown = button->icon().pixmap(button->iconSize(), ratio);
    // Drawn for the screen's pixels, never enlarged from the 100 % picture (an icon does not enlarge a
    // picture: a missing larger one shows as a smaller pixmap).
    QVERIFY2(shown.width() >= qFloor(button->iconSize().width() * ratio),
             qPrintable(QString::number(shown.width())));
}

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
