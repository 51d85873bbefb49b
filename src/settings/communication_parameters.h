#pragma once

#include <QString>
#include <array>

// The 51 communication parameters of a configuration: the converter's Ethernet connection, its
// IEC 61850 server with the TLS protection of that server, its Modbus TCP slave and its time client.
// Every value is text, kept exactly as typed; flags hold "1" or "0".
namespace settings {

// In the order in which ParGen.xml holds them.
enum Param : int {
    IEC61850_Server_IP1,
    IEC61850_Server_IP2,
    IEC61850_Server_IP3,
    IEC61850_Server_IP4,
    IEC61850_Server_SM1,
    IEC61850_Server_SM2,
    IEC61850_Server_SM3,
    IEC61850_Server_SM4,
    IEC61850_Server_GAT1,
    IEC61850_Server_GAT2,
    IEC61850_Server_GAT3,
    IEC61850_Server_GAT4,
    IEC61850_Server_EN_GAT,
    IEC61850_Server_Port,
    IEC61850_Server_Password,
    IEC61850_Server_Name_Of_Server,
    Eth_Conn_Device_Name,
    Eth_Conn_DHCP_Cable,
    Eth_Conn_DHCP_WiFi,
    Eth_Conn_Enable_DNS,
    Eth_Conn_Primary_DNS1,
    Eth_Conn_Primary_DNS2,
    Eth_Conn_Primary_DNS3,
    Eth_Conn_Primary_DNS4,
    Eth_Conn_Secondary_DNS1,
    Eth_Conn_Secondary_DNS2,
    Eth_Conn_Secondary_DNS3,
    Eth_Conn_Secondary_DNS4,
    TLS_Server_Enable,
    TLS_Server_Key,
    TLS_Server_Key_Password,
    TLS_Server_Server_Certificate,
    TLS_Server_Root_Certificate,
    TLS_Server_Enable_Known_Cert,
    Modbus_TCP_Slave_IP1,
    Modbus_TCP_Slave_IP2,
    Modbus_TCP_Slave_IP3,
    Modbus_TCP_Slave_IP4,
    Modbus_TCP_Slave_SM1,
    Modbus_TCP_Slave_SM2,
    Modbus_TCP_Slave_SM3,
    Modbus_TCP_Slave_SM4,
    Modbus_TCP_Slave_GAT1,
    Modbus_TCP_Slave_GAT2,
    Modbus_TCP_Slave_GAT3,
    Modbus_TCP_Slave_GAT4,
    Modbus_TCP_Slave_EN_GAT,
    Modbus_TCP_Slave_Port,
    Modbus_TCP_Slave_Read_Input_Register,
    NTP_Server_URL,
    NTP_Poll_Time,
    kParameterCount
};

enum class ParamKind {
    Text,
    // Set exactly when the stored text is "1".
    Flag,
    // Set when the stored text reads as the integer 1 ("01" and "$1" too).
    IntegerFlag,
};

struct ParameterInfo
{
    const char *key;
    // Object name of the window's control that holds the value.
    const char *control;
    ParamKind kind;
    const char16_t *defaultValue;
    // The default when the project has no ParGen.xml at all, where it differs.
    const char16_t *defaultWithoutFile;
    // The element name that earlier versions wrote, read when the key itself is absent.
    const char *olderKey;
};

const ParameterInfo &parameterInfo(Param param);

inline bool isFlag(Param param)
{
    return parameterInfo(param).kind != ParamKind::Text;
}

using ParameterValues = std::array<QString, kParameterCount>;

enum class DefaultsFor { MissingKey, MissingFile };

// Every parameter at its default.
ParameterValues defaultParameters(DefaultsFor situation);

inline QString flagText(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

inline bool flagSet(const ParameterValues &values, Param param)
{
    return values[param] == u"1";
}

} // namespace settings
