#include "common/ui/button_panel.h"
#include "common/ui/configurator_dialog.h"
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"
#include "common/window_places.h"
#include "support/answering_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog that counts its show handler runs and answers what the test says.
class CountingDialog : public ConfiguratorDialog
{
public:
    explicit CountingDialog(Prompts &prompts, bool loads = true)
        : ConfiguratorDialog(QStringLiteral("FCounting"), prompts, nullptr), m_loads(loads)
    {
        setFixedSize(300, 200);
        addTitlePanel(QStringLiteral("CX5183"));
        addButtonPanel();
        ok = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"), 20);
        setTitleTexts(QStringLiteral("Caption"), QStringLiteral("Description"));
    }

    int formShows = 0;
    ImageButton *ok = nullptr;

protected:
    bool FormShow() override
    {
        ++formShows;
        return m_loads;
    }

private:
    bool m_loads;
};

// A resizable dialog as the editors are built: title, a body that takes what is left, and a row of
// buttons from the left, 8 pixels apart.
class RowDialog : public ConfiguratorDialog
{
public:
    RowDialog(const QString &name, Prompts &prompts, QWidget *parent = nullptr)
        : ConfiguratorDialog(name, prompts, parent, kFixedFrame | Qt::WindowMinMaxButtonsHint)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(addTitlePanel(QStringLiteral("CX5183")));
        column->addWidget(new QWidget(this), 1);
        column->addWidget(addButtonPanel());
        for (int i = 0; i < 5; ++i)
            buttons.append(
                addPanelButton(QStringLiteral("Btn_%1").arg(i), QStringLiteral("ok"), 8 + i * 118));
        resize(640, 300);
    }

    QList<ImageButton *> buttons;
};

} // namespace

class TestConfiguratorDialog : public QObject
{
    Q_OBJECT

private slots:
    void sharedPanelsAndTitleTexts();
    void everyNewOpeningRunsTheShowHandlerOnce();
    void systemReShowIsNoNewOpening();
    void loadBeforeShowingIsNotRepeated();
    void showingThatNeverHappenedLeavesNoLoadBehind();
    void unreadableContentKeepsTheDialogClosed();
    void buttonsWrapInANarrowWindow();
    void resizableDialogOpensWhereTheUserLeftIt();
};

void TestConfiguratorDialog::sharedPanelsAndTitleTexts()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts);
    auto *title = dialog.findChild<QWidget *>(QStringLiteral("P_Title"));
    auto *buttons = dialog.findChild<QWidget *>(QStringLiteral("P_Button"));
    QCOMPARE(title->geometry(), QRect(0, 0, 300, 69));
    QCOMPARE(buttons->geometry(), QRect(0, 160, 300, 40));
    QCOMPARE(dialog.ok->parentWidget(), buttons);
    QCOMPARE(dialog.ok->geometry(), QRect(20, 6, 110, 28));
    auto *code = dialog.findChild<QLabel *>(QStringLiteral("L_SW_Code"));
    QCOMPARE(code->parentWidget(), title);
    QCOMPARE(code->text(), QStringLiteral("CX5183"));
    QCOMPARE(code->font().pixelSize(), 32);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Caption"));
    auto *description = dialog.findChild<QLabel *>(QStringLiteral("L_SW_Desc"));
    QCOMPARE(description->text(), QStringLiteral("Description"));
    QVERIFY(description->font().bold());
}

void TestConfiguratorDialog::everyNewOpeningRunsTheShowHandlerOnce()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts);
    QCOMPARE(dialog.formShows, 0);
    dialog.show();
    QCOMPARE(dialog.formShows, 1);
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.formShows, 2);
}

void TestConfiguratorDialog::systemReShowIsNoNewOpening()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts);
    dialog.show();
    QShowEvent reShow;
    QSpontaneKeyEvent::setSpontaneous(&reShow);
    // As the system delivers it: sendEvent would clear the spontaneous mark.
    QApplication::instance()->notify(&dialog, &reShow);
    QCOMPARE(dialog.formShows, 1);
}

void TestConfiguratorDialog::loadBeforeShowingIsNotRepeated()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts);
    int shownWith = -1;
    prompts.setRunner([&](QDialog *shown) {
        shownWith = dialog.formShows;
        shown->show();
        shown->hide();
        return int(QDialog::Accepted);
    });
    QCOMPARE(dialog.showModal(), int(QDialog::Accepted));
    QCOMPARE(shownWith, 1); // loaded before it opened
    QCOMPARE(dialog.formShows, 1);
}

void TestConfiguratorDialog::showingThatNeverHappenedLeavesNoLoadBehind()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts);
    prompts.setRunner([](QDialog *) { return int(QDialog::Rejected); });
    QCOMPARE(dialog.showModal(), int(QDialog::Rejected));
    QCOMPARE(dialog.formShows, 1);
    dialog.show();
    QCOMPARE(dialog.formShows, 2);
}

void TestConfiguratorDialog::unreadableContentKeepsTheDialogClosed()
{
    AnsweringPrompts prompts;
    CountingDialog dialog(prompts, false);
    bool runnerCalled = false;
    prompts.setRunner([&](QDialog *) {
        runnerCalled = true;
        return int(QDialog::Accepted);
    });
    QCOMPARE(dialog.showModal(), int(QDialog::Rejected));
    QVERIFY(!runnerCalled);

    // Shown some other way, it closes again at once.
    dialog.show();
    QCOMPARE(dialog.formShows, 2);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestConfiguratorDialog::buttonsWrapInANarrowWindow()
{
    AnsweringPrompts prompts;
    RowDialog dialog(QStringLiteral("FRow"), prompts);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *panel = dialog.findChild<ButtonPanel *>(QStringLiteral("P_Button"));
    const auto lefts = [&dialog] {
        QList<QPoint> places;
        for (const ImageButton *button : std::as_const(dialog.buttons))
            places.append(button->pos());
        return places;
    };
    const QList<QPoint> designed{{8, 6}, {126, 6}, {244, 6}, {362, 6}, {480, 6}};
    QCOMPARE(lefts(), designed);

    // Three buttons to a row of 400 pixels: two rows, the panel still at the bottom of the window.
    dialog.resize(400, 300);
    QTRY_COMPARE(panel->height(), 2 * look::kButtonPanelHeight);
    QTRY_COMPARE(panel->geometry().bottom(), dialog.rect().bottom());
    const QList<QPoint> wrapped{{8, 6}, {126, 6}, {244, 6}, {8, 46}, {126, 46}};
    QCOMPARE(lefts(), wrapped);
    QCOMPARE(panel->rows(), 2);
    // One button to a row.
    dialog.resize(130, 400);
    QTRY_COMPARE(panel->height(), 5 * look::kButtonPanelHeight);
    QTRY_COMPARE(panel->geometry().bottom(), dialog.rect().bottom());
    for (const ImageButton *button : std::as_const(dialog.buttons)) {
        const QRect place(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(dialog.rect().contains(place), qPrintable(button->objectName()));
    }
    // Wide enough again: every button back where the window placed it.
    dialog.resize(640, 300);
    QTRY_COMPARE(panel->height(), look::kButtonPanelHeight);
    QCOMPARE(lefts(), designed);
}

void TestConfiguratorDialog::resizableDialogOpensWhereTheUserLeftIt()
{
    QTemporaryDir dir;
    common::WindowPlaces places(common::windowPlacesPath(dir.path()));
    AnsweringPrompts prompts;
    RowDialog dialog(QStringLiteral("FRow"), prompts);
    dialog.setWindowPlaces(&places);
    const QRect available = dialog.screen()->availableGeometry();
    // At first in the middle of the screen, at its designed size.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(640, 300));
    QVERIFY(!places.place(QStringLiteral("FRow")));
    const QRect chosen(available.left() + 30, available.top() + 60, 500, 260);
    dialog.setGeometry(chosen);
    QTRY_COMPARE(dialog.geometry(), chosen);
    dialog.hide();
    QCOMPARE(places.place(QStringLiteral("FRow")), chosen);
    dialog.show();
    QCOMPARE(dialog.geometry(), chosen);
    dialog.hide();

    // A window opened from it keeps a place of its own in the same places.
    RowDialog child(QStringLiteral("FChild"), prompts, &dialog);
    child.show();
    child.resize(450, 280);
    QTRY_COMPARE(child.size(), QSize(450, 280));
    child.hide();
    QCOMPARE(places.place(QStringLiteral("FChild")).value_or(QRect()).size(), QSize(450, 280));

    // Remembered larger than this screen: as large as fits, the whole frame on the screen.
    places.remember(QStringLiteral("FRow"), QRect(available.left() - 100, available.top() - 50,
                                                  available.width() * 2, available.height() * 3));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), look::roomOnScreen(&dialog));
    QVERIFY(available.contains(dialog.geometry().marginsAdded(look::frameMargins(&dialog))));
    dialog.hide();

    // A window of a fixed size opens in the middle each time; nothing is remembered of it.
    CountingDialog fixed(prompts);
    fixed.setWindowPlaces(&places);
    fixed.show();
    fixed.move(available.topLeft() + QPoint(40, 40));
    fixed.hide();
    QVERIFY(!places.place(QStringLiteral("FCounting")));
}

QTEST_MAIN(TestConfiguratorDialog)
#include "test_configurator_dialog.moc"
