#pragma once

#include "common/expected.h"
#include "compiler/bank_dump.h"
#include "lang/text_id_fwd.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lang {
class TextTable;
}

// What differs between two configurations: the settings, the rows of both lists, and the banks they
// compile to, field by field. Both folders are compiled in memory; no bank file is written. Settings and
// cells are compared by what they mean to the device, as the compile reads them: an unticked box saved
// as "", "0" or "N" is the same, and so are "010" and "10" in an address.
namespace compiler::diff {

struct Difference
{
    enum class Kind { Changed, Added, Removed };

    QString file; // "ParGen.xml", a list file, "bin/bank1.bin" ...
    // Stable for scripts: the key (an address's four keys without their number), "row 3: Name", or
    // "section.field" of a bank.
    QString item;
    QStringList keys; // every key of a setting, the four octets of an address
    // The words the windows name it with: a setting's panel and label, or a list's row and column
    // header. A bank field has none and is named by item.
    std::optional<lang::TextId> panel;
    int row = 0;
    std::optional<lang::TextId> label;
    Kind kind = Kind::Changed;
    bool bankField = false; // a field of a bank listing, which has file offsets
    qint64 offsetA = -1;    // -1 for a value worked out rather than stored
    qint64 offsetB = -1;
    // Both values as the listing shows them and as JSON; left empty for a secret, which is only said
    // to differ.
    QString shownA;
    QString shownB;
    QJsonValue valueA;
    QJsonValue valueB;
    bool secret = false;
    // For a secret: whether each side holds one, so a secret set or cleared is told from one changed.
    bool secretSetA = true;
    bool secretSetB = true;
    // shownA and shownB hold a check box's number as the device gets it: 1 ticked, 0 not ticked.
    bool checkBox = false;
};

struct Comparison
{
    QList<Difference> differences;

    bool equal() const { return differences.isEmpty(); }
};

// Compares the configurations in two folders: settings, variables, known certificates, then both
// banks compiled from each. A folder that cannot be read or compiled makes the comparison fail, with
// the reason.
common::Expected<Comparison> compareFolders(const QString &dirA, const QString &dirB, QChar decimalSep);

// Compares two bank files of the same kind field by field; files of different kinds, or that are no
// bank files, cannot be compared.
common::Expected<Comparison> compareBankFiles(const QString &fileA, const QString &fileB);

// The field-by-field comparison of two banks of the same kind, each entry named file.
QList<Difference> compareBanks(const QString &file, const QByteArray &bankA, const QByteArray &bankB,
                               dump::Kind kind);

// What the windows call the difference's item, in the table's language: "Modbus TCP Slave › IP
// Address", "row 3: Name"; a bank field's item.
QString differenceName(const Difference &difference, const lang::TextTable &texts);

// One line per difference in the table's language, nothing at all when the two are equal:
//   FILE: NAME: A -> B        FILE: OFFSET ITEM: A -> B (a bank field)
//   FILE: NAME: differs (a secret)    FILE: NAME: none set -> set (a secret set or cleared)
//   FILE: NAME: added / removed
QString comparisonText(const Comparison &comparison, const lang::TextTable &texts);
// The same as one JSON document: {"equal": ..., "differences": [{"file", "item", "name", "change", ...}]},
// with the name in English, where change is "changed" (with "a" and "b", and a bank field's
// "offset_a" and "offset_b"), "differs" (a secret, with "a" and "b" only as {"not_shown": true} or
// {"none_set": true}), "added" or "removed"; an address adds its four "keys".
QByteArray comparisonJson(const Comparison &comparison);

} // namespace compiler::diff
