/*
 * Table-driven checks of common::parseIntegerText and readIntegerText on the same inputs, plus the
 * two trim helpers. The accepted form is optional leading spaces, one sign, then decimal digits or
 * hex after $, 0x, 0X or x, within the range of qint32; anything else gives no value, or the
 * fallback from readIntegerText.
 */
#include "common/integer_text.h"
#include "common/trim.h"

#include <QTest>

class TestIntegerText : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void trimsControlCharacters();
};

void TestIntegerText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "255" << true << 255;
    // Leading spaces are skipped, but a trailing blank or a leading tab is refused.
    QTest::newRow("leading blanks") << "  12" << true << 12;
    QTest::newRow("plus sign") << "+12" << true << 12;
    QTest::newRow("minus sign") << "-7" << true << -7;
    QTest::newRow("leading zeros") << "010" << true << 10;
    QTest::newRow("dollar hex") << "$FF" << true << 255;
    QTest::newRow("0x hex") << "0xff" << true << 255;
    QTest::newRow("0X hex") << "0X1F6" << true << 502;
    QTest::newRow("x hex") << "x10" << true << 16;
    // The sign comes before the hex prefix.
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written through long long because the literal 2147483648 does not fit in an int.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << false << 0;
    // $100000000 is 2^32, one digit past the qint32 range.
    QTest::newRow("hex too large") << "$100000000" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("prefix only") << "0x" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("hex digit in decimal") << "12a" << false << 0;
    QTest::newRow("tab before") << "\t12" << false << 0;
}

void TestIntegerText::reads()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> parsed = common::parseIntegerText(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
    // readIntegerText returns its second argument, here -1, whenever parseIntegerText gives no
    // value.
    QCOMPARE(common::readIntegerText(text, -1), valid ? value : -1);
}

void TestIntegerText::trimsControlCharacters()
{
    // Tab, CR, LF and \x01 are trimmed from both ends, while the blank inside is kept.
    QCOMPARE(common::trimControl(u"\t  a b \r\n\x01"), QStringLiteral("a b"));
    // The no-break space is not trimmed.
    QCOMPARE(common::trimControl(u"\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0"));
    // trimBlanks removes spaces only, so the inner tabs stay.
    QCOMPARE(common::trimBlanks(u" \ta\t "), QStringLiteral("\ta\t"));
}

QTEST_GUILESS_MAIN(TestIntegerText)
#include "test_integer_text.moc"
