/*
 * Checks the variables list checks: placementsOf turns a grid into one placement per variable that
 * takes part, and findWarnings reports shared bytes or bits, repeated names and ranges past the
 * data array. DataMap lays the same placements out byte by byte. Grids are built from Row values
 * with gridOf, so only Enable, Name, Type, Length, Position and StartBit are filled and the other
 * columns keep their fresh values. Messages are compared as the default texts render them, with
 * ',' passed as the decimal separator.
 */
#include "lang/text_table.h"
#include "tables/data_map.h"
#include "tables/variable_warnings.h"
#include "tables/variables_table.h"

#include <QTest>

using namespace tables;
using namespace tables::variables;

namespace {

// One variable row: enable, name, type, length, position, start bit.
struct Row
{
    QString enable;
    QString name;
    QString type;
    QString length;
    QString position;
    QString startBit;
};
using Rows = QList<Row>;

// Row i of the list goes to grid row i + 1, since the tests number variable rows from 1.
GridModel gridOf(const Rows &rows)
{
    GridModel grid = layout().freshGrid();
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        grid.setText(r + 1, kEnable, row.enable);
        grid.setText(r + 1, kName, row.name);
        grid.setText(r + 1, kType, row.type);
        grid.setText(r + 1, kLength, row.length);
        grid.setText(r + 1, kPosition, row.position);
        grid.setText(r + 1, kStartBit, row.startBit);
    }
    return grid;
}

// An enabled Int variable of length bytes starting at position, with StartBit left empty.
Row word(const QString &name, const QString &position, const QString &length = QStringLiteral("2"))
{
    return {QStringLiteral("Y"), name, QStringLiteral("Int"), length, position, QString()};
}

// An enabled Digital (Bit) variable; its Length of 4 does not count, since a digital row is read
// as one byte.
Row bit(const QString &name, const QString &position, const QString &startBit)
{
    return {QStringLiteral("Y"), name,     QStringLiteral("Digital (Bit)"),
            QStringLiteral("4"), position, startBit};
}

QStringList messagesOf(const Rows &rows)
{
    lang::TextTable english;
    // Init_Default_Texts fills the table with the default texts the expected messages are written
    // in.
    english.Init_Default_Texts();
    QStringList messages;
    for (const Warning &warning : findWarnings(placementsOf(gridOf(rows), u',')))
        messages.append(warning.message(english));
    return messages;
}

} // namespace

class VariableWarningsTest : public QObject
{
    Q_OBJECT

private slots:
    void warnings_data();
    void warnings();
    void placementsAreReadAsTheCompilerReadsThem();
    void mapShowsRowsBitsAndConflicts();
};

void VariableWarningsTest::warnings_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("messages");
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");

    // a covers bytes 10-11 and b covers 12-13: adjacent but not overlapping, so no warning.
    QTest::newRow("ranges that touch")
        << Rows{word(a, QStringLiteral("10")), word(b, QStringLiteral("12"))} << QStringList();
    // a at 10 with length 4 covers 10-13 and b covers 12-13, so two bytes are shared and the
    // message gives the range.
    QTest::newRow("ranges that share bytes")
        << Rows{word(a, QStringLiteral("10"), QStringLiteral("4")), word(b, QStringLiteral("12"))}
        << QStringList{QStringLiteral("rows 1 and 2 share bytes 12-13")};
    // a covers 10-11 and b covers 11-14: only byte 11 is shared, so the message names one byte.
    QTest::newRow("ranges that share one byte")
        << Rows{word(a, QStringLiteral("10")), word(b, QStringLiteral("11"), QStringLiteral("4"))}
        << QStringList{QStringLiteral("rows 1 and 2 share byte 11")};
    // 0x10 is read as 16, so a covers 16-19 and b's single byte 17 lies inside it.
    QTest::newRow("one range inside another") << Rows{word(a, QStringLiteral("0x10"), QStringLiteral("4")),
                                                      word(b, QStringLiteral("17"), QStringLiteral("1"))}
                                              << QStringList{QStringLiteral("rows 1 and 2 share byte 17")};
    // Two bit variables in byte 5 conflict only on the same bit, so bits 0 and 7 raise nothing.
    QTest::newRow("different bits of one byte") << Rows{bit(a, QStringLiteral("5"), QStringLiteral("0")),
                                                        bit(b, QStringLiteral("5"), QStringLiteral("7"))}
                                                << QStringList();
    QTest::newRow("the same bit") << Rows{bit(a, QStringLiteral("5"), QStringLiteral("3")),
                                          bit(b, QStringLiteral("5"), QStringLiteral("3"))}
                                  << QStringList{QStringLiteral("rows 1 and 2 use bit 3 of byte 5")};
    // The word covers bytes 4-5 and the bit sits in byte 5, yet a bit inside a word's range is not
    // reported.
    QTest::newRow("a bit inside a word")
        << Rows{word(a, QStringLiteral("4")), bit(b, QStringLiteral("5"), QStringLiteral("3"))}
        << QStringList();
    // The type is trimmed and compared without letter case, so row 2 is read as a bit variable
    // even with an empty Length.
    QTest::newRow("a bit type in other letter case")
        << Rows{bit(a, QStringLiteral("5"), QStringLiteral("3")),
                {QStringLiteral("Y"), b, QStringLiteral(" digital (BIT) "), QString(), QStringLiteral("5"),
                 QStringLiteral("3")}}
        << QStringList{QStringLiteral("rows 1 and 2 use bit 3 of byte 5")};
    // 1434 plus 4 bytes ends at 1437, the last byte of the array, so this just fits.
    QTest::newRow("the last bytes of the array")
        << Rows{word(a, QStringLiteral("1434"), QStringLiteral("4"))} << QStringList();
    // Two bytes later, the range 1436-1439 runs past the last byte 1437.
    QTest::newRow("past the end of the array")
        << Rows{word(a, QStringLiteral("1436"), QStringLiteral("4"))}
        << QStringList{QStringLiteral(
               "row 1 runs past the end of the data array: bytes 1436-1439, the last byte is 1437")};
    // Names are compared without ASCII letter case, and the message quotes the first row's
    // spelling.
    QTest::newRow("duplicate names in other letter case")
        << Rows{word(QStringLiteral("Temp"), QStringLiteral("0")), word(b, QStringLiteral("2")),
                word(QStringLiteral("tEMP"), QStringLiteral("4"))}
        << QStringList{QStringLiteral("rows 1 and 3 have the same name \"Temp\"")};
    // The two names differ only in a letter beyond ASCII, whose case is not folded, so they count
    // as different.
    QTest::newRow("names that differ beyond ASCII case")
        << Rows{word(QStringLiteral("Über"), QStringLiteral("0")),
                word(QStringLiteral("über"), QStringLiteral("2"))}
        << QStringList();
    Row disabled = word(a, QStringLiteral("10"));
    // A row with Enable N is left out, so the same name and position as row 2 raise nothing.
    disabled.enable = QStringLiteral("N");
    QTest::newRow("disabled rows ignored") << Rows{disabled, word(a, QStringLiteral("10"))} << QStringList();
    // Row 2's blank name ends the list: row 3 would share bytes with row 1 but is never looked at.
    QTest::newRow("rows after a blank name ignored")
        << Rows{word(a, QStringLiteral("10")), word(QStringLiteral(" "), QStringLiteral("10")),
                word(b, QStringLiteral("10"))}
        << QStringList();
    // Both warnings for rows 1 and 2 come before row 3's, the overlap first; b at 1437 with the
    // default length 2 covers 1437-1438.
    QTest::newRow("several warnings in row order")
        << Rows{word(a, QStringLiteral("0"), QStringLiteral("4")), word(a, QStringLiteral("2")),
                word(b, QStringLiteral("1437"))}
        << QStringList{
               QStringLiteral("rows 1 and 2 share bytes 2-3"),
               QStringLiteral("rows 1 and 2 have the same name \"a\""),
               QStringLiteral(
                   "row 3 runs past the end of the data array: bytes 1437-1438, the last byte is 1437")};
}

void VariableWarningsTest::warnings()
{
    QFETCH(Rows, rows);
    QFETCH(QStringList, messages);
    QCOMPARE(messagesOf(rows), messages);
}

void VariableWarningsTest::placementsAreReadAsTheCompilerReadsThem()
{
    // A decimal length is rounded, a digital row is one byte long whatever its Length says.
    const QList<Placement> placements =
        placementsOf(gridOf({word(QStringLiteral("a"), QStringLiteral("$10"), QStringLiteral("2,5")),
                             bit(QStringLiteral("b"), QStringLiteral("3"), QStringLiteral("6"))}),
                     u',');
    QCOMPARE(placements.size(), 2);
    // "$10" is read as hexadecimal 16 and "2,5", with ',' as the decimal mark, gives length 2; a
    // word has no start bit.
    QCOMPARE(placements.at(0), (Placement{1, QStringLiteral("a"), 16, 2, std::nullopt}));
    // The bit variable keeps position 3, is one byte long despite Length 4, and carries start bit
    // 6.
    QCOMPARE(placements.at(1), (Placement{2, QStringLiteral("b"), 3, 1, 6}));
}

void VariableWarningsTest::mapShowsRowsBitsAndConflicts()
{
    // a covers bytes 0-3, b covers 3-4, c is bit 2 of byte 1, d is bit 0 of byte 8 and e covers
    // 1437-1438.
    const DataMap map(
        placementsOf(gridOf({word(QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("4")),
                             word(QStringLiteral("b"), QStringLiteral("3")),
                             bit(QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("2")),
                             bit(QStringLiteral("d"), QStringLiteral("8"), QStringLiteral("0")),
                             word(QStringLiteral("e"), QStringLiteral("1437"))}),
                     u','));
    // One entry per byte of the data array, indexes 0 to 1437, so e's byte 1438 has no entry.
    QCOMPARE(map.size(), 1438);
    QCOMPARE(map.at(0).rows, QList<int>{1});
    QVERIFY(map.at(0).wholeByte && !map.at(0).conflict);
    // Byte 1 lists both a and the bit variable c and records bit 2 as 1 << 2, yet it is no
    // conflict, matching the warnings.
    QCOMPARE(map.at(1).rows, (QList<int>{1, 3}));
    QCOMPARE(map.at(1).bits, quint8(1 << 2));
    QVERIFY(!map.at(1).conflict);
    // Byte 3 is shared by two whole-byte variables, so it is marked as a conflict.
    QCOMPARE(map.at(3).rows, (QList<int>{1, 2}));
    QVERIFY(map.at(3).conflict);
    QVERIFY(!map.at(4).conflict);
    QCOMPARE(map.at(4).rows, QList<int>{2});
    // Byte 8 holds only d's bit: not a whole byte, with only bit 0 set.
    QVERIFY(!map.at(8).wholeByte);
    QCOMPARE(map.at(8).bits, quint8(1));
    QVERIFY(map.at(5).rows.isEmpty());
    QCOMPARE(map.at(1437).rows, QList<int>{5});
    QCOMPARE(map.placementOfRow(3)->name, QStringLiteral("c"));
    // Only five rows exist, so row 6 has no placement.
    QVERIFY(!map.placementOfRow(6));
}

QTEST_GUILESS_MAIN(VariableWarningsTest)
#include "test_variable_warnings.moc"
