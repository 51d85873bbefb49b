#include "compiler/configuration_diff.h"
#include "compiler/dump_helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace compiler::diff {

namespace {

QString offsetText(qint64 offset)
{
    return offset < 0 ? QStringLiteral("-") : dump::detail::hex(quint32(offset));
}

// Where a bank field lies; both offsets when the field moved between the two banks.
QString offsetsText(const Difference &difference)
{
    if (difference.offsetA == difference.offsetB)
        return offsetText(difference.offsetA);
    return offsetText(difference.offsetA) + u'/' + offsetText(difference.offsetB);
}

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
    return difference.secret ? QStringLiteral("differs") : QStringLiteral("changed");
}

QString lineOf(const Difference &difference)
{
    QString line = difference.file + QStringLiteral(": ");
    if (difference.bankField)
        line += offsetsText(difference) + u' ';
    line += difference.item + QStringLiteral(": ");
    if (difference.kind == Difference::Kind::Changed && !difference.secret)
        return line + difference.shownA + QStringLiteral(" -> ") + difference.shownB;
    return line + changeText(difference);
}

QJsonObject objectOf(const Difference &difference)
{
    QJsonObject object{{QStringLiteral("file"), difference.file},
                       {QStringLiteral("item"), difference.item},
                       {QStringLiteral("change"), changeText(difference)}};
    if (difference.bankField) {
        object.insert(QStringLiteral("offset_a"), double(difference.offsetA));
        object.insert(QStringLiteral("offset_b"), double(difference.offsetB));
    }
    if (difference.kind == Difference::Kind::Changed && !difference.secret) {
        object.insert(QStringLiteral("a"), difference.valueA);
        object.insert(QStringLiteral("b"), difference.valueB);
    }
    return object;
}

} // namespace

QString comparisonText(const Comparison &comparison)
{
    QString text;
    for (const Difference &difference : comparison.differences)
        text += lineOf(difference) + u'\n';
    return text;
}

QByteArray comparisonJson(const Comparison &comparison)
{
    QJsonArray differences;
    for (const Difference &difference : comparison.differences)
        differences.append(objectOf(difference));
    const QJsonObject document{{QStringLiteral("equal"), comparison.equal()},
                               {QStringLiteral("differences"), differences}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace compiler::diff
