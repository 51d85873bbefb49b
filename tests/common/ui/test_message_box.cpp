/*
 * Checks messages::fittedText against exact expected strings for lines at and just over
 * kLineLimit, a cut that would split a surrogate pair, and a 100-line text. It then checks that an
 * error shown through AnsweringPrompts carries the same fitted text.
 */
#include "common/ui/message_box.h"
#include "support/answering_prompts.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a box shows of a long message: the texts of files quoted in it are cut, and each cut says how
// much it left out.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void longTextsAreCut_data();
    void longTextsAreCut();
    void boxShowsTheFittedText();
};

void TestMessageBox::longTextsAreCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A line of exactly kLineLimit characters is the longest one left whole.
    const QString atLimit(messages::kLineLimit, u'a');
    QTest::newRow("short") << u"File: x\nreason"_s << u"File: x\nreason"_s;
    QTest::newRow("a line at the limit") << atLimit << atLimit;
    // One character over keeps the first kLineLimit characters, then adds U+2026 and the count 1.
    QTest::newRow("a line one over the limit")
        << atLimit + u"b"_s << atLimit + u"\u2026 (1 more characters not shown)"_s;
    // Only the overlong middle line is cut (1000 characters dropped); the lines before and after
    // it pass through unchanged.
    QTest::newRow("only the long line is cut")
        << u"head\n"_s + atLimit + QString(1000, u'c') + u"\ntail"_s
        << u"head\n"_s + atLimit + u"\u2026 (1000 more characters not shown)\ntail"_s;
    // A character outside the basic plane at the cut stays whole.
    const QString emoji = u"\U0001F600"_s;
    // The emoji is two UTF-16 units starting at kLineLimit - 1, so keeping it would pass the
    // limit. The whole pair goes, and the count of 3 is its two units plus "z".
    QTest::newRow("never half a character")
        << QString(messages::kLineLimit - 1, u'a') + emoji + u"z"_s
        << QString(messages::kLineLimit - 1, u'a') + u"\u2026 (3 more characters not shown)"_s;
    QStringList many;
    for (int line = 1; line <= 100; ++line)
        many.append(QString::number(line));
    // Of the 100 lines "1" to "100", the first 34 and the last 5 (from index 95) stay, so 100 - 39
    // = 61 lines are reported as left out.
    QStringList kept = many.mid(0, 34);
    kept.append(u"\u2026 (61 more lines not shown)"_s);
    kept.append(many.mid(95));
    QTest::newRow("many lines keep the first and the last") << many.join(u'\n') << kept.join(u'\n');
}

void TestMessageBox::longTextsAreCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Default BoxTexts are used here, and the same call builds the expected text below.
    QCOMPARE(messages::fittedText(text, messages::BoxTexts()), shown);
}

void TestMessageBox::boxShowsTheFittedText()
{
    // A single line of 100013 characters, far over the line limit.
    const QString text = u"Cannot read: "_s + QString(100000, u'x');
    AnsweringPrompts prompts;
    // AnsweringPrompts records each box instead of showing it, so takeShown() returns what would
    // have appeared.
    prompts.error(nullptr, text);
    const QList<AnsweringPrompts::Shown> shown = prompts.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, messages::fittedText(text, messages::BoxTexts()));
    // The cut brings 100013 characters down to fewer than 400.
    QVERIFY(shown.first().text.size() < 400);
}

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
