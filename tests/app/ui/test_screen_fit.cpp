#include "all_windows.h"
#include "common/ui/image_button.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QtMath>

namespace {

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The buttons of the window that the user is meant to see, its own controls: not the parts of another
// control, such as the corner of a grid.
QList<QAbstractButton *> shownButtons(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        bool partOfView = false;
        for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
            partOfView = partOfView || qobject_cast<QAbstractItemView *>(up);
        if (button->window() == window && button->isVisibleTo(window) && !partOfView)
            buttons.append(button);
    }
    return buttons;
}

// Why the user cannot click the button, having scrolled to it where it lies in a scroll area; empty when
// the whole button shows inside the window, on the screen, and a click on its middle reaches it.
QString whyNotClickable(QWidget *window, QAbstractButton *button)
{
    for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(button, 0, 0);
    }
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    QRect shown = place & window->rect();
    for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    if (shown != place)
        return QStringLiteral("cut to %1 of %2").arg(rectText(shown), rectText(place));
    const QWidget *hit = window->childAt(place.center());
    if (hit != button && !button->isAncestorOf(hit))
        return QStringLiteral("covered by ") +
               (hit ? hit->objectName() + u' ' + QLatin1String(hit->metaObject()->className())
                    : QStringLiteral("nothing"));
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (!window->screen()->availableGeometry().contains(global))
        return QStringLiteral("off the screen at ") + rectText(global);
    return QString();
}

} // namespace

// Run on a 1366 x 768 laptop screen at several display scales, on a 2560 x 1440 screen at 200 %, and
// once on a large screen at 100 % (CX_SPECIFIED_SIZES set), where every window keeps the size it was
// designed with.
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
    const QString where =
        QStringLiteral("%1 at %2 on %3 (scale %4)")
            .arg(window->objectName(), rectText(window->frameGeometry()), rectText(available))
            .arg(window->devicePixelRatioF());
    QVERIFY2(available.contains(window->frameGeometry()), qPrintable(where));
    if (qEnvironmentVariableIsSet("CX_SPECIFIED_SIZES"))
        QCOMPARE(window->size(), designed);

    // Every button can be clicked: a row of buttons wider than the window wraps, and what lies in a
    // scroll area is scrolled to.
    const QList<QAbstractButton *> buttons = shownButtons(window);
    QVERIFY2(!buttons.isEmpty(), qPrintable(where));
    for (QAbstractButton *button : buttons) {
        const QString why = whyNotClickable(window, button);
        QVERIFY2(why.isEmpty(), qPrintable(button->objectName() + u' ' + why + u' ' + where));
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
