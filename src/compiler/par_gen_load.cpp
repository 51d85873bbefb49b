// Load of the parameter bank: reads ParGen.xml with the compiler's own key table and defaults, which
// differ in places from the communication settings window's (no Wi-Fi DHCP, no older DNS keys).

#include "common/integer_text.h"
#include "common/program_info.h"
#include "common/xml_file.h"
#include "compiler/parameter_bank.h"

#include <QFileInfo>
#include <optional>

namespace compiler {

namespace {

using Octets = std::array<quint8, 4>;

// Four keys named prefix + "1" .. prefix + "4", each one octet of a dotted address; older is the name
// earlier versions used for the same keys.
struct OctetKeys
{
    const char *prefix;
    const char *older;
    Octets defaults;
    int offset;
};

constexpr OctetKeys kIecIp{"IEC61850_Server_IP", "Ethernet_IP", {192, 168, 0, 10}, bank1::kIec61850Ip};
constexpr OctetKeys kIecMask{
    "IEC61850_Server_SM", "Ethernet_SM", {255, 255, 255, 0}, bank1::kIec61850SubnetMask};
constexpr OctetKeys kIecGateway{
    "IEC61850_Server_GAT", "Ethernet_GAT", {192, 168, 0, 1}, bank1::kIec61850Gateway};
constexpr OctetKeys kPrimaryDns{"Eth_Conn_Primary_DNS", nullptr, {8, 8, 8, 8}, bank1::kPrimaryDns};
constexpr OctetKeys kSecondaryDns{"Eth_Conn_Secondary_DNS", nullptr, {8, 8, 4, 4}, bank1::kSecondaryDns};
constexpr OctetKeys kModbusIp{"Modbus_TCP_Slave_IP", nullptr, {192, 168, 0, 5}, bank1::kModbusIp};
constexpr OctetKeys kModbusMask{"Modbus_TCP_Slave_SM", nullptr, {255, 255, 255, 0}, bank1::kModbusSubnetMask};
constexpr OctetKeys kModbusGateway{"Modbus_TCP_Slave_GAT", nullptr, {192, 168, 0, 1}, bank1::kModbusGateway};

constexpr qint32 kDefaultIecPort = 102;
constexpr qint32 kDefaultModbusPort = 502;
constexpr qint32 kDefaultPollTime = 1000;
const QString kDefaultServerName = QStringLiteral("Gateway");

constexpr Octets kNoGatewayOctets{255, 255, 255, 255};

// Looks a key up among the root's child elements: the key itself first, then its older name.
class KeyReader
{
public:
    explicit KeyReader(pugi::xml_node root) : m_root(root) {}

    std::optional<QString> text(const char *key, const char *older = nullptr) const
    {
        if (auto value = common::childElementText(m_root, key))
            return value;
        if (older)
            return common::childElementText(m_root, older);
        return std::nullopt;
    }

    QString textOr(const char *key, const QString &fallback) const { return text(key).value_or(fallback); }

    // A text the device stores one byte per character; the first one it cannot store as it is, is
    // remembered.
    QString deviceText(settings::Param param, const QString &fallback) const
    {
        QString value = textOr(settings::parameterInfo(param).key, fallback);
        if (!m_textFailure)
            m_textFailure = settings::deviceTextFailure(param, value);
        return value;
    }

    const std::optional<settings::DeviceTextFailure> &textFailure() const { return m_textFailure; }

    // A text that is no whole number counts as missing.
    qint32 number(const char *key, qint32 fallback, const char *older = nullptr) const
    {
        const std::optional<QString> value = text(key, older);
        return value ? common::readIntegerText(*value, fallback) : fallback;
    }

    bool flag(const char *key, const char *older = nullptr) const
    {
        return text(key, older) == QLatin1String("1");
    }

    // Each octet keeps the low 8 bits of its number.
    Octets octets(const OctetKeys &keys) const
    {
        Octets result{};
        for (int i = 0; i < 4; ++i) {
            const QByteArray suffix = QByteArray::number(i + 1);
            const QByteArray key = keys.prefix + suffix;
            const QByteArray older = keys.older ? keys.older + suffix : QByteArray();
            result[i] =
                quint8(number(key.constData(), keys.defaults[i], keys.older ? older.constData() : nullptr));
        }
        return result;
    }

private:
    pugi::xml_node m_root;
    mutable std::optional<settings::DeviceTextFailure> m_textFailure;
};

void setCertificate(TTLS_Certificate &certificate, const QString &text)
{
    certificate.Certificate = text;
    certificate.Certificate_Length = utf8LengthWithZero(text);
}

// Without its flag a gateway field holds 255.255.255.255, whatever the octet keys hold.
void writeGateway(ParameterBank &bank, const KeyReader &keys, const OctetKeys &gateway, bool on)
{
    const Octets octets = keys.octets(gateway);
    bank.writeOctets(gateway.offset, on ? octets : kNoGatewayOctets);
}

void loadIec61850Server(ParameterBank &bank, const KeyReader &keys, TIEC61850 &settings)
{
    bank.writeOctets(kIecIp.offset, keys.octets(kIecIp));
    bank.writeOctets(kIecMask.offset, keys.octets(kIecMask));
    // A file with neither the flag nor its older name has no gateway.
    const bool gatewayOn = keys.flag("IEC61850_Server_EN_GAT", "Ethernet_EN_GAT");
    writeGateway(bank, keys, kIecGateway, gatewayOn);
    settings.port = quint16(keys.number("IEC61850_Server_Port", kDefaultIecPort));
    settings.Password = keys.deviceText(settings::IEC61850_Server_Password, QString());
    bank.writeText(bank1::kServerName, bank1::kServerNameSize,
                   keys.deviceText(settings::IEC61850_Server_Name_Of_Server, kDefaultServerName));
}

void loadEthernetConnection(ParameterBank &bank, const KeyReader &keys)
{
    bank.writeText(bank1::kDeviceName, bank1::kDeviceNameSize,
                   keys.deviceText(settings::Eth_Conn_Device_Name, QString()));
    bank.writeU16(bank1::kNetworkFlags, keys.flag("Eth_Conn_DHCP_Cable") ? bank1::kNetworkDhcpCable : 0);
    // Without DNS the address keys are not read at all and both fields stay 0.0.0.0.
    if (keys.flag("Eth_Conn_Enable_DNS")) {
        bank.writeOctets(kPrimaryDns.offset, keys.octets(kPrimaryDns));
        bank.writeOctets(kSecondaryDns.offset, keys.octets(kSecondaryDns));
    }
}

void loadTls(const KeyReader &keys, TIEC61850 &settings)
{
    TTLS_Bank &tls = settings.TLS_Data;
    settings.TLS_Enable = quint32(keys.number("TLS_Server_Enable", 0));
    tls.key = keys.textOr("TLS_Server_Key", QString());
    tls.Key_Length = utf8LengthWithZero(tls.key);
    tls.Key_Password = keys.textOr("TLS_Server_Key_Password", QString());
    setCertificate(tls.Server_Cert, keys.textOr("TLS_Server_Server_Certificate", QString()));
    setCertificate(tls.Root_Cert, keys.textOr("TLS_Server_Root_Certificate", QString()));
    tls.Known_Cert_En = quint32(keys.number("TLS_Server_Enable_Known_Cert", 0));
}

void loadModbusSlave(ParameterBank &bank, const KeyReader &keys)
{
    bank.writeOctets(kModbusIp.offset, keys.octets(kModbusIp));
    bank.writeOctets(kModbusMask.offset, keys.octets(kModbusMask));
    writeGateway(bank, keys, kModbusGateway, keys.flag("Modbus_TCP_Slave_EN_GAT"));
    const auto port = quint16(keys.number("Modbus_TCP_Slave_Port", kDefaultModbusPort));
    bank.writeU16(bank1::kModbusPort, port);
    bank.writeU16(bank1::kModbusPortCopy, port);
    // Set unless reading goes through input registers; the other bits stay 0.
    const bool readInputRegisters = keys.flag("Modbus_TCP_Slave_Read_Input_Register");
    bank.writeU8(bank1::kOptionBits, readInputRegisters ? 0 : bank1::kOptionReadHolding);
}

void loadNtp(ParameterBank &bank, const KeyReader &keys, QString &ntpServer)
{
    ntpServer = keys.deviceText(settings::NTP_Server_URL, QString());
    bank.writeU32(bank1::kNtpPollTime, quint32(keys.number("NTP_Poll_Time", kDefaultPollTime)));
}

} // namespace

common::Expected<void> ParameterBank::Load(const QString &path, TIEC61850 &settings, QString &ntpServer)
{
    if (!QFileInfo::exists(path))
        return {};
    pugi::xml_document doc;
    if (common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded)
        return loaded;
    const KeyReader keys(common::documentRoot(doc));

    writeText(bank1::kVersion, bank1::kVersionSize, program::kSwVersion);
    // In the order the keys are read.
    loadIec61850Server(*this, keys, settings);
    loadEthernetConnection(*this, keys);
    loadTls(keys, settings);
    loadModbusSlave(*this, keys);
    loadNtp(*this, keys, ntpServer);
    m_textFailure = keys.textFailure();
    return {};
}

} // namespace compiler
