/*
 * Builds the largest configuration as three XML files: the communication parameters, 50 variable
 * rows and 10 known certificates. Each writer fills a pugixml document under its own root element.
 * finish then appends a version comment and saves the document, aborting the program when the file
 * cannot be written. pemText supplies the certificate and key texts, seeded so that each one
 * differs.
 */
#include "largest_configuration.h"

#include "common/safe_save.h"
#include "common/xml_file.h"

#include <QDir>
#include <pugixml.hpp>

namespace {

// A certificate-like text of about size bytes: lines of 64 base64 characters between PEM markers.
QString pemText(const QString &label, int size, int seed)
{
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString text = QStringLiteral("-----BEGIN %1-----\n").arg(label);
    const QString end = QStringLiteral("-----END %1-----\n").arg(label);
    // The seed shifts where the alphabet starts, so texts with different seeds differ while one
    // seed always gives the same text.
    int i = seed;
    // Whole 65-character lines are added until the markers and lines reach size, so the result can
    // pass it by up to 64 characters. For PRIVATE KEY the markers take 28 and 26, and 47 lines
    // give 3109 against 3072.
    while (text.size() + end.size() < size) {
        for (int column = 0; column < 64; ++column)
            text += alphabet.at(i++ % alphabet.size());
        text += u'\n';
    }
    return text + end;
}

void addElement(pugi::xml_node root, const char *name, const QString &value)
{
    root.append_child(name).text().set(common::toXmlString(value).c_str());
}

void finish(pugi::xml_document &doc, const QString &path)
{
    // The comment follows the root element, after all its children.
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");
    if (!common::saveXmlFile(doc, path))
        qFatal("cannot write %s", qPrintable(path));
}

void writeParGen(const QString &path)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    // Each of the 8 groups becomes four elements, its name plus 1 to 4, all with the group's
    // value: 32 of the 51 parameters.
    const char *octets[][2] = {{"IEC61850_Server_IP", "10"},    {"IEC61850_Server_SM", "255"},
                               {"IEC61850_Server_GAT", "10"},   {"Eth_Conn_Primary_DNS", "8"},
                               {"Eth_Conn_Secondary_DNS", "9"}, {"Modbus_TCP_Slave_IP", "172"},
                               {"Modbus_TCP_Slave_SM", "255"},  {"Modbus_TCP_Slave_GAT", "172"}};
    for (const auto &group : octets) {
        for (int i = 1; i <= 4; ++i)
            addElement(root, (QByteArray(group[0]) + QByteArray::number(i)).constData(),
                       QLatin1String(group[1]));
    }
    const char *values[][2] = {
        {"IEC61850_Server_EN_GAT", "1"},
        {"IEC61850_Server_Port", "102"},
        {"IEC61850_Server_Password", "a server password"},
        {"IEC61850_Server_Name_Of_Server", "GatewayServer01"},
        {"Eth_Conn_Device_Name", "converter-hall-7-line-3-cabinet"},
        {"Eth_Conn_DHCP_Cable", "0"},
        {"Eth_Conn_DHCP_WiFi", "0"},
        {"Eth_Conn_Enable_DNS", "1"},
        {"TLS_Server_Enable", "1"},
        {"TLS_Server_Key_Password", "a key password"},
        {"TLS_Server_Enable_Known_Cert", "1"},
        {"Modbus_TCP_Slave_EN_GAT", "1"},
        {"Modbus_TCP_Slave_Port", "502"},
        {"Modbus_TCP_Slave_Read_Input_Register", "1"},
        {"NTP_Server_URL", "ntp.time-server.example.org"},
        {"NTP_Poll_Time", "3600"},
    };
    // These add 16 more parameters, and the three PEM texts below make 51.
    for (const auto &value : values)
        addElement(root, value[0], QLatin1String(value[1]));
    addElement(root, "TLS_Server_Key", pemText(QStringLiteral("PRIVATE KEY"), 3072, 1));
    addElement(root, "TLS_Server_Server_Certificate", pemText(QStringLiteral("CERTIFICATE"), 3072, 2));
    addElement(root, "TLS_Server_Root_Certificate", pemText(QStringLiteral("CERTIFICATE"), 3072, 3));
    finish(doc, path);
}

void writeVariables(const QString &path)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("IEC61850_Variables");
    const char *types[] = {"Int", "Float", "Digital (Bit)"};
    for (int i = 0; i < 50; ++i) {
        pugi::xml_node row = root.append_child("row");
        // The index is padded to two digits, and leftJustified pads the name with x up to 60
        // characters.
        const QString name =
            QStringLiteral("LD0/GGIO%1.AnIn%2.mag.f").arg(i, 2, 10, QLatin1Char('0')).leftJustified(60, u'x');
        // The kinds cycle every three rows, and the odd rows are read-only with an Int to Float
        // conversion and factor. E.g. row 5 is Digital (Bit), read-only, at position 20 with start
        // bit 5.
        row.append_attribute("Enable").set_value("Y");
        row.append_attribute("Name").set_value(common::toXmlString(name).c_str());
        row.append_attribute("Type").set_value(types[i % 3]);
        row.append_attribute("Length").set_value("4");
        row.append_attribute("ReadOnly").set_value(i % 2 ? "Y" : "N");
        // Positions step by 4, the length of each row, so the rows do not overlap.
        row.append_attribute("Position").set_value(std::to_string(i * 4).c_str());
        row.append_attribute("StartBit").set_value(std::to_string(i % 8).c_str());
        row.append_attribute("Conversion").set_value(i % 2 ? "Int to Float" : "None");
        row.append_attribute("MultiplicationFactor").set_value(i % 2 ? "0,125" : "None");
        row.append_attribute("Swap").set_value("Y");
        row.append_attribute("SwapWord").set_value("N");
        row.append_attribute("Mnemonic").set_value("a description of the variable");
    }
    finish(doc, path);
}

void writeKnownCertificates(const QString &path)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TLS_Server_Known_Cert");
    for (int i = 0; i < 10; ++i) {
        pugi::xml_node row = root.append_child("row");
        row.append_attribute("Enable").set_value("Y");
        row.append_attribute("Certificate")
            .set_value(common::toXmlString(pemText(QStringLiteral("CERTIFICATE"), 2048, 10 + i)).c_str());
        row.append_attribute("Mnemonic").set_value("client");
    }
    finish(doc, path);
}

} // namespace

void writeLargestConfiguration(const QString &dir)
{
    // The folder is created first, since the writers only save files into it.
    QDir().mkpath(dir);
    writeParGen(dir + QStringLiteral("/ParGen.xml"));
    writeVariables(dir + QStringLiteral("/IEC61850_Variables.xml"));
    writeKnownCertificates(dir + QStringLiteral("/TLS_Known_Cert.xml"));
}
