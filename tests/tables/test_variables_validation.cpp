/*
 * Tests Controllo_dati, which walks the variables grid from row 1 and returns either nothing or a
 * ValidationFailure naming the first bad row, the rule it broke and the bound it prints. Each test
 * starts from a grid of rows made valid by fillValidRow, breaks one cell or a few, and checks
 * which failure comes back, if any. The failure's message is built from a lang::TextTable, so the
 * same failure reads in any loaded language. Most checks run with both '.' and ',' as decimal
 * separator.
 */
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

#include <QTest>

using lang::TextId;

using namespace tables;
using namespace tables::variables;

namespace {

// One valid enabled row: Int, length 4, position 0, conversion None, factor None.
void fillValidRow(GridModel &grid, int r)
{
    grid.setText(r, kEnable, QStringLiteral("Y"));
    // Each row gets its own non-blank name, var1, var2 and so on, because a blank name ends the
    // list that is checked.
    grid.setText(r, kName, QStringLiteral("var%1").arg(r));
    grid.setText(r, kType, QStringLiteral("Int"));
    grid.setText(r, kLength, QStringLiteral("4"));
    grid.setText(r, kPosition, QStringLiteral("0"));
    grid.setText(r, kConversion, QStringLiteral("None"));
    grid.setText(r, kMultiplicationFactor, QStringLiteral("None"));
}

} // namespace

class VariablesValidationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void singleCell_data();
    void singleCell();
    void firstBlankNameEndsTheList();
    void disabledRowsAreSkipped_data();
    void disabledRowsAreSkipped();
    void firstFailingRuleWins();
    void messagesFollowTheTextTable();
    void fullGridOfValidRows();

private:
    lang::TextTable m_english;
};

void VariablesValidationTest::initTestCase()
{
    m_english.Init_Default_Texts();
}

void VariablesValidationTest::singleCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: valid

    // Each message is the error-row text, the row number, then the rule text with its bound. Row 2
    // is the row broken, with a valid row 1 above it, so the check has to pass a good row before
    // it finds the bad one.
    const QString length = QStringLiteral("Error row 2!! Length must be between 1 and 4");
    const QString position = QStringLiteral("Error row 2!! Position must be between 0 and 1437");
    const QString conversion = QStringLiteral("Error row 2!! Conversion must be Selected ");
    const QString factor = QStringLiteral("Error row 2!! Molt. Factor must be a valid Float");

    // Length is accepted only from 1 to 4; 0, 5, -1, letters and empty all give the same message.
    QTest::newRow("length 1") << int(kLength) << QStringLiteral("1") << QString();
    QTest::newRow("length 4") << int(kLength) << QStringLiteral("4") << QString();
    QTest::newRow("length 0") << int(kLength) << QStringLiteral("0") << length;
    QTest::newRow("length 5") << int(kLength) << QStringLiteral("5") << length;
    QTest::newRow("length letters") << int(kLength) << QStringLiteral("four") << length;
    QTest::newRow("length empty") << int(kLength) << QString() << length;
    // Leading blanks are accepted but a trailing blank is refused, and a $ prefix is read as
    // hexadecimal, so "$4" counts as 4.
    QTest::newRow("length blank before") << int(kLength) << QStringLiteral("  2") << QString();
    QTest::newRow("length blank after") << int(kLength) << QStringLiteral("2 ") << length;
    QTest::newRow("length hexadecimal") << int(kLength) << QStringLiteral("$4") << QString();
    QTest::newRow("length -1") << int(kLength) << QStringLiteral("-1") << length;
    // The highest position is 1437. 0x59D is 1437 and 0x59E is 1438, so a 0x hexadecimal value is
    // held to the same bound as a decimal one.
    QTest::newRow("position 1437") << int(kPosition) << QStringLiteral("1437") << QString();
    QTest::newRow("position 1438") << int(kPosition) << QStringLiteral("1438") << position;
    QTest::newRow("position 0x59D") << int(kPosition) << QStringLiteral("0x59D") << QString();
    QTest::newRow("position 0x59E") << int(kPosition) << QStringLiteral("0x59E") << position;
    QTest::newRow("position -1") << int(kPosition) << QStringLiteral("-1") << position;
    QTest::newRow("position empty") << int(kPosition) << QString() << position;
    // A value too large for 32 bits is refused with the position message, like any other value out
    // of range.
    QTest::newRow("position too large for 32 bits")
        << int(kPosition) << QStringLiteral("99999999999") << position;
    // Conversion needs only some non-blank text, and any typed text passes. Blanks alone count as
    // empty.
    QTest::newRow("conversion empty") << int(kConversion) << QString() << conversion;
    QTest::newRow("conversion blanks") << int(kConversion) << QStringLiteral("  ") << conversion;
    QTest::newRow("conversion typed") << int(kConversion) << QStringLiteral("Float to Int") << QString();
    // "None" is matched without regard to case or surrounding blanks. Both 0,5 and 0.5 pass under
    // either separator, while a group separator, as in 1,000.5, fails under both.
    QTest::newRow("factor none") << int(kMultiplicationFactor) << QStringLiteral("none") << QString();
    QTest::newRow("factor ' None '") << int(kMultiplicationFactor) << QStringLiteral(" None ") << QString();
    QTest::newRow("factor 0,5") << int(kMultiplicationFactor) << QStringLiteral("0,5") << QString();
    QTest::newRow("factor 0.5") << int(kMultiplicationFactor) << QStringLiteral("0.5") << QString();
    QTest::newRow("factor -2e3") << int(kMultiplicationFactor) << QStringLiteral("-2e3") << QString();
    QTest::newRow("factor empty") << int(kMultiplicationFactor) << QString() << factor;
    QTest::newRow("factor Nonesense") << int(kMultiplicationFactor) << QStringLiteral("Nonesense") << factor;
    QTest::newRow("factor 1,000.5") << int(kMultiplicationFactor) << QStringLiteral("1,000.5") << factor;
    // An empty Type and an Enable of " Y " raise nothing on an otherwise valid row.
    QTest::newRow("type empty") << int(kType) << QString() << QString();
    QTest::newRow("enable with blanks") << int(kEnable) << QStringLiteral(" Y ") << QString();
}

void VariablesValidationTest::singleCell()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);

    GridModel grid = layout().freshGrid();
    fillValidRow(grid, 1);
    fillValidRow(grid, 2);
    grid.setText(2, column, text);
    // Each case must give the same result with '.' and with ',' as the separator, so every
    // expected message holds for both.
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        const auto failure = Controllo_dati(grid, sep);
        QCOMPARE(failure ? failure->message(m_english) : QString(), message);
        // The failure's row is the grid row number, counted from 1 as fillValidRow's rows are.
        if (failure)
            QCOMPARE(failure->row, 2);
    }
}

void VariablesValidationTest::firstBlankNameEndsTheList()
{
    GridModel grid = layout().freshGrid();
    fillValidRow(grid, 1);
    fillValidRow(grid, 2);
    // Row 3 has an invalid Length but no name; row 4 is invalid and named.
    grid.setText(3, kLength, QStringLiteral("9"));
    grid.setText(3, kName, QStringLiteral(" \t "));
    grid.setText(4, kName, QStringLiteral("after the gap"));
    grid.setText(4, kLength, QStringLiteral("9"));
    // A name of only blanks and a tab counts as none. The list ends before row 3, so neither row
    // 3's nor row 4's bad length is reached.
    QVERIFY(!Controllo_dati(grid, u'.'));

    // Once row 3 has a name, rows 3 and 4 both join the list, and row 3 is reported because it
    // comes first.
    grid.setText(3, kName, QStringLiteral("x"));
    const auto failure = Controllo_dati(grid, u'.');
    QVERIFY(failure);
    QCOMPARE(failure->row, 3);
}

void VariablesValidationTest::disabledRowsAreSkipped_data()
{
    QTest::addColumn<QString>("enable");
    QTest::addColumn<bool>("checked");
    // Only an upper-case Y enables a row, and a trailing blank is allowed. N, empty or y leave the
    // row unchecked, so its bad length goes unreported.
    QTest::newRow("N") << QStringLiteral("N") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("lower-case y") << QStringLiteral("y") << false;
    QTest::newRow("Y") << QStringLiteral("Y") << true;
    QTest::newRow("Y with a blank") << QStringLiteral("Y ") << true;
}

void VariablesValidationTest::disabledRowsAreSkipped()
{
    QFETCH(QString, enable);
    QFETCH(bool, checked);
    GridModel grid = layout().freshGrid();
    fillValidRow(grid, 1);
    grid.setText(1, kEnable, enable);
    grid.setText(1, kLength, QStringLiteral("9"));
    fillValidRow(grid, 2);
    // Row 2 is valid, so a failure is present exactly when row 1 is enabled and checked.
    QCOMPARE(Controllo_dati(grid, QChar(u',')).has_value(), checked);
}

void VariablesValidationTest::firstFailingRuleWins()
{
    GridModel grid = layout().freshGrid();
    fillValidRow(grid, 1);
    // Row 1 now breaks three rules at once. Each later step fixes the rule just reported, so the
    // next rule in order shows.
    grid.setText(1, kType, kDigitalBit);
    grid.setText(1, kMultiplicationFactor, QString());
    grid.setText(1, kConversion, QString());
    // Digital (Bit) without Start Bit comes before the Conversion and Molt. Factor rules.
    QCOMPARE(Controllo_dati(grid, u'.')->message(m_english),
             QStringLiteral("Error row 1!! Start Bit must be Selected "));
    grid.setText(1, kStartBit, QStringLiteral("0"));
    QCOMPARE(Controllo_dati(grid, u'.')->message(m_english),
             QStringLiteral("Error row 1!! Conversion must be Selected "));
    grid.setText(1, kConversion, QStringLiteral("None"));
    QCOMPARE(Controllo_dati(grid, u'.')->message(m_english),
             QStringLiteral("Error row 1!! Molt. Factor must be a valid Float"));
    // Length comes first of all, then Position.
    grid.setText(1, kPosition, QStringLiteral("2000"));
    grid.setText(1, kLength, QStringLiteral("7"));
    QCOMPARE(Controllo_dati(grid, u'.')->message(m_english),
             QStringLiteral("Error row 1!! Length must be between 1 and 4"));
    grid.setText(1, kLength, QStringLiteral("1"));
    // The full failure carries the row, the rule id and the bound kNByteIn - 1, which is the
    // number the position message prints.
    QCOMPARE(*Controllo_dati(grid, u'.'),
             (ValidationFailure{1, lang::TextId::VariablePositionRule, kNByteIn - 1}));
    // An Int with no Start Bit is fine; the Start Bit rule is only for "Digital (Bit)" exactly.
    grid.setText(1, kPosition, QStringLiteral("10"));
    // Position 10 and factor 1 clear the other rules, so only the Start Bit question is left for
    // the type to decide.
    grid.setText(1, kMultiplicationFactor, QStringLiteral("1"));
    grid.setText(1, kStartBit, QString());
    grid.setText(1, kType, QStringLiteral("digital (bit)"));
    QVERIFY(!Controllo_dati(grid, u'.'));
}

void VariablesValidationTest::messagesFollowTheTextTable()
{
    lang::TextTable italian;
    italian.Init_Default_Texts();
    // A message is VariableErrorRow's text, the row number, the rule's text, then the bound.
    // Replacing those two texts changes the whole line, here 12 and 1437 in Italian.
    italian.replace(TextId::VariableErrorRow, QStringLiteral("Errore riga "));
    italian.replace(TextId::VariablePositionRule, QStringLiteral("!! Posizione tra 0 e "));
    const ValidationFailure failure{12, lang::TextId::VariablePositionRule, 1437};
    QCOMPARE(failure.message(italian), QStringLiteral("Errore riga 12!! Posizione tra 0 e 1437"));
}

void VariablesValidationTest::fullGridOfValidRows()
{
    GridModel grid = layout().freshGrid();
    // Every row from 1 to the last holds a name, so the check runs over the whole grid and still
    // finds a fault as far down as row 50.
    for (int r = 1; r < grid.rowCount(); ++r)
        fillValidRow(grid, r);
    QVERIFY(!Controllo_dati(grid, u'.'));
    grid.setText(50, kPosition, QStringLiteral("1438"));
    QCOMPARE(Controllo_dati(grid, u'.')->row, 50);
}

QTEST_GUILESS_MAIN(VariablesValidationTest)
#include "test_variables_validation.moc"
