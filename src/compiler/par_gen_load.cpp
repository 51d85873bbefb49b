// Load of the parameter bank: ParGen.xml as the compile reads it (par_gen_reading.h), into its fields.

#include "common/program_info.h"
#include "common/xml_file.h"
#include "compiler/par_gen_reading.h"
#include "compiler/parameter_bank.h"

#include <QFileInfo>

namespace compiler {

namespace {

// Fills the bank 1 image and the IEC 61850 server record from ParGen.xml. Load checks that the
// file exists, parses it, wraps its root in a ParGenReading and stamps the software version. It
// then runs five section loaders in turn: IEC 61850 server, Ethernet connection, TLS, Modbus slave
// and NTP. Each loader takes values through the reading's typed accessors and writes them either
// at fixed bank1 offsets or into TIEC61850 fields. The reading keeps the first device text it
// cannot store, and Load copies it into m_textFailure after all sections are read.
const Octets kNoGatewayOctets{255, 255, 255, 255};

// The text and its length come from the same string, so the two certificate fields always agree.
void setCertificate(TTLS_Certificate &certificate, const QString &text)
{
    certificate.Certificate = text;
    certificate.Certificate_Length = utf8LengthWithZero(text);
}

// Without its flag a gateway field holds 255.255.255.255, whatever the octet keys hold.
void writeGateway(ParameterBank &bank, int offset, const ParGenReading &keys, settings::Param first, bool on)
{
    // The octet keys are read even when the flag is off; their values are then dropped.
    const Octets octets = keys.octets(first);
    bank.writeOctets(offset, on ? octets : kNoGatewayOctets);
}

// Addresses and the server name go into the bank image, while the port and the password go into
// server.
void loadIec61850Server(ParameterBank &bank, const ParGenReading &keys, TIEC61850 &server)
{
    bank.writeOctets(bank1::kIec61850Ip, keys.octets(settings::IEC61850_Server_IP1));
    bank.writeOctets(bank1::kIec61850SubnetMask, keys.octets(settings::IEC61850_Server_SM1));
    // A file with neither the flag nor its older name has no gateway.
    writeGateway(bank, bank1::kIec61850Gateway, keys, settings::IEC61850_Server_GAT1,
                 keys.flag(settings::IEC61850_Server_EN_GAT));
    // Only the low 16 bits of the number are kept, so 65538 becomes port 2.
    server.port = quint16(keys.number(settings::IEC61850_Server_Port));
    server.Password = keys.deviceText(settings::IEC61850_Server_Password);
    // The name is read with deviceText, so a name too long for the field is recorded as a failure
    // instead of being silently cut by writeText.
    bank.writeText(bank1::kServerName, bank1::kServerNameSize,
                   keys.deviceText(settings::IEC61850_Server_Name_Of_Server));
}

void loadEthernetConnection(ParameterBank &bank, const ParGenReading &keys)
{
    bank.writeText(bank1::kDeviceName, bank1::kDeviceNameSize,
                   keys.deviceText(settings::Eth_Conn_Device_Name));
    // writeU16 replaces the whole 16-bit field, so the DHCP cable bit is the only bit that can be
    // set here.
    bank.writeU16(bank1::kNetworkFlags,
                  keys.flag(settings::Eth_Conn_DHCP_Cable) ? bank1::kNetworkDhcpCable : 0);
    // Without DNS the address keys are not read at all and both fields stay 0.0.0.0.
    if (keys.flag(settings::Eth_Conn_Enable_DNS)) {
        bank.writeOctets(bank1::kPrimaryDns, keys.octets(settings::Eth_Conn_Primary_DNS1));
        bank.writeOctets(bank1::kSecondaryDns, keys.octets(settings::Eth_Conn_Secondary_DNS1));
    }
}

// Only server is written here. The key, key password and certificates are read with textOr, not
// deviceText, so they are never checked against the device text rules.
void loadTls(const ParGenReading &keys, TIEC61850 &server)
{
    TTLS_Bank &tls = server.TLS_Data;
    // Any whole number is kept as it stands, for example 2, rather than being reduced to 0 or 1 as
    // flag() would do.
    server.TLS_Enable = quint32(keys.number(settings::TLS_Server_Enable));
    tls.key = keys.textOr(settings::TLS_Server_Key);
    tls.Key_Length = utf8LengthWithZero(tls.key);
    tls.Key_Password = keys.textOr(settings::TLS_Server_Key_Password);
    setCertificate(tls.Server_Cert, keys.textOr(settings::TLS_Server_Server_Certificate));
    setCertificate(tls.Root_Cert, keys.textOr(settings::TLS_Server_Root_Certificate));
    tls.Known_Cert_En = quint32(keys.number(settings::TLS_Server_Enable_Known_Cert));
}

void loadModbusSlave(ParameterBank &bank, const ParGenReading &keys)
{
    bank.writeOctets(bank1::kModbusIp, keys.octets(settings::Modbus_TCP_Slave_IP1));
    bank.writeOctets(bank1::kModbusSubnetMask, keys.octets(settings::Modbus_TCP_Slave_SM1));
    writeGateway(bank, bank1::kModbusGateway, keys, settings::Modbus_TCP_Slave_GAT1,
                 keys.flag(settings::Modbus_TCP_Slave_EN_GAT));
    // The same 16-bit value goes to both port fields, so a port above 65535 is cut the same way in
    // each.
    const auto port = quint16(keys.number(settings::Modbus_TCP_Slave_Port));
    bank.writeU16(bank1::kModbusPort, port);
    bank.writeU16(bank1::kModbusPortCopy, port);
    // Set unless reading goes through input registers; the other bits stay 0.
    const bool readInputRegisters = keys.flag(settings::Modbus_TCP_Slave_Read_Input_Register);
    bank.writeU8(bank1::kOptionBits, readInputRegisters ? 0 : bank1::kOptionReadHolding);
}

void loadNtp(ParameterBank &bank, const ParGenReading &keys, QString &ntpServer)
{
    // The URL goes back to the caller through ntpServer, not into this bank. The poll time is cast
    // to 32 bits unsigned, so -1 is stored as 4294967295.
    ntpServer = keys.deviceText(settings::NTP_Server_URL);
    bank.writeU32(bank1::kNtpPollTime, quint32(keys.number(settings::NTP_Poll_Time)));
}

} // namespace

common::Expected<void> ParameterBank::Load(const QString &path, TIEC61850 &settings, QString &ntpServer)
{
    if (!QFileInfo::exists(path))
        return {};
    pugi::xml_document doc;
    // A read or parse error is returned as it is, before any field is written, so a malformed file
    // also leaves the image untouched.
    if (common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded)
        return loaded;
    const ParGenReading keys(common::documentRoot(doc));

    // The version is written only when a file was loaded.
    writeText(bank1::kVersion, bank1::kVersionSize, program::kSwVersion);
    // In the order the keys are read.
    loadIec61850Server(*this, keys, settings);
    loadEthernetConnection(*this, keys);
    loadTls(keys, settings);
    loadModbusSlave(*this, keys);
    loadNtp(*this, keys, ntpServer);
    // This assignment overwrites the field, so a reading with no failure clears one left by an
    // earlier Load.
    m_textFailure = keys.textFailure();
    return {};
}

} // namespace compiler
