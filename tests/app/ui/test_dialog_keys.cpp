#include "all_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Enter and the message boxes as the user meets them in every dialog without a grid.
class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void openDialogListStandsAt94_data();
    void openDialogListStandsAt94();
    void messageBoxesSpeakTheLanguage_data();
    void messageBoxesSpeakTheLanguage();

private:
    QDialog *dialog(int index) { return qobject_cast<QDialog *>(m_all->windows().at(index)); }

    std::unique_ptr<AllWindows> m_all;
};

void TestDialogKeys::initTestCase()
{
    m_all = std::make_unique<AllWindows>();
}

void TestDialogKeys::enterPressesTheDefaultButton_data()
{
    QTest::addColumn<int>("index"); // in AllWindows::windows()
    QTest::newRow("new configuration") << 1;
    QTest::newRow("open configuration") << 2;
    QTest::newRow("about") << 3;
    QTest::newRow("software options") << 4;
}

void TestDialogKeys::enterPressesTheDefaultButton()
{
    QFETCH(int, index);
    QDialog *window = dialog(index);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (auto *name = window->findChild<QLineEdit *>(QStringLiteral("E_New_Proj")))
        QTest::keyClicks(name, QStringLiteral("Line2"));
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(m_all->prompts().takeShown().isEmpty());
}

void TestDialogKeys::openDialogListStandsAt94_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : AllWindows::languages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestDialogKeys::openDialogListStandsAt94()
{
    QFETCH(QString, language);
    m_all->setLanguage(language);
    QDialog *window = dialog(2);
    window->show();
    auto *list = window->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    QCOMPARE(list->mapTo(window, QPoint(0, 0)), QPoint(16, 94));
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("Label1"))->mapTo(window, QPoint(0, 0)),
             QPoint(16, 70));
    window->hide();
}

void TestDialogKeys::messageBoxesSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // error title, question title, OK, Yes, No
    QTest::newRow("English") << "English"
                             << QStringList{u"Error"_s, u"Confirm"_s, u"OK"_s, u"Yes"_s, u"No"_s};
    QTest::newRow("Italiano") << "Italiano"
                              << QStringList{u"Errore"_s, u"Conferma"_s, u"OK"_s, u"Sì"_s, u"No"_s};
    QTest::newRow("Deutsch") << "Deutsch"
                             << QStringList{u"Fehler"_s, u"Bestätigen"_s, u"OK"_s, u"Ja"_s, u"Nein"_s};
}

void TestDialogKeys::messageBoxesSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    m_all->setLanguage(language);
    const std::unique_ptr<QMessageBox> error =
        messages::buildBox(nullptr, messages::Kind::Error, QStringLiteral("x"), m_all->prompts().boxTexts());
    QCOMPARE(error->windowTitle(), texts.at(0));
    QCOMPARE(error->buttons().size(), 1);
    QCOMPARE(error->button(QMessageBox::Ok)->text(), texts.at(2));
    const std::unique_ptr<QMessageBox> question = messages::buildBox(
        nullptr, messages::Kind::Question, QStringLiteral("x"), m_all->prompts().boxTexts());
    QCOMPARE(question->windowTitle(), texts.at(1));
    QCOMPARE(question->button(QMessageBox::Yes)->text(), texts.at(3));
    QCOMPARE(question->button(QMessageBox::No)->text(), texts.at(4));
    QCOMPARE(static_cast<QAbstractButton *>(question->defaultButton()), question->button(QMessageBox::No));
}

QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
