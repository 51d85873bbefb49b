/*
 * Checks that typedText returns an edit's content with every kind of line break turned into a
 * single "\n" and other characters kept.
 */
#include "common/ui/typed_text.h"

#include <QPlainTextEdit>
#include <QTest>

class TestTypedText : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatWasTyped();
};

void TestTypedText::keepsWhatWasTyped()
{
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("-----BEGIN\u00A0CERT-----\r\nAB"));
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier); // a line separator inside the paragraph
    QTest::keyClicks(&edit, QStringLiteral("CD"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("EF"));
    // The CR LF from setPlainText, the Shift+Return line separator and the plain Return each come
    // back as one "\n", and the no-break space survives unchanged.
    QCOMPARE(typedText(&edit), QStringLiteral("-----BEGIN\u00A0CERT-----\nAB\nCD\nEF"));
}

QTEST_MAIN(TestTypedText)
#include "test_typed_text.moc"
