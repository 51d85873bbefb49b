/*
 * Checks number_reading::Read_Float, which reads a float from text taking either the point or the
 * comma as the decimal mark whatever sep says. It allows a sign, blanks around the number and an
 * exponent. It refuses a text that holds both marks, stray characters, or a value beyond the float
 * range, and on any refusal it returns 1.0f together with ok false. Get_Decimal_Sep is checked
 * against the C locale the tests run under.
 */
#include "common/number_reading.h"

#include <QTest>

using number_reading::Read_Float;

class NumberReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readFloat_data();
    void readFloat();
    void decimalSeparatorOfTheTestLocale();
};

void NumberReadingTest::readFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");

    const QChar dot = u'.';
    const QChar comma = u',';
    QTest::newRow("point, sep point") << QStringLiteral("1.5") << dot << true << 1.5f;
    QTest::newRow("point, sep comma") << QStringLiteral("1.5") << comma << true << 1.5f;
    // A comma is read as the decimal mark even when sep is the point.
    QTest::newRow("comma, sep point") << QStringLiteral("1,5") << dot << true << 1.5f;
    QTest::newRow("comma, sep comma") << QStringLiteral("1,5") << comma << true << 1.5f;
    QTest::newRow("2,5 with sep point") << QStringLiteral("2,5") << dot << true << 2.5f;
    QTest::newRow("negative") << QStringLiteral("-0.25") << dot << true << -0.25f;
    QTest::newRow("plus sign") << QStringLiteral("+3") << comma << true << 3.0f;
    // Digits may be missing on either side of the mark: ",5" gives 0.5 and "7." gives 7.
    QTest::newRow("leading separator") << QStringLiteral(",5") << dot << true << 0.5f;
    QTest::newRow("trailing separator") << QStringLiteral("7.") << comma << true << 7.0f;
    QTest::newRow("exponent") << QStringLiteral("1.5E3") << dot << true << 1500.0f;
    QTest::newRow("exponent lower case, negative") << QStringLiteral("2,5e-1") << comma << true << 0.25f;
    QTest::newRow("blanks around") << QStringLiteral("  0.5  ") << dot << true << 0.5f;
    QTest::newRow("letters") << QStringLiteral("abc") << dot << false << 1.0f;
    QTest::newRow("number then letters") << QStringLiteral("1.5x") << dot << false << 1.0f;
    QTest::newRow("empty") << QString() << dot << false << 1.0f;
    QTest::newRow("blanks only") << QStringLiteral("   ") << comma << false << 1.0f;
    // "1,000.5" holds both marks, so it is refused whichever separator is passed.
    QTest::newRow("thousands separator") << QStringLiteral("1,000.5") << dot << false << 1.0f;
    QTest::newRow("thousands separator, sep comma") << QStringLiteral("1,000.5") << comma << false << 1.0f;
    QTest::newRow("two points") << QStringLiteral("1.2.3") << dot << false << 1.0f;
    QTest::newRow("blank inside") << QStringLiteral("1 .5") << dot << false << 1.0f;
    QTest::newRow("exponent without digits") << QStringLiteral("1e") << dot << false << 1.0f;
    QTest::newRow("sign only") << QStringLiteral("-") << dot << false << 1.0f;
    // 1e39 is above the largest float, about 3.4e38, so it is refused rather than read as
    // infinity.
    QTest::newRow("too large for 32 bits") << QStringLiteral("1e39") << dot << false << 1.0f;
}

void NumberReadingTest::readFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, sep);
    QFETCH(bool, ok);
    QFETCH(float, value);

    const number_reading::FloatResult result = Read_Float(text, sep);
    QCOMPARE(result.ok, ok);
    // The value is compared on failure too, which pins the 1.0f returned by a refused read.
    QCOMPARE(result.value, value);
}

void NumberReadingTest::decimalSeparatorOfTheTestLocale()
{
    // The tests run under the C locale, whose decimal separator is the point.
    QCOMPARE(number_reading::Get_Decimal_Sep(), QChar(u'.'));
}

QTEST_GUILESS_MAIN(NumberReadingTest)
#include "test_number_reading.moc"
