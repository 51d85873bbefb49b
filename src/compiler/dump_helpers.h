#pragma once

#include "compiler/bank_dump.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>
#include <initializer_list>
#include <utility>

// Shared by the bank 1 and bank 2 listings.
namespace compiler::dump::detail {

// Little-endian reads; the caller checks that the bytes lie inside the file.
inline quint16 u16(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

inline quint32 u32(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

inline QString hex(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(5, u'0');
}

inline Entry number(const QString &name, qint64 offset, quint32 value)
{
    return {name, offset, double(value), QString::number(value)};
}

inline Entry address(const QString &name, qint64 offset, quint32 value)
{
    return {name, offset, double(value), hex(value)};
}

inline Entry text(const QString &name, qint64 offset, const QString &value)
{
    return {name, offset, value, quoted(value)};
}

inline Entry none(const QString &name, qint64 offset, const QString &shown)
{
    return {name, offset, QJsonValue(QJsonValue::Null), shown};
}

// A field of flag bits: the raw value and the names of the bits that are set.
inline Entry flags(const QString &name, qint64 offset, quint32 bits,
                   std::initializer_list<std::pair<quint32, const char *>> named)
{
    QJsonArray set;
    QStringList shownNames;
    for (const auto &[bit, bitName] : named) {
        if (bits & bit) {
            set.append(QLatin1String(bitName));
            shownNames.append(QLatin1String(bitName));
        }
    }
    const QString shown =
        QStringLiteral("0x%1 [%2]").arg(bits, 2, 16, QLatin1Char('0')).arg(shownNames.join(u' '));
    return {name, offset, QJsonObject{{QStringLiteral("bits"), double(bits)}, {QStringLiteral("set"), set}},
            shown};
}

} // namespace compiler::dump::detail
