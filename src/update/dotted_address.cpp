#include "update/dotted_address.h"

#include "common/integer_text.h"
#include "common/trim.h"

namespace update {

std::optional<QStringList> splitDottedAddress(const QString &text)
{
    QStringList octets;
    QString rest = common::trimControl(text);
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0)
            return std::nullopt;
        octets.append(common::trimControl(QStringView(rest).left(dot)));
        rest = common::trimControl(QStringView(rest).mid(dot + 1));
    }
    octets.append(rest);
    for (const QString &octet : octets) {
        const qint32 value = common::readIntegerText(octet, -1);
        if (value < 0 || value > 255)
            return std::nullopt;
    }
    return octets;
}

} // namespace update
