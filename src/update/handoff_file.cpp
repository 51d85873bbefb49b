#include "update/handoff_file.h"

#include "common/safe_save.h"
#include "common/xml_file.h"
#include "compiler/bank1_layout.h"
#include "compiler/bank2_layout.h"
#include "compiler/bank_files.h"

#include <QDir>

namespace update {

namespace {

enum class FileKind { Firmware, Bank1, Bank2 };

void addText(pugi::xml_node parent, const char *name, const QString &text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.isEmpty())
        element.text().set(common::toXmlString(text).c_str());
}

void addText(pugi::xml_node parent, const char *name, const char *text)
{
    addText(parent, name, QString::fromLatin1(text));
}

QString gotoAppAfter(FileKind kind, int option)
{
    switch (kind) {
    case FileKind::Firmware:
        return option == int(UpdateOption::Firmware) ? QStringLiteral("1") : QStringLiteral("0");
    case FileKind::Bank1:
        return QStringLiteral("0");
    case FileKind::Bank2:
        break;
    }
    return QStringLiteral("1");
}

QString fileName(const HandoffFiles &files, FileKind kind)
{
    switch (kind) {
    case FileKind::Firmware:
        return QDir::toNativeSeparators(files.firmware);
    case FileKind::Bank1:
        return QDir::toNativeSeparators(files.bank1);
    case FileKind::Bank2:
        break;
    }
    return QDir::toNativeSeparators(files.bank2);
}

QString hexText(quint32 value, int digits)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

// The updater reads the bank addresses with five hexadecimal digits.
QString startAddress(FileKind kind)
{
    switch (kind) {
    case FileKind::Firmware:
        return hexText(kFirmwareAddress, 4);
    case FileKind::Bank1:
        return hexText(compiler::bank1::kBank1Address, 5);
    case FileKind::Bank2:
        break;
    }
    return hexText(compiler::bank2::kBank2Address, 5);
}

void addOperation(pugi::xml_node operations, const HandoffFiles &files, FileKind kind,
                  const HandoffRequest &request)
{
    const bool firmware = kind == FileKind::Firmware;
    pugi::xml_node operation = operations.append_child("Operation");
    addText(operation, "Ope_Protection_Enabled", "");
    addText(operation, "Ope_GoToBoot_Before", "0");
    addText(operation, "Ope_GoToApp_Before", "0");
    addText(operation, "Ope_IP_Address", "");
    addText(operation, "Ope_Port", "2008");
    addText(operation, "Ope_Port_Sec", "2007");
    addText(operation, "Ope_Erase_Memory", "0");
    addText(operation, "Ope_FileName", fileName(files, kind));
    addText(operation, "Ope_Start_Address", startAddress(kind));
    addText(operation, "Ope_Memory_Type", "0");
    addText(operation, "Ope_Bank_Type", firmware ? "1" : "2");
    addText(operation, "Ope_Read_Back", request.readBack ? "1" : "0");
    addText(operation, "Ope_Write_CSS", firmware ? "1" : "0");
    addText(operation, "Ope_Address_CSS", "0x07A00");
    addText(operation, "Ope_Command_CSS", "0x02");
    addText(operation, "Ope_Write_Internal_Data", "0");
    addText(operation, "Ope_WID_Address", "0x07810");
    addText(operation, "Ope_WID_Command", "0x02");
    addText(operation, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    addText(operation, "Ope_GoToApp_After", gotoAppAfter(kind, request.updateOption));
}

} // namespace

QByteArray Compile_XML_Parameter_New_Boot(const HandoffFiles &files, const HandoffRequest &request)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    addText(root, "Version", "1000");
    addText(root, "Title", "Calvane - CX5183 Ethernet Update");
    addText(root, "IP_Address_Dev", request.deviceAddress);
    addText(root, "Application_Port", "10000");
    addText(root, "Boot_Port", "2008");
    addText(root, "Boot_Port_Sec", "2007");
    addText(root, "Address_Protection", "0x07800");
    addText(root.append_child("Protections"), "Protection", kProtectionCode);
    pugi::xml_node operations = root.append_child("Operations");
    const bool firmware = request.updateOption == int(UpdateOption::FirmwareAndConfiguration) ||
                          request.updateOption == int(UpdateOption::Firmware);
    const bool banks = request.updateOption == int(UpdateOption::FirmwareAndConfiguration) ||
                       request.updateOption == int(UpdateOption::Configuration);
    if (firmware)
        addOperation(operations, files, FileKind::Firmware, request);
    if (banks) {
        addOperation(operations, files, FileKind::Bank1, request);
        addOperation(operations, files, FileKind::Bank2, request);
    }
    return common::serializeXml(doc);
}

HandoffFiles HandoffFiles::of(const QString &masterDir, const QString &confDir)
{
    return {masterDir + QStringLiteral("/Sim5183.sim"), compiler::bank1Path(confDir),
            compiler::bank2Path(confDir)};
}

QString handoffFilePath(const QString &programDir)
{
    return programDir + QStringLiteral("/Ethernet_Update.xml");
}

common::Expected<void> writeHandoffFile(const QString &programDir, const HandoffFiles &files,
                                        const HandoffRequest &request, const common::SaveDevice &device)
{
    return common::saveFileSafely(handoffFilePath(programDir), Compile_XML_Parameter_New_Boot(files, request),
                                  device);
}

} // namespace update
