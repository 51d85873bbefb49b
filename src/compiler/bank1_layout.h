#pragma once

#include <QtGlobal>

// Offsets of the fields of the parameter bank (bank1.bin) that the device firmware reads. Every other
// byte is reserved: zero, or one of the fixed values that Reset writes.
namespace compiler::bank1 {

constexpr int kSize = 2048;
// Where the device keeps the parameter bank: bank1.bin is loaded there.
constexpr quint32 kBank1Address = 0x07000;

constexpr int kModbusIp = 0x028;
constexpr int kModbusSubnetMask = 0x02C;
constexpr int kModbusGateway = 0x030;
constexpr int kModbusPort = 0x036;
constexpr int kModbusPortCopy = 0x038;
constexpr int kNtpServerAddress = 0x03C;
constexpr int kNtpPollTime = 0x040;
constexpr int kOptionBits = 0x061;
constexpr int kIec61850Ip = 0x184;
constexpr int kIec61850SubnetMask = 0x188;
constexpr int kIec61850Gateway = 0x18C;
constexpr int kNetworkFlags = 0x4E8;
constexpr int kDeviceName = 0x514;
constexpr int kDeviceNameSize = 32;
constexpr int kSecondaryDns = 0x53C;
constexpr int kServerName = 0x574;
constexpr int kServerNameSize = 16;
constexpr int kPrimaryDns = 0x58C;
constexpr int kIec61850BlockAddress = 0x5E8;
constexpr int kVersion = 0x66C;
constexpr int kVersionSize = 8;
constexpr int kChecksum = 0x7FC;

// Bit 6 of the option bits: data for reading goes through holding registers and coils (set) or
// through input registers and input status (clear).
constexpr unsigned kOptionReadHolding = 0x40;
// Bit 0 of the network flags: DHCP on the cable connection.
constexpr unsigned kNetworkDhcpCable = 0x0001;

// A gateway field holding this address means the block has no gateway.
constexpr unsigned kNoGateway = 0xFFFFFFFF;

} // namespace compiler::bank1
