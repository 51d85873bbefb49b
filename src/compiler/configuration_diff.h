#pragma once

#include "common/expected.h"
#include "compiler/bank_dump.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// What differs between two configurations: the settings, the rows of both lists, and the banks they
// compile to, field by field. Both folders are compiled in memory; no bank file is written.
namespace compiler::diff {

struct Difference
{
    enum class Kind { Changed, Added, Removed };

    QString file; // "ParGen.xml", a list file, "bin/bank1.bin" ...
    QString item; // the key, "row 3: Name", or "section.field" of a bank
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

// One line per difference, nothing at all when the two are equal:
//   FILE: ITEM: A -> B        FILE: OFFSET ITEM: A -> B (a bank field)
//   FILE: ITEM: differs (a secret)    FILE: ITEM: added / removed
QString comparisonText(const Comparison &comparison);
// The same as one JSON document: {"equal": ..., "differences": [{"file", "item", "change", ...}]},
// where change is "changed" (with "a" and "b", and a bank field's "offset_a" and "offset_b"),
// "differs" (a secret, without values), "added" or "removed".
QByteArray comparisonJson(const Comparison &comparison);

} // namespace compiler::diff
