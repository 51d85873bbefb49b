/*
 * Turns a Comparison into text lines in the table's language, or into one JSON document with names
 * in English. Both forms apply the same rules to each difference. A bank field carries its
 * offsets, and a changed value shows both sides. A changed secret shows only whether each side
 * holds one, and an added or removed item shows only the change. differenceName names an item from
 * its panel and label, from its row, or else from its item key.
 */
#include "compiler/configuration_diff.h"
#include "compiler/dump_helpers.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/setting_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace compiler::diff {

namespace {

QString offsetText(qint64 offset)
{
    // A negative offset marks a value worked out rather than stored and prints as a dash; 0x1A
    // prints as "0x0001A" through hex's five-digit padding.
    return offset < 0 ? QStringLiteral("-") : dump::detail::hex(quint32(offset));
}

// Where a bank field lies; both offsets when the field moved between the two banks.
QString offsetsText(const Difference &difference)
{
    // Equal offsets print once, as in "0x00010"; a field that moved prints "0x00010/0x00014", and
    // a side without an offset prints "-".
    if (difference.offsetA == difference.offsetB)
        return offsetText(difference.offsetA);
    return offsetText(difference.offsetA) + u'/' + offsetText(difference.offsetB);
}

// The change as the JSON document names it.
QString changeText(const Difference &difference)
{
    switch (difference.kind) {
    case Difference::Kind::Added:
        return QStringLiteral("added");
    case Difference::Kind::Removed:
        return QStringLiteral("removed");
    case Difference::Kind::Changed:
        break;
    }
    // A changed secret is named "differs" rather than "changed", so scripts do not look for real
    // values in its a and b.
    return difference.secret ? QStringLiteral("differs") : QStringLiteral("changed");
}

QString changeWords(const Difference &difference, const lang::TextTable &texts)
{
    switch (difference.kind) {
    case Difference::Kind::Added:
        return texts[lang::TextId::DiffAdded];
    case Difference::Kind::Removed:
        return texts[lang::TextId::DiffRemoved];
    case Difference::Kind::Changed:
        break;
    }
    // lineOf handles a change before it gets here; the fallback words still say only that the item
    // differs.
    return texts[lang::TextId::DiffDiffers];
}

QString valueWords(const Difference &difference, const QString &shown, const lang::TextTable &texts)
{
    // Only check-box differences get words; any other value prints exactly as the listing shows
    // it.
    if (!difference.checkBox)
        return shown;
    // A switch may reach the device as another number, which the window shows unticked.
    if (shown == u"1")
        return texts[lang::TextId::DiffTicked];
    if (shown == u"0")
        return texts[lang::TextId::DiffNotTicked];
    // Any other number, such as 2, is printed as it is rather than called ticked.
    return shown;
}

// A secret is never shown: only whether each side holds one, when that changed.
QString secretWords(const Difference &difference, const lang::TextTable &texts)
{
    // When both sides hold a secret, or neither does, only "differs" is given; A empty and B set
    // gives "none set -> set" in the table's words.
    if (difference.secretSetA == difference.secretSetB)
        return texts[lang::TextId::DiffDiffers];
    const auto side = [&texts](bool set) {
        return texts[set ? lang::TextId::DiffSecretSet : lang::TextId::DiffSecretNoneSet];
    };
    return side(difference.secretSetA) + QStringLiteral(" -> ") + side(difference.secretSetB);
}

QJsonObject secretJson(bool set)
{
    // Each side of a secret becomes a single flag object, the same form withSecretsHidden uses for
    // bank listings.
    return QJsonObject{{set ? QStringLiteral("not_shown") : QStringLiteral("none_set"), true}};
}

QString lineOf(const Difference &difference, const lang::TextTable &texts)
{
    // The line reads "FILE: NAME: ...", and a bank field puts its offsets between the file and the
    // name.
    QString line = difference.file + QStringLiteral(": ");
    if (difference.bankField)
        line += offsetsText(difference) + u' ';
    line += differenceName(difference, texts) + QStringLiteral(": ");
    if (difference.kind == Difference::Kind::Changed && !difference.secret)
        return line + valueWords(difference, difference.shownA, texts) + QStringLiteral(" -> ") +
               valueWords(difference, difference.shownB, texts);
    if (difference.kind == Difference::Kind::Changed)
        return line + secretWords(difference, texts);
    return line + changeWords(difference, texts);
}

QJsonObject objectOf(const Difference &difference, const lang::TextTable &english)
{
    QJsonObject object{{QStringLiteral("file"), difference.file},
                       {QStringLiteral("item"), difference.item},
                       {QStringLiteral("name"), differenceName(difference, english)},
                       {QStringLiteral("change"), changeText(difference)}};
    // Keys are written only when there is more than one, as for an address's four octets.
    if (difference.keys.size() > 1)
        object.insert(QStringLiteral("keys"), QJsonArray::fromStringList(difference.keys));
    if (difference.bankField) {
        // JSON numbers are doubles; a -1 offset is written as -1 here, whereas the listing JSON
        // writes null.
        object.insert(QStringLiteral("offset_a"), double(difference.offsetA));
        object.insert(QStringLiteral("offset_b"), double(difference.offsetB));
    }
    // Added and removed differences carry neither "a" nor "b".
    if (difference.kind == Difference::Kind::Changed && !difference.secret) {
        object.insert(QStringLiteral("a"), difference.valueA);
        object.insert(QStringLiteral("b"), difference.valueB);
    } else if (difference.kind == Difference::Kind::Changed) {
        object.insert(QStringLiteral("a"), secretJson(difference.secretSetA));
        object.insert(QStringLiteral("b"), secretJson(difference.secretSetB));
    }
    return object;
}

} // namespace

QString differenceName(const Difference &difference, const lang::TextTable &texts)
{
    // A setting named by both panel and label uses the settings' own wording; an entry without a
    // positive row, such as a bank field, falls back to item.
    if (difference.panel && difference.label)
        return settings::settingName(*difference.panel, *difference.label, texts);
    if (difference.row <= 0)
        return difference.item;
    const QString row = texts[lang::TextId::DiffRow].arg(difference.row);
    // Row 3 with a column label gives the row text, then ": ", then the header; without a label,
    // only the row text.
    return difference.label ? row + QStringLiteral(": ") + texts[*difference.label] : row;
}

QString comparisonText(const Comparison &comparison, const lang::TextTable &texts)
{
    QString text;
    // Each line ends in a newline, so an equal comparison gives an empty string.
    for (const Difference &difference : comparison.differences)
        text += lineOf(difference, texts) + u'\n';
    return text;
}

QByteArray comparisonJson(const Comparison &comparison)
{
    // A fresh table with its default texts names every item in English, whatever language the
    // windows use, which keeps the JSON the same for scripts.
    lang::TextTable english;
    english.Init_Default_Texts();
    QJsonArray differences;
    for (const Difference &difference : comparison.differences)
        differences.append(objectOf(difference, english));
    const QJsonObject document{{QStringLiteral("equal"), comparison.equal()},
                               {QStringLiteral("differences"), differences}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace compiler::diff
