#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QString>

namespace update {

// The update options of the device update dialog, by index.
enum class UpdateOption { FirmwareAndConfiguration = 0, Firmware = 1, Configuration = 2 };

// The protection code of this converter type, the one value the updater and the device firmware check.
inline constexpr char kProtectionCode[] = "0x183";

// The three files the updater may load, with full paths.
struct HandoffFiles
{
    QString firmware;
    QString bank1;
    QString bank2;

    // The firmware in the MASTER folder and the bank files of the configuration folder.
    static HandoffFiles of(const QString &masterDir, const QString &confDir);
};

// Where the device keeps the firmware: the firmware file is loaded there.
constexpr quint32 kFirmwareAddress = 0x8000;

struct HandoffRequest
{
    QString deviceAddress; // the four octet texts joined with "."
    int updateOption = 0;
    bool readBack = true;
};

// The hand-off file Ethernet_Update.xml, as the updater reads it: device address, fixed transfer
// settings and one operation per file to load. Paths are full and native.
QByteArray Compile_XML_Parameter_New_Boot(const HandoffFiles &files, const HandoffRequest &request);

// The hand-off file beside the program, where the updater looks for it.
QString handoffFilePath(const QString &programDir);

// Writes the hand-off file beside the program through a safe save.
common::Expected<void> writeHandoffFile(const QString &programDir, const HandoffFiles &files,
                                        const HandoffRequest &request, const common::SaveDevice &device = {});

} // namespace update
