#include "update/updater_standin_report.h"

#include "update/handoff_check.h"

namespace update {

QString describeHandoff(const HandoffCheck &check)
{
    QString text;
    text += check.sound ? QStringLiteral("Hand-off: sound\n")
                        : QStringLiteral("Hand-off refused: %1\n").arg(check.reason);
    if (!check.deviceAddress.isEmpty())
        text += QStringLiteral("Device: %1\n").arg(check.deviceAddress);
    for (const HandoffOperation &operation : check.operations) {
        text += QStringLiteral("\n%1\n  %2 bytes to device address 0x%3, read back %4\n")
                    .arg(operation.fileName)
                    .arg(operation.fileSize)
                    .arg(operation.startAddress, 5, 16, QLatin1Char('0'))
                    .arg(operation.readBack ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return text;
}

} // namespace update
