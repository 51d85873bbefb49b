/*
 * Maps each parameter to the place where the settings window shows it, and turns a panel and a
 * label into the name shown to the user. makePlaces builds the row list once, and settingPlaces
 * keeps it. settingPlaceOf scans that list for the place whose range holds a parameter, and
 * settingLabel builds on it. An Address place covers four consecutive Param values from its first
 * octet, so the enum order of each address's octets is what lets one row stand for all four.
 */
#include "settings/setting_names.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"

namespace settings {

namespace {

using lang::TextId;

// The 27 places cover all 51 parameters exactly once; addresses take four each, so the IEC 61850
// panel's 7 rows hold 16 parameters. Panels appear in the same order that settingPanels lists
// them.
QList<SettingPlace> makePlaces()
{
    // In the function: the parameters' kinds name their enumerators alike (Text, Flag) in a unity batch.
    using enum SettingShape;
    const TextId ethernet = TextId::EthernetConnectionPanel;
    const TextId iec = TextId::Iec61850ServerPanel;
    const TextId tls = TextId::TlsServerPanel;
    const TextId modbus = TextId::ModbusTcpSlavePanel;
    const TextId ntp = TextId::NtpPanel;
    return {
        {ethernet, TextId::DeviceNameLabel, Eth_Conn_Device_Name, Text},
        {ethernet, TextId::DhcpCableCaption, Eth_Conn_DHCP_Cable, Flag},
        {ethernet, TextId::DhcpWiFiCaption, Eth_Conn_DHCP_WiFi, Flag},
        {ethernet, TextId::EnableDnsCaption, Eth_Conn_Enable_DNS, Flag},
        {ethernet, TextId::PrimaryDnsLabel, Eth_Conn_Primary_DNS1, Address},
        {ethernet, TextId::SecondaryDnsLabel, Eth_Conn_Secondary_DNS1, Address},
        {iec, TextId::IecServerIpLabel, IEC61850_Server_IP1, Address},
        {iec, TextId::IecServerMaskLabel, IEC61850_Server_SM1, Address},
        {iec, TextId::IecServerGatewayCaption, IEC61850_Server_EN_GAT, Flag},
        {iec, TextId::IecServerGatewayCaption, IEC61850_Server_GAT1, Address},
        {iec, TextId::IecServerPortLabel, IEC61850_Server_Port, Text},
        {iec, TextId::IecServerPasswordLabel, IEC61850_Server_Password, Text},
        {iec, TextId::ServerNameLabel, IEC61850_Server_Name_Of_Server, Text},
        {tls, TextId::TlsEnableCaption, TLS_Server_Enable, Flag},
        {tls, TextId::TlsKeyLabel, TLS_Server_Key, Text},
        {tls, TextId::TlsKeyPasswordLabel, TLS_Server_Key_Password, Text},
        {tls, TextId::TlsServerCertificateLabel, TLS_Server_Server_Certificate, Text},
        {tls, TextId::TlsRootCertificateLabel, TLS_Server_Root_Certificate, Text},
        {tls, TextId::OnlyKnownCertificatesCaption, TLS_Server_Enable_Known_Cert, Flag},
        {modbus, TextId::ModbusIpLabel, Modbus_TCP_Slave_IP1, Address},
        {modbus, TextId::ModbusMaskLabel, Modbus_TCP_Slave_SM1, Address},
        {modbus, TextId::ModbusGatewayCaption, Modbus_TCP_Slave_EN_GAT, Flag},
        {modbus, TextId::ModbusGatewayCaption, Modbus_TCP_Slave_GAT1, Address},
        {modbus, TextId::ModbusPortLabel, Modbus_TCP_Slave_Port, Text},
        {modbus, TextId::ReadInputRegisterCaption, Modbus_TCP_Slave_Read_Input_Register, Flag},
        {ntp, TextId::NtpServerLabel, NTP_Server_URL, Text},
        {ntp, TextId::NtpPollTimeLabel, NTP_Poll_Time, Text},
    };
}

} // namespace

const QList<lang::TextId> &settingPanels()
{
    // Same top-to-bottom order as the panels in makePlaces.
    static const QList<TextId> panels{TextId::EthernetConnectionPanel, TextId::Iec61850ServerPanel,
                                      TextId::TlsServerPanel, TextId::ModbusTcpSlavePanel, TextId::NtpPanel};
    return panels;
}

const QList<SettingPlace> &settingPlaces()
{
    // Built on first use and kept for the rest of the program, so callers may hold references to
    // its entries.
    static const QList<SettingPlace> places = makePlaces();
    return places;
}

const SettingPlace &settingPlaceOf(Param param)
{
    const QList<SettingPlace> &places = settingPlaces();
    // A linear scan. A gateway check box and its address share a caption but not a range:
    // IEC61850_Server_EN_GAT is its own place, while the place starting at GAT1 covers GAT1
    // through GAT4.
    for (const SettingPlace &place : places) {
        if (place.holds(param))
            return place;
    }
    // Every parameter has its place; test_setting_names holds the table to that.
    Q_UNREACHABLE();
}

QString settingName(lang::TextId panel, lang::TextId label, const lang::TextTable &texts)
{
    // The SettingName text receives the panel caption as %1 and the label as %2, each looked up in
    // the same table.
    return texts[TextId::SettingName].arg(texts[panel], texts[label]);
}

} // namespace settings
