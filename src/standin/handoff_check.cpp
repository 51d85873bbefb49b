/*
 * Checks an Ethernet_Update XML handoff file before use. It loads the file and requires the root's
 * nine elements in fixed order and a device address that splits as dotted. Each Operation must
 * have its twenty elements in order, a non-negative start address and a file that opens. A file
 * whose start address is the parameter bank's must have the bank's exact size and a matching
 * checksum. checkHandoffFile stops at the first problem with its reason; only at the end does it
 * set sound, with operations holding each one's address, file name, size and read-back flag.
 */
#include "standin/handoff_check.h"

#include "common/integer_text.h"
#include "common/xml_file.h"
#include "compiler/bank1_layout.h"
#include "compiler/parameter_bank.h"
#include "update/dotted_address.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace standin {

namespace {

constexpr quint32 kParameterBankAddress = compiler::bank1::kBank1Address;

const char *const kRootElements[] = {"Version",   "Title",         "IP_Address_Dev",     "Application_Port",
                                     "Boot_Port", "Boot_Port_Sec", "Address_Protection", "Protections",
                                     "Operations"};

const char *const kOperationElements[] = {"Ope_Protection_Enabled",
                                          "Ope_GoToBoot_Before",
                                          "Ope_GoToApp_Before",
                                          "Ope_IP_Address",
                                          "Ope_Port",
                                          "Ope_Port_Sec",
                                          "Ope_Erase_Memory",
                                          "Ope_FileName",
                                          "Ope_Start_Address",
                                          "Ope_Memory_Type",
                                          "Ope_Bank_Type",
                                          "Ope_Read_Back",
                                          "Ope_Write_CSS",
                                          "Ope_Address_CSS",
                                          "Ope_Command_CSS",
                                          "Ope_Write_Internal_Data",
                                          "Ope_WID_Address",
                                          "Ope_WID_Command",
                                          "Ope_WID_Data",
                                          "Ope_GoToApp_After"};

// Walks the element children, skipping comments and text, and demands each name in turn as the
// next element: Version, Title, Foo fails at IP_Address_Dev. Elements after the last name are not
// looked at.
template <std::size_t N>
QString checkOrder(pugi::xml_node parent, const char *const (&names)[N], const QString &where)
{
    pugi::xml_node child = parent.first_child();
    for (const char *name : names) {
        while (child && child.type() != pugi::node_element)
            child = child.next_sibling();
        if (!child || QLatin1String(child.name()) != QLatin1String(name))
            return QStringLiteral("%1: element %2 missing or out of order").arg(where, QLatin1String(name));
        child = child.next_sibling();
    }
    return QString();
}

QString text(pugi::xml_node parent, const char *name)
{
    // A missing child gives an empty node whose text is empty.
    return common::fromXmlString(parent.child(name).text().get());
}

QString checkOperation(pugi::xml_node element, int number, HandoffOperation *operation)
{
    const QString where = QStringLiteral("operation %1").arg(number);
    if (QString reason = checkOrder(element, kOperationElements, where); !reason.isEmpty())
        return reason;
    // Negative values are refused, so the value fits the unsigned address.
    const std::optional<qint32> start = common::parseIntegerText(text(element, "Ope_Start_Address"));
    if (!start || *start < 0)
        return QStringLiteral("%1: start address \"%2\" is not readable")
            .arg(where, text(element, "Ope_Start_Address"));
    operation->startAddress = quint32(*start);
    operation->fileName = text(element, "Ope_FileName");
    // Only the exact text "1" turns read-back on.
    operation->readBack = text(element, "Ope_Read_Back") == QLatin1String("1");
    // A relative file name resolves against the process's current directory.
    QFile file(operation->fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: file %2 cannot be read").arg(where, operation->fileName);
    const QByteArray content = file.readAll();
    operation->fileSize = content.size();
    // Only a file placed at the parameter bank's address gets the size and checksum checks.
    if (operation->startAddress == kParameterBankAddress) {
        if (content.size() != compiler::bank1::kSize)
            return QStringLiteral("%1: the parameter bank holds %2 bytes, not %3")
                .arg(where)
                .arg(content.size())
                .arg(compiler::bank1::kSize);
        if (!parameterBankChecksumValid(content))
            return QStringLiteral("%1: the parameter bank's checksum does not match").arg(where);
    }
    return QString();
}

} // namespace

bool parameterBankChecksumValid(const QByteArray &bank)
{
    // The size check comes first, so the checksum read at kChecksum stays inside the data.
    if (bank.size() != compiler::bank1::kSize)
        return false;
    const auto *bytes = reinterpret_cast<const quint8 *>(bank.constData());
    // The checksum computed over the bank must equal the 32-bit little-endian value stored at
    // kChecksum.
    return compiler::ParameterBank::checksumOf(bytes) ==
           qFromLittleEndian<quint32>(bytes + compiler::bank1::kChecksum);
}

HandoffCheck checkHandoffFile(const QString &path)
{
    HandoffCheck check;
    pugi::xml_document doc;
    // A file that cannot be loaded or parsed gives a reason naming the path and the loader's
    // error.
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded) {
        check.reason = QStringLiteral("%1 cannot be read: %2").arg(path, loaded.error());
        return check;
    }
    const pugi::xml_node root = common::documentRoot(doc);
    if (QLatin1String(root.name()) != QLatin1String("Ethernet_Update")) {
        check.reason = QStringLiteral("the root element is not Ethernet_Update");
        return check;
    }
    if (check.reason = checkOrder(root, kRootElements, QStringLiteral("Ethernet_Update"));
        !check.reason.isEmpty())
        return check;
    check.deviceAddress = text(root, "IP_Address_Dev");
    // The address is kept as text; the split only proves it can be read.
    if (!update::splitDottedAddress(check.deviceAddress)) {
        check.reason = QStringLiteral("the device address \"%1\" is not readable").arg(check.deviceAddress);
        return check;
    }
    // The number is raised before each check, so the first operation is reported as operation 1.
    int number = 0;
    // Only children named Operation count; with no Operations element the loop does not run and
    // the file fails as having nothing to load.
    for (pugi::xml_node element : root.child("Operations").children("Operation")) {
        HandoffOperation operation;
        if (check.reason = checkOperation(element, ++number, &operation); !check.reason.isEmpty())
            return check;
        check.operations.append(operation);
    }
    if (check.operations.isEmpty()) {
        check.reason = QStringLiteral("there is nothing to load");
        return check;
    }
    check.sound = true;
    return check;
}

} // namespace standin
