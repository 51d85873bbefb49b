#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// A readable listing of a bank file: every field with its file offset and decoded value, the strings
// of bank 2 resolved through their device addresses, and whatever does not add up.
namespace compiler::dump {

struct Entry
{
    QString name;
    qint64 offset = -1; // file offset of the value; -1 for a value worked out rather than stored
    QJsonValue value;   // number, text, bool, null (no value), or {"bits", "set"} for flag fields
    QString shown;      // the value as the text listing prints it
};

struct Section
{
    QString name;
    QList<Entry> entries;
};

struct Listing
{
    QString kind; // "bank1" or "bank2"
    qint64 size = 0;
    QList<Section> sections;
    QStringList problems;
};

enum class Kind {
    Auto, // bank 1 is exactly 2048 bytes, anything else is bank 2
    Bank1,
    Bank2,
};

// Why a file of size bytes cannot be a bank file of that kind (empty, too short, too long, not the
// 2048 bytes of bank 1); empty when it may be one. A listing of such a file would only show zeros.
QString notABank(qint64 size, Kind kind);

Listing describeBank(const QByteArray &bytes, Kind kind);
Listing describeBank1(const QByteArray &bytes);
Listing describeBank2(const QByteArray &bytes);

// The listing as text lines, and as one JSON document.
QString listingText(const Listing &listing);
QByteArray listingJson(const Listing &listing);

// A text in double quotes with backslash, quote and control characters escaped.
QString quoted(const QString &text);

// The fields of bank 2 that carry the TLS key and the passwords.
bool isSecretField(const QString &section, const QString &entry);
// The listing with each secret that holds a value shown as "(not shown)" (in JSON {"not_shown": true}),
// and each that holds none as "(none set)" (in JSON {"none_set": true}).
Listing withSecretsHidden(Listing listing);

} // namespace compiler::dump
