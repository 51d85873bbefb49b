#pragma once

#include <QString>

struct Workspace;

namespace update {

// The update options of the device update dialog, by index.
enum class UpdateOption { FirmwareAndConfiguration = 0, Firmware = 1, Configuration = 2 };

// The protection code of this converter type, the one value the updater and the device firmware check.
inline constexpr char kProtectionCode[] = "0x183";

struct HandoffRequest
{
    QString deviceAddress; // the four octet texts joined with "."
    int updateOption = 0;
    bool readBack = true;
};

// The hand-off file Ethernet_Update.xml, as the updater reads it: device address, fixed transfer
// settings and one operation per file to load. Paths are full and native.
QByteArray Compile_XML_Parameter_New_Boot(const Workspace &workspace, const HandoffRequest &request);

QString handoffFilePath(const Workspace &workspace);

// Writes the hand-off file beside the program through a safe save.
bool writeHandoffFile(const Workspace &workspace, const HandoffRequest &request, QString *errorString);

} // namespace update
