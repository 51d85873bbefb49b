#pragma once

#include "compiler/compiler_records.h"

#include <QByteArray>
#include <QString>

// Layout of bank2.bin: the NTP server area, then the IEC 61850 block with its header, the known
// certificate table, the variable table, one zero byte and the string area. Every address in it is a
// device address; the file is loaded at kBank2Address.
namespace compiler::bank2 {

constexpr quint32 kBank2Address = 0x80000;
constexpr quint32 kBlockAddress = 0x80400;
constexpr int kNtpAreaSize = 1024;
constexpr int kHeaderSize = 54;
constexpr int kKnownCertEntrySize = 8;
constexpr int kVariableEntrySize = 32;
// The device has room up to address 0xFFFFF.
constexpr qint64 kCapacity = 524288;

// Offsets inside the header.
constexpr int kHeaderPort = 0;
constexpr int kHeaderTlsEnable = 2;
constexpr int kHeaderKeyAddress = 6;
constexpr int kHeaderKeyLength = 10;
constexpr int kHeaderKeyPasswordAddress = 14;
constexpr int kHeaderServerCertAddress = 18;
constexpr int kHeaderServerCertLength = 22;
constexpr int kHeaderRootCertAddress = 26;
constexpr int kHeaderRootCertLength = 30;
constexpr int kHeaderKnownCertCount = 34;
constexpr int kHeaderKnownCertAddress = 38;
constexpr int kHeaderPasswordAddress = 42;
constexpr int kHeaderVariableCount = 46;
constexpr int kHeaderVariableAddress = 50;

// Offsets inside a variable entry.
constexpr int kVarNameAddress = 0;
constexpr int kVarDataType = 4;
constexpr int kVarPosition = 8;
constexpr int kVarStartBit = 12;
constexpr int kVarLength = 16;
constexpr int kVarReadOnly = 20;
constexpr int kVarFactor = 24;
constexpr int kVarOperation = 28;
constexpr int kVarOptions = 30;

// Assigns the device addresses of the tables and strings in settings and returns the size of the
// IEC 61850 block (header, tables, zero byte and strings).
qint64 Assign_Addresses(TIEC61850 &settings);

// The NTP server area: the low 8 bits of each UTF-16 code unit of the text, zero bytes to its end.
QByteArray Ntp_Area(const QString &ntpServer);

// The IEC 61850 block laid out with the addresses Assign_Addresses gave, blockSize bytes long.
QByteArray Iec61850_Block(const TIEC61850 &settings, qint64 blockSize);

} // namespace compiler::bank2
