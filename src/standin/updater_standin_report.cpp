#include "standin/updater_standin_report.h"

#include "common/file_read.h"
#include "compiler/bank1_layout.h"
#include "compiler/bank2_layout.h"
#include "compiler/bank_dump.h"
#include "standin/handoff_check.h"

namespace standin {

namespace {

// The decoded content of a bank file, as the compiler's listing shows it.
QString decodedBank(const HandoffOperation &operation)
{
    compiler::dump::Kind kind;
    // Only the two bank addresses get a listing; any other address, firmware included, adds
    // nothing after its line.
    if (operation.startAddress == compiler::bank1::kBank1Address)
        kind = compiler::dump::Kind::Bank1;
    else if (operation.startAddress == compiler::bank2::kBank2Address)
        kind = compiler::dump::Kind::Bank2;
    else
        return QString();
    const common::Expected<QByteArray> content =
        common::readRegularFile(operation.fileName, operationFileCap(operation.startAddress));
    // A file that cannot be read at this point adds no listing and no error line.
    if (!content)
        return QString();
    return compiler::dump::listingText(compiler::dump::describeBank(*content, kind));
}

} // namespace

QString describeHandoff(const HandoffCheck &check)
{
    QString text;
    text += check.sound ? QStringLiteral("Hand-off: sound\n")
                        : QStringLiteral("Hand-off refused: %1\n").arg(check.reason);
    if (!check.deviceAddress.isEmpty())
        text += QStringLiteral("Device: %1\n").arg(check.deviceAddress);
    for (const HandoffOperation &operation : check.operations) {
        // The address is padded to five lowercase hex digits, so a start of 0x1F shows as 0x0001f.
        text += QStringLiteral("\n%1\n  %2 bytes to device address 0x%3, read back %4\n")
                    .arg(operation.fileName)
                    .arg(operation.fileSize)
                    .arg(operation.startAddress, 5, 16, QLatin1Char('0'))
                    .arg(operation.readBack ? QStringLiteral("on") : QStringLiteral("off"));
        text += decodedBank(operation);
    }
    return text;
}

} // namespace standin
