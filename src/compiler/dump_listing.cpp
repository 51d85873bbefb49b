/*
 * Chooses between the bank 1 and bank 2 listings, hides secret fields, and renders a Listing as
 * aligned text or as indented JSON. notABank and describeBank share one rule for Auto: a file of
 * exactly bank 1's size is bank 1, and any other size is bank 2. Secrets are replaced in a copy of
 * the listing, so the two renderers print whatever the listing holds without knowing which fields
 * are secret.
 */
#include "compiler/bank1_layout.h"
#include "compiler/bank2_layout.h"
#include "compiler/bank_dump.h"

#include "common/printable_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace compiler::dump {

QString notABank(qint64 size, Kind kind)
{
    // The empty check comes first, so even Auto reports an empty file rather than a bank 2 file
    // that is too short.
    if (size == 0)
        return QStringLiteral("the file is empty, not a bank file");
    // An explicit Bank1 of the wrong size is refused; Auto reaches this branch only at exactly
    // bank 1's size, so there it passes.
    if (kind == Kind::Bank1 || (kind == Kind::Auto && size == bank1::kSize)) {
        if (size == bank1::kSize)
            return QString();
        return QStringLiteral("the file is %1 bytes, not a bank 1 file of %2 bytes")
            .arg(size)
            .arg(bank1::kSize);
    }
    // The smallest bank 2 is the NTP area plus the block header, and capacity bounds it from
    // above; a size equal to either limit is accepted.
    constexpr qint64 smallest = bank2::kNtpAreaSize + bank2::kHeaderSize;
    if (size < smallest)
        return QStringLiteral("the file is %1 bytes, too short for a bank 2 file (at least %2 bytes)")
            .arg(size)
            .arg(smallest);
    if (size > bank2::kCapacity)
        return QStringLiteral("the file is %1 bytes, more than a bank 2 file may have (%2 bytes)")
            .arg(size)
            .arg(bank2::kCapacity);
    return QString();
}

Listing describeBank(const QByteArray &bytes, Kind kind)
{
    // No size check is made here; bytes of any size go to one of the two listings.
    if (kind == Kind::Bank1 || (kind == Kind::Auto && bytes.size() == bank1::kSize))
        return describeBank1(bytes);
    return describeBank2(bytes);
}

QString quoted(const QString &text)
{
    return common::quoted(text);
}

bool isSecretField(const QString &section, const QString &entry)
{
    // Only these three names in the iec61850_header section count as secret; the same names in
    // other sections are listed as they are.
    return section == QLatin1String("iec61850_header") &&
           (entry == QLatin1String("key") || entry == QLatin1String("key_password") ||
            entry == QLatin1String("password"));
}

Listing withSecretsHidden(Listing listing)
{
    for (Section &section : listing.sections) {
        for (Entry &entry : section.entries) {
            // A value outside the file shows no secret and says so itself.
            if (!isSecretField(section.name, entry.name) || (entry.value.isNull() && entry.shown != u"none"))
                continue;
            // A field that holds nothing has nothing to hide, and saying so tells whether one is needed.
            if (entry.value.toString().isEmpty()) {
                // A null value shown as "none" reads as an empty string here and becomes "(none
                // set)"; every other null was skipped above.
                entry.value = QJsonObject{{QStringLiteral("none_set"), true}};
                entry.shown = QStringLiteral("(none set)");
            } else {
                // Any non-empty text, whatever its length, becomes the same marker, so the listing
                // reveals nothing of it.
                entry.value = QJsonObject{{QStringLiteral("not_shown"), true}};
                entry.shown = QStringLiteral("(not shown)");
            }
        }
    }
    // The listing is taken by value, so the caller's copy keeps its secrets.
    return listing;
}

QString listingText(const Listing &listing)
{
    // Any kind other than "bank1" is titled bank 2.
    const QString kind =
        listing.kind == QLatin1String("bank1") ? QStringLiteral("bank 1") : QStringLiteral("bank 2");
    QString text = QStringLiteral("%1, %2 bytes\n").arg(kind).arg(listing.size);
    for (const Section &section : listing.sections) {
        text += QStringLiteral("\n[%1]\n").arg(section.name);
        for (const Entry &entry : section.entries) {
            // A worked-out value gets six spaces, the width of "0x" and four digits, which keeps
            // names aligned; offset 0x1A4 prints "0x01A4", and a longer offset simply widens the
            // column.
            const QString offset =
                entry.offset < 0
                    ? QStringLiteral("      ")
                    : QStringLiteral("0x%1").arg(QString::number(entry.offset, 16).toUpper(), 4, u'0');
            // Names are padded to 32 characters; a longer name is not cut and pushes its value to
            // the right.
            text += QStringLiteral("%1  %2 %3\n").arg(offset, entry.name.leftJustified(32), entry.shown);
        }
    }
    // An empty problem list is stated outright rather than left blank.
    text += listing.problems.isEmpty() ? QStringLiteral("\nno problems found\n")
                                       : QStringLiteral("\nproblems:\n");
    for (const QString &problem : listing.problems)
        text += QStringLiteral("  %1\n").arg(problem);
    return text;
}

QByteArray listingJson(const Listing &listing)
{
    QJsonArray sections;
    for (const Section &section : listing.sections) {
        QJsonArray fields;
        for (const Entry &entry : section.entries) {
            QJsonObject field{{QStringLiteral("name"), entry.name}, {QStringLiteral("value"), entry.value}};
            // A worked-out value has a null offset, so it cannot be mistaken for offset 0.
            field.insert(QStringLiteral("offset"),
                         entry.offset < 0 ? QJsonValue() : QJsonValue(double(entry.offset)));
            fields.append(field);
        }
        sections.append(
            QJsonObject{{QStringLiteral("name"), section.name}, {QStringLiteral("fields"), fields}});
    }
    const QJsonObject root{{QStringLiteral("kind"), listing.kind},
                           {QStringLiteral("size"), double(listing.size)},
                           {QStringLiteral("sections"), sections},
                           {QStringLiteral("problems"), QJsonArray::fromStringList(listing.problems)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace compiler::dump
