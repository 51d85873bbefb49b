/*
 * Holds the one table that describes every communication parameter, indexed by Param, and answers
 * questions from it. parameterInfo hands out a single row, and defaultParameters builds a full set
 * of values from the rows' defaults. Each row gives the XML element name, the control's object
 * name, how the stored text is read (plain text, flag or integer flag), the default, an optional
 * different default for a project without ParGen.xml, and an optional older element name. The file
 * reader and writer, the device checks and the setting names all look rows up by Param, so the row
 * order here must follow Param's enumerator order exactly.
 */
#include "settings/communication_parameters.h"

namespace settings {

namespace {

using enum ParamKind;

// Sized by kParameterCount and indexed by the enumerator, so each row must sit at its Param's
// position. An extra row fails to compile, but a missing row still compiles and leaves the last
// entries value-initialised with null pointers. Defaults are char16_t literals so they convert to
// QString with fromUtf16.
constexpr ParameterInfo kParameters[kParameterCount] = {
    {"IEC61850_Server_IP1", "E_IEC61850_Server_IP1", Text, u"192", nullptr, "Ethernet_IP1"},
    {"IEC61850_Server_IP2", "E_IEC61850_Server_IP2", Text, u"168", nullptr, "Ethernet_IP2"},
    {"IEC61850_Server_IP3", "E_IEC61850_Server_IP3", Text, u"0", nullptr, "Ethernet_IP3"},
    {"IEC61850_Server_IP4", "E_IEC61850_Server_IP4", Text, u"10", nullptr, "Ethernet_IP4"},
    {"IEC61850_Server_SM1", "E_IEC61850_Server_SM1", Text, u"255", nullptr, "Ethernet_SM1"},
    {"IEC61850_Server_SM2", "E_IEC61850_Server_SM2", Text, u"255", nullptr, "Ethernet_SM2"},
    {"IEC61850_Server_SM3", "E_IEC61850_Server_SM3", Text, u"255", nullptr, "Ethernet_SM3"},
    {"IEC61850_Server_SM4", "E_IEC61850_Server_SM4", Text, u"0", nullptr, "Ethernet_SM4"},
    {"IEC61850_Server_GAT1", "E_IEC61850_Server_GAT1", Text, u"192", nullptr, "Ethernet_GAT1"},
    {"IEC61850_Server_GAT2", "E_IEC61850_Server_GAT2", Text, u"168", nullptr, "Ethernet_GAT2"},
    {"IEC61850_Server_GAT3", "E_IEC61850_Server_GAT3", Text, u"0", nullptr, "Ethernet_GAT3"},
    {"IEC61850_Server_GAT4", "E_IEC61850_Server_GAT4", Text, u"1", nullptr, "Ethernet_GAT4"},
    {"IEC61850_Server_EN_GAT", "CB_IEC61850_Server_En_GAT", Flag, u"0", nullptr, "Ethernet_EN_GAT"},
    {"IEC61850_Server_Port", "E_IEC61850_Server_Port", Text, u"102", nullptr, nullptr},
    {"IEC61850_Server_Password", "E_IEC61850_Server_Password", Text, u"", nullptr, nullptr},
    {"IEC61850_Server_Name_Of_Server", "E_IEC61850_Name_of_Server", Text, u"Gateway", nullptr, nullptr},
    {"Eth_Conn_Device_Name", "E_EthConn_Device_Name", Text, u"", nullptr, nullptr},
    {"Eth_Conn_DHCP_Cable", "CB_EthConn_En_DHCP_Cable", Flag, u"0", nullptr, nullptr},
    {"Eth_Conn_DHCP_WiFi", "CB_EthConn_En_DHCP_WiFi", Flag, u"0", nullptr, nullptr},
    {"Eth_Conn_Enable_DNS", "CB_EthConn_Enable_DNS", Flag, u"0", nullptr, "IEC61850_Server_EN_DNS"},
    {"Eth_Conn_Primary_DNS1", "E_EthConn_Pri_DNS_IP1", Text, u"8", nullptr, "IEC61850_Server_DNS1"},
    {"Eth_Conn_Primary_DNS2", "E_EthConn_Pri_DNS_IP2", Text, u"8", nullptr, "IEC61850_Server_DNS2"},
    {"Eth_Conn_Primary_DNS3", "E_EthConn_Pri_DNS_IP3", Text, u"8", nullptr, "IEC61850_Server_DNS3"},
    {"Eth_Conn_Primary_DNS4", "E_EthConn_Pri_DNS_IP4", Text, u"8", nullptr, "IEC61850_Server_DNS4"},
    {"Eth_Conn_Secondary_DNS1", "E_EthConn_Sec_DNS_IP1", Text, u"8", nullptr, nullptr},
    {"Eth_Conn_Secondary_DNS2", "E_EthConn_Sec_DNS_IP2", Text, u"8", nullptr, nullptr},
    // A file written before the secondary DNS existed gets Google's second server; a new project
    // starts with the same server twice.
    {"Eth_Conn_Secondary_DNS3", "E_EthConn_Sec_DNS_IP3", Text, u"4", u"8", nullptr},
    {"Eth_Conn_Secondary_DNS4", "E_EthConn_Sec_DNS_IP4", Text, u"4", u"8", nullptr},
    {"TLS_Server_Enable", "CB_TLS_Server_Enable", IntegerFlag, u"0", nullptr, nullptr},
    {"TLS_Server_Key", "E_TLS_Server_Key", Text, u"", nullptr, nullptr},
    {"TLS_Server_Key_Password", "E_TLS_Server_Key_Pass", Text, u"", nullptr, nullptr},
    {"TLS_Server_Server_Certificate", "E_TLS_Server_Server_Cert", Text, u"", nullptr, nullptr},
    {"TLS_Server_Root_Certificate", "E_TLS_Server_Root_Cert", Text, u"", nullptr, nullptr},
    {"TLS_Server_Enable_Known_Cert", "CB_TLS_Server_En_Known_Cert", IntegerFlag, u"0", nullptr, nullptr},
    {"Modbus_TCP_Slave_IP1", "E_ModbusTCPSlave_IP1", Text, u"192", nullptr, nullptr},
    {"Modbus_TCP_Slave_IP2", "E_ModbusTCPSlave_IP2", Text, u"168", nullptr, nullptr},
    {"Modbus_TCP_Slave_IP3", "E_ModbusTCPSlave_IP3", Text, u"0", nullptr, nullptr},
    {"Modbus_TCP_Slave_IP4", "E_ModbusTCPSlave_IP4", Text, u"5", nullptr, nullptr},
    {"Modbus_TCP_Slave_SM1", "E_ModbusTCPSlave_SM1", Text, u"255", nullptr, nullptr},
    {"Modbus_TCP_Slave_SM2", "E_ModbusTCPSlave_SM2", Text, u"255", nullptr, nullptr},
    {"Modbus_TCP_Slave_SM3", "E_ModbusTCPSlave_SM3", Text, u"255", nullptr, nullptr},
    {"Modbus_TCP_Slave_SM4", "E_ModbusTCPSlave_SM4", Text, u"0", nullptr, nullptr},
    {"Modbus_TCP_Slave_GAT1", "E_ModbusTCPSlave_GAT1", Text, u"192", nullptr, nullptr},
    {"Modbus_TCP_Slave_GAT2", "E_ModbusTCPSlave_GAT2", Text, u"168", nullptr, nullptr},
    {"Modbus_TCP_Slave_GAT3", "E_ModbusTCPSlave_GAT3", Text, u"0", nullptr, nullptr},
    {"Modbus_TCP_Slave_GAT4", "E_ModbusTCPSlave_GAT4", Text, u"1", nullptr, nullptr},
    {"Modbus_TCP_Slave_EN_GAT", "CB_ModbusTCPSlave_En_GAT", Flag, u"0", nullptr, nullptr},
    {"Modbus_TCP_Slave_Port", "E_ModbusTCPSlave_Port", Text, u"502", nullptr, nullptr},
    {"Modbus_TCP_Slave_Read_Input_Register", "CB_ModbusTCPSlave_ReadInput", Flag, u"0", nullptr, nullptr},
    {"NTP_Server_URL", "E_NTP_Server_URL", Text, u"", nullptr, nullptr},
    {"NTP_Poll_Time", "E_NTP_Poll_Time", Text, u"", nullptr, nullptr},
};

} // namespace

// Indexes the table directly with the enumerator, with no bounds check. param must be a real
// parameter below kParameterCount, because the array has no row for kParameterCount itself.
const ParameterInfo &parameterInfo(Param param)
{
    return kParameters[param];
}

// Builds all 51 values from the table. MissingKey takes every row's defaultValue, while
// MissingFile prefers defaultWithoutFile on the rows that set one.
ParameterValues defaultParameters(DefaultsFor situation)
{
    ParameterValues values;
    for (int i = 0; i < kParameterCount; ++i) {
        const ParameterInfo &info = kParameters[i];
        // Only the Secondary DNS3 and DNS4 rows carry a defaultWithoutFile, so only they differ
        // between the two situations: they get "8" for MissingFile and "4" for MissingKey.
        const bool withoutFile = situation == DefaultsFor::MissingFile && info.defaultWithoutFile;
        // The pointer is chosen before the conversion, so a null defaultWithoutFile is never
        // handed to fromUtf16, which reads each literal up to its terminating zero.
        values[i] = QString::fromUtf16(withoutFile ? info.defaultWithoutFile : info.defaultValue);
    }
    return values;
}

} // namespace settings
