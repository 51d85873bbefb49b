/*
 * Compares two bank files field by field. compareBankFiles reads and checks both, takes the kind
 * from bank A's size and passes them to compareBanks. compareBanks describes each with the dump
 * and matches the listings by section name, then entry name. The result lists a size change,
 * changed fields, and sections or entries on one side only. A secret field shows only whether each
 * side is set.
 */
#include "common/file_read.h"
#include "compiler/bank1_layout.h"
#include "compiler/configuration_diff.h"

#include <QFileInfo>
#include <QHash>

namespace compiler::diff {

namespace {

using dump::Entry;
using dump::Listing;
using dump::Section;

// A secret field keeps only whether each side's value text is non-empty; its values and shown
// texts stay unset.
Difference changedField(const QString &file, const QString &section, const Entry &a, const Entry &b)
{
    Difference difference;
    difference.file = file;
    difference.item = section + u'.' + a.name;
    difference.bankField = true;
    difference.offsetA = a.offset;
    difference.offsetB = b.offset;
    difference.secret = dump::isSecretField(section, a.name);
    difference.secretSetA = !a.value.toString().isEmpty();
    difference.secretSetB = !b.value.toString().isEmpty();
    if (!difference.secret) {
        difference.shownA = a.shown;
        difference.shownB = b.shown;
        difference.valueA = a.value;
        difference.valueB = b.value;
    }
    return difference;
}

Difference presence(const QString &file, const QString &item, Difference::Kind kind)
{
    Difference difference;
    difference.file = file;
    difference.item = item;
    difference.kind = kind;
    return difference;
}

// insert replaces an earlier item of the same name, so with duplicates only the last is matched;
// the pointers need items to outlive the hash.
template <typename T> QHash<QString, const T *> byName(const QList<T> &items)
{
    QHash<QString, const T *> names;
    for (const T &item : items)
        names.insert(item.name, &item);
    return names;
}

void compareSections(const QString &file, const Section &a, const Section &b, QList<Difference> &out)
{
    const QHash<QString, const Entry *> entriesB = byName(b.entries);
    for (const Entry &entryA : a.entries) {
        const Entry *entryB = entriesB.value(entryA.name);
        // A field counts as changed when either its value or its shown text differs.
        if (!entryB)
            out.append(presence(file, a.name + u'.' + entryA.name, Difference::Kind::Removed));
        else if (entryA.value != entryB->value || entryA.shown != entryB->shown)
            out.append(changedField(file, a.name, entryA, *entryB));
    }
    // A second pass from B's side finds entries that only B has.
    const QHash<QString, const Entry *> entriesA = byName(a.entries);
    for (const Entry &entryB : b.entries) {
        if (!entriesA.contains(entryB.name))
            out.append(presence(file, b.name + u'.' + entryB.name, Difference::Kind::Added));
    }
}

QList<Difference> compareListings(const QString &file, const Listing &a, const Listing &b)
{
    QList<Difference> out;
    // A size change is one more difference; the sections are still compared.
    if (a.size != b.size) {
        Difference size;
        size.file = file;
        size.item = QStringLiteral("size");
        size.shownA = QString::number(a.size);
        size.shownB = QString::number(b.size);
        size.valueA = double(a.size);
        size.valueB = double(b.size);
        out.append(size);
    }
    // A section missing on one side is reported whole, without its entries: "variable 3" in A only
    // is one removal.
    const QHash<QString, const Section *> sectionsB = byName(b.sections);
    for (const Section &sectionA : a.sections) {
        if (const Section *sectionB = sectionsB.value(sectionA.name))
            compareSections(file, sectionA, *sectionB, out);
        else
            out.append(presence(file, sectionA.name, Difference::Kind::Removed));
    }
    const QHash<QString, const Section *> sectionsA = byName(a.sections);
    for (const Section &sectionB : b.sections) {
        if (!sectionsA.contains(sectionB.name))
            out.append(presence(file, sectionB.name, Difference::Kind::Added));
    }
    return out;
}

common::Expected<QByteArray> readBank(const QString &path)
{
    // Both the size cap and the bank-size check fail before parsing, with the path ahead of the
    // reason.
    common::Expected<QByteArray> content = common::readRegularFile(path, common::kBankFileCap);
    if (!content)
        return common::fail(QStringLiteral("%1: %2").arg(path, content.error()));
    if (const QString notABank = dump::notABank(content->size(), dump::Kind::Auto); !notABank.isEmpty())
        return common::fail(QStringLiteral("%1: %2").arg(path, notABank));
    return content;
}

dump::Kind kindOf(const QByteArray &bank)
{
    // Only exactly 2048 bytes means bank 1; any other size is taken as bank 2.
    return bank.size() == bank1::kSize ? dump::Kind::Bank1 : dump::Kind::Bank2;
}

} // namespace

QList<Difference> compareBanks(const QString &file, const QByteArray &bankA, const QByteArray &bankB,
                               dump::Kind kind)
{
    // Identical bytes give no differences without describing either bank.
    if (bankA == bankB)
        return {};
    return compareListings(file, dump::describeBank(bankA, kind), dump::describeBank(bankB, kind));
}

common::Expected<Comparison> compareBankFiles(const QString &fileA, const QString &fileB)
{
    const common::Expected<QByteArray> bankA = readBank(fileA);
    if (!bankA)
        return common::Failure{bankA.error()};
    const common::Expected<QByteArray> bankB = readBank(fileB);
    if (!bankB)
        return common::Failure{bankB.error()};
    const dump::Kind kind = kindOf(*bankA);
    // A 2048-byte file against any other size is refused instead of being compared as one kind.
    if (kind != kindOf(*bankB))
        return common::fail(QStringLiteral("%1 and %2 are banks of different kinds").arg(fileA, fileB));
    // Differences are labelled with A's file name alone.
    return Comparison{compareBanks(QFileInfo(fileA).fileName(), *bankA, *bankB, kind)};
}

} // namespace compiler::diff
