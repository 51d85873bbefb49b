#include "common/ui/configurator_dialog.h"
#include "common/ui/image_button.h"
#include "support/answering_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTest>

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

QTEST_MAIN(TestConfiguratorDialog)
#include "test_configurator_dialog.moc"
