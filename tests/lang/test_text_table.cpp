/*
 * Checks the language text table against its built-in English defaults. It checks that the default
 * list is sorted by index and that filling a table copies every default. It also checks that named
 * ids and plain indices reach the same entry, and that replacing an entry in one table leaves the
 * default list as it was. Each test builds its own TextTable and calls Init_Default_Texts before
 * reading it.
 */
#include "lang/default_texts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QTest>

using lang::TextId;

class TestTextTable : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreListedInIndexOrder();
    void filledTableHoldsEveryDefault();
    void namedIndicesReadTheSameEntries_data();
    void namedIndicesReadTheSameEntries();
    void replacingAnEntryLeavesTheDefaultsAlone();
};

void TestTextTable::defaultsAreListedInIndexOrder()
{
    // Starts at 1 so that each entry is compared with the one before it. The strict less-than also
    // fails on a repeated index, and the message names the index where the order breaks.
    for (std::size_t i = 1; i < lang::kDefaultTextCount; ++i)
        QVERIFY2(lang::kDefaultTexts[i - 1].index < lang::kDefaultTexts[i].index,
                 qPrintable(QString::number(lang::kDefaultTexts[i].index)));
}

void TestTextTable::filledTableHoldsEveryDefault()
{
    lang::TextTable table;
    table.Init_Default_Texts();
    // After filling, the count must equal kSize, so every slot from 0 to kSize - 1 holds an entry.
    QCOMPARE(table.Text_Count(), lang::TextTable::kSize);
    for (int index = 0; index < lang::TextTable::kSize; ++index)
        QCOMPARE(table.text(index), lang::defaultText(index));
    QCOMPARE(table.text(18), QStringLiteral("Error! Project not Valid"));
    // Index 8 holds a single space, so this checks that the space is kept and not trimmed to an
    // empty string.
    QCOMPARE(table.text(8), QStringLiteral(" "));
    // Both sides of the range are checked: one past the last index for defaultText, and -1 for the
    // table. Each gives an empty string instead of failing.
    QCOMPARE(lang::defaultText(lang::TextTable::kSize), QString());
    QCOMPARE(table.text(-1), QString());
}

void TestTextTable::namedIndicesReadTheSameEntries_data()
{
    QTest::addColumn<TextId>("id");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::newRow("project not valid") << TextId::ProjectNotValid << 18 << "Error! Project not Valid";
    // Step1 + 2 reaches index 3, and DeviceAddressOctet1Hint + 3 reaches 1024. These rows show
    // that ids in a run can be reached by adding an offset to the first one.
    QTest::newRow("step 3") << TextId::Step1 + 2 << 3 << "Step 3";
    QTest::newRow("selected language") << TextId::SelectedLanguage << 304 << "Selected Language : ";
    QTest::newRow("octet 4 hint") << TextId::DeviceAddressOctet1Hint + 3 << 1024
                                  << "Insert fourth byte of IP Address";
}

void TestTextTable::namedIndicesReadTheSameEntries()
{
    QFETCH(TextId, id);
    QFETCH(int, index);
    QFETCH(QString, english);
    lang::TextTable table;
    table.Init_Default_Texts();
    QCOMPARE(table[id], english);
    // The entry is replaced by its plain index and read back by its id, which proves that both
    // name the same slot.
    table.replace(index, QStringLiteral("x"));
    QCOMPARE(table[id], QStringLiteral("x"));
}

void TestTextTable::replacingAnEntryLeavesTheDefaultsAlone()
{
    lang::TextTable table;
    table.Init_Default_Texts();
    table.replace(15, QStringLiteral("Nuova"));
    QCOMPARE(table[TextId::NewConfiguration], QStringLiteral("Nuova"));
    // defaultText still gives the English text after the replace, so changing a table leaves the
    // default list untouched.
    QCOMPARE(lang::defaultText(15), QStringLiteral("New Configuration"));
    // Filling the table again resets the replaced entry to its default.
    table.Init_Default_Texts();
    QCOMPARE(table[TextId::NewConfiguration], QStringLiteral("New Configuration"));
}

QTEST_MAIN(TestTextTable)
#include "test_text_table.moc"
