#include "settings/pargen_validation.h"

#include "common/integer_text.h"
#include "common/trim.h"

namespace settings {

namespace {

enum class Test { Octet, Port, NotBlank, PollTime };
enum class When { Always, DnsEnabled, IecGateway, ModbusGateway };

struct Rule
{
    Param field;
    Test test;
    When when;
    int message;
};

constexpr Rule kRules[] = {
    {Eth_Conn_Primary_DNS1, Test::Octet, When::DnsEnabled, 1951},
    {Eth_Conn_Primary_DNS2, Test::Octet, When::DnsEnabled, 1952},
    {Eth_Conn_Primary_DNS3, Test::Octet, When::DnsEnabled, 1953},
    {Eth_Conn_Primary_DNS4, Test::Octet, When::DnsEnabled, 1954},
    {Eth_Conn_Secondary_DNS1, Test::Octet, When::DnsEnabled, 1955},
    {Eth_Conn_Secondary_DNS2, Test::Octet, When::DnsEnabled, 1956},
    {Eth_Conn_Secondary_DNS3, Test::Octet, When::DnsEnabled, 1957},
    {Eth_Conn_Secondary_DNS4, Test::Octet, When::DnsEnabled, 1958},
    {IEC61850_Server_IP1, Test::Octet, When::Always, 607},
    {IEC61850_Server_IP2, Test::Octet, When::Always, 608},
    {IEC61850_Server_IP3, Test::Octet, When::Always, 609},
    {IEC61850_Server_IP4, Test::Octet, When::Always, 610},
    {IEC61850_Server_SM1, Test::Octet, When::Always, 611},
    {IEC61850_Server_SM2, Test::Octet, When::Always, 612},
    {IEC61850_Server_SM3, Test::Octet, When::Always, 613},
    {IEC61850_Server_SM4, Test::Octet, When::Always, 614},
    {IEC61850_Server_GAT1, Test::Octet, When::IecGateway, 615},
    {IEC61850_Server_GAT2, Test::Octet, When::IecGateway, 616},
    {IEC61850_Server_GAT3, Test::Octet, When::IecGateway, 617},
    {IEC61850_Server_GAT4, Test::Octet, When::IecGateway, 618},
    {IEC61850_Server_Port, Test::Port, When::Always, 437},
    {IEC61850_Server_Name_Of_Server, Test::NotBlank, When::Always, 1961},
    {Modbus_TCP_Slave_IP1, Test::Octet, When::Always, 638},
    {Modbus_TCP_Slave_IP2, Test::Octet, When::Always, 639},
    {Modbus_TCP_Slave_IP3, Test::Octet, When::Always, 640},
    {Modbus_TCP_Slave_IP4, Test::Octet, When::Always, 641},
    {Modbus_TCP_Slave_SM1, Test::Octet, When::Always, 642},
    {Modbus_TCP_Slave_SM2, Test::Octet, When::Always, 643},
    {Modbus_TCP_Slave_SM3, Test::Octet, When::Always, 644},
    {Modbus_TCP_Slave_SM4, Test::Octet, When::Always, 645},
    {Modbus_TCP_Slave_GAT1, Test::Octet, When::ModbusGateway, 646},
    {Modbus_TCP_Slave_GAT2, Test::Octet, When::ModbusGateway, 647},
    {Modbus_TCP_Slave_GAT3, Test::Octet, When::ModbusGateway, 648},
    {Modbus_TCP_Slave_GAT4, Test::Octet, When::ModbusGateway, 649},
    {Modbus_TCP_Slave_Port, Test::Port, When::Always, 650},
    {NTP_Poll_Time, Test::PollTime, When::Always, 1921},
};

constexpr qint32 kReservedPort = 10000;
constexpr qint32 kMaxPollTime = 10000000;

bool applies(When when, const ParameterValues &values)
{
    switch (when) {
    case When::Always:
        return true;
    case When::DnsEnabled:
        return flagSet(values, Eth_Conn_Enable_DNS);
    case When::IecGateway:
        return flagSet(values, IEC61850_Server_EN_GAT);
    case When::ModbusGateway:
        return flagSet(values, Modbus_TCP_Slave_EN_GAT);
    }
    return true;
}

bool passes(Test test, const QString &text)
{
    const qint32 number = common::readIntegerText(text, -1);
    switch (test) {
    case Test::Octet:
        return number >= 0 && number <= 255;
    case Test::Port:
        return number >= 0 && number <= 65535 && number != kReservedPort;
    case Test::NotBlank:
        return !common::trimControl(text).isEmpty();
    case Test::PollTime:
        return number >= 0 && number <= kMaxPollTime;
    }
    return false;
}

} // namespace

std::optional<int> Controllo_Dati(const ParameterValues &values)
{
    for (const Rule &rule : kRules) {
        if (applies(rule.when, values) && !passes(rule.test, values[rule.field]))
            return rule.message;
    }
    return std::nullopt;
}

} // namespace settings
