/*
 * Validates a complete set of parameter values against a fixed rule table. Each rule names a
 * field, a numeric or not-blank test, a condition on one of the enabling flags, and the message to
 * give. Controllo_Dati walks the table in order and returns the message of the first rule that
 * applies and fails. applies reads the flags from the same values being tested, so a switch and
 * the fields it guards are judged together.
 */
#include "settings/pargen_validation.h"

#include "common/integer_text.h"
#include "common/trim.h"
#include "lang/text_ids.h"

namespace settings {

namespace {

using lang::TextId;

// Octet means 0–255. Port means 0–65535 except kReservedPort. NotBlank means something is left
// after trimControl. PollTime means 0–kMaxPollTime.
enum class Test { Octet, Port, NotBlank, PollTime };
// Names the flag that must read "1" for a rule to run; Always runs the rule unconditionally.
enum class When { Always, DnsEnabled, IecGateway, ModbusGateway };

struct Rule
{
    Param field;
    Test test;
    When when;
    lang::TextId message;
};

// Row order decides which message wins when several fields are bad: DNS first, then the IEC 61850
// server, then the Modbus TCP slave, then the poll time. Fields with no row, such as the
// passwords, certificates, TLS texts and device name, are not checked here.
constexpr Rule kRules[] = {
    {Eth_Conn_Primary_DNS1, Test::Octet, When::DnsEnabled, TextId::PrimaryDns1Invalid},
    {Eth_Conn_Primary_DNS2, Test::Octet, When::DnsEnabled, TextId::PrimaryDns2Invalid},
    {Eth_Conn_Primary_DNS3, Test::Octet, When::DnsEnabled, TextId::PrimaryDns3Invalid},
    {Eth_Conn_Primary_DNS4, Test::Octet, When::DnsEnabled, TextId::PrimaryDns4Invalid},
    {Eth_Conn_Secondary_DNS1, Test::Octet, When::DnsEnabled, TextId::SecondaryDns1Invalid},
    {Eth_Conn_Secondary_DNS2, Test::Octet, When::DnsEnabled, TextId::SecondaryDns2Invalid},
    {Eth_Conn_Secondary_DNS3, Test::Octet, When::DnsEnabled, TextId::SecondaryDns3Invalid},
    {Eth_Conn_Secondary_DNS4, Test::Octet, When::DnsEnabled, TextId::SecondaryDns4Invalid},
    {IEC61850_Server_IP1, Test::Octet, When::Always, TextId::IecServerIp1Invalid},
    {IEC61850_Server_IP2, Test::Octet, When::Always, TextId::IecServerIp2Invalid},
    {IEC61850_Server_IP3, Test::Octet, When::Always, TextId::IecServerIp3Invalid},
    {IEC61850_Server_IP4, Test::Octet, When::Always, TextId::IecServerIp4Invalid},
    {IEC61850_Server_SM1, Test::Octet, When::Always, TextId::IecServerMask1Invalid},
    {IEC61850_Server_SM2, Test::Octet, When::Always, TextId::IecServerMask2Invalid},
    {IEC61850_Server_SM3, Test::Octet, When::Always, TextId::IecServerMask3Invalid},
    {IEC61850_Server_SM4, Test::Octet, When::Always, TextId::IecServerMask4Invalid},
    {IEC61850_Server_GAT1, Test::Octet, When::IecGateway, TextId::IecServerGateway1Invalid},
    {IEC61850_Server_GAT2, Test::Octet, When::IecGateway, TextId::IecServerGateway2Invalid},
    {IEC61850_Server_GAT3, Test::Octet, When::IecGateway, TextId::IecServerGateway3Invalid},
    {IEC61850_Server_GAT4, Test::Octet, When::IecGateway, TextId::IecServerGateway4Invalid},
    {IEC61850_Server_Port, Test::Port, When::Always, TextId::IecServerPortInvalid},
    {IEC61850_Server_Name_Of_Server, Test::NotBlank, When::Always, TextId::ServerNameEmpty},
    {Modbus_TCP_Slave_IP1, Test::Octet, When::Always, TextId::ModbusIp1Invalid},
    {Modbus_TCP_Slave_IP2, Test::Octet, When::Always, TextId::ModbusIp2Invalid},
    {Modbus_TCP_Slave_IP3, Test::Octet, When::Always, TextId::ModbusIp3Invalid},
    {Modbus_TCP_Slave_IP4, Test::Octet, When::Always, TextId::ModbusIp4Invalid},
    {Modbus_TCP_Slave_SM1, Test::Octet, When::Always, TextId::ModbusMask1Invalid},
    {Modbus_TCP_Slave_SM2, Test::Octet, When::Always, TextId::ModbusMask2Invalid},
    {Modbus_TCP_Slave_SM3, Test::Octet, When::Always, TextId::ModbusMask3Invalid},
    {Modbus_TCP_Slave_SM4, Test::Octet, When::Always, TextId::ModbusMask4Invalid},
    {Modbus_TCP_Slave_GAT1, Test::Octet, When::ModbusGateway, TextId::ModbusGateway1Invalid},
    {Modbus_TCP_Slave_GAT2, Test::Octet, When::ModbusGateway, TextId::ModbusGateway2Invalid},
    {Modbus_TCP_Slave_GAT3, Test::Octet, When::ModbusGateway, TextId::ModbusGateway3Invalid},
    {Modbus_TCP_Slave_GAT4, Test::Octet, When::ModbusGateway, TextId::ModbusGateway4Invalid},
    {Modbus_TCP_Slave_Port, Test::Port, When::Always, TextId::ModbusPortInvalid},
    {NTP_Poll_Time, Test::PollTime, When::Always, TextId::NtpPollTimeInvalid},
};

// Port 10000 is refused even though it lies inside the port range.
constexpr qint32 kReservedPort = 10000;
constexpr qint32 kMaxPollTime = 10000000;

bool applies(When when, const ParameterValues &values)
{
    switch (when) {
    case When::Always:
        return true;
    case When::DnsEnabled:
        // The secondary DNS octets share this switch with the primary ones.
        return flagSet(values, Eth_Conn_Enable_DNS);
    case When::IecGateway:
        return flagSet(values, IEC61850_Server_EN_GAT);
    case When::ModbusGateway:
        return flagSet(values, Modbus_TCP_Slave_EN_GAT);
    }
    // Reached only for a value outside the enumerators.
    return true;
}

bool passes(Test test, const QString &text)
{
    // Read once for every test. The second argument, -1, lies outside every numeric range, so if
    // readIntegerText returns it, the Octet, Port and PollTime tests fail.
    const qint32 number = common::readIntegerText(text, -1);
    switch (test) {
    case Test::Octet:
        return number >= 0 && number <= 255;
    case Test::Port:
        // Example: "502" passes, while "10000" and "70000" fail.
        return number >= 0 && number <= 65535 && number != kReservedPort;
    case Test::NotBlank:
        return !common::trimControl(text).isEmpty();
    case Test::PollTime:
        // Example: "10000000" passes and "10000001" fails.
        return number >= 0 && number <= kMaxPollTime;
    }
    return false;
}

} // namespace

std::optional<lang::TextId> Controllo_Dati(const ParameterValues &values)
{
    for (const Rule &rule : kRules) {
        // Example: with Eth_Conn_Enable_DNS at "1" and Primary DNS1 at "300", PrimaryDns1Invalid
        // comes back even if the IEC address is also bad. With the flag at "0", the same "300" is
        // skipped.
        if (applies(rule.when, values) && !passes(rule.test, values[rule.field]))
            return rule.message;
    }
    return std::nullopt;
}

} // namespace settings
