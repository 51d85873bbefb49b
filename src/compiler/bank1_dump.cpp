#include "compiler/bank1_layout.h"
#include "compiler/dump_helpers.h"
#include "compiler/parameter_bank.h"

#include <QSet>

namespace compiler::dump {

namespace {

using namespace detail;

QString dotted(const QByteArray &bytes, int offset)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes[offset]))
        .arg(quint8(bytes[offset + 1]))
        .arg(quint8(bytes[offset + 2]))
        .arg(quint8(bytes[offset + 3]));
}

Entry ipAddress(const QByteArray &bytes, const QString &name, int offset)
{
    const QString value = dotted(bytes, offset);
    return {name, offset, value, value};
}

Entry gateway(const QByteArray &bytes, const QString &name, int offset)
{
    Entry entry = ipAddress(bytes, name, offset);
    if (u32(bytes, offset) == bank1::kNoGateway)
        entry.shown += QStringLiteral(" (no gateway)");
    return entry;
}

// A text field ends at its first zero byte; each byte is one Latin-1 character.
Entry textField(const QByteArray &bytes, const QString &name, int offset, int size)
{
    const QByteArray field = bytes.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    return text(name, offset, QString::fromLatin1(end < 0 ? field : field.left(end)));
}

QList<Entry> fieldsOf(const QByteArray &b)
{
    using namespace bank1;
    return {
        ipAddress(b, QStringLiteral("modbus_tcp_slave_ip"), kModbusIp),
        ipAddress(b, QStringLiteral("modbus_tcp_slave_subnet_mask"), kModbusSubnetMask),
        gateway(b, QStringLiteral("modbus_tcp_slave_gateway"), kModbusGateway),
        number(QStringLiteral("modbus_tcp_slave_port"), kModbusPort, u16(b, kModbusPort)),
        number(QStringLiteral("modbus_tcp_slave_port_copy"), kModbusPortCopy, u16(b, kModbusPortCopy)),
        address(QStringLiteral("ntp_server_address"), kNtpServerAddress, u32(b, kNtpServerAddress)),
        number(QStringLiteral("ntp_poll_time"), kNtpPollTime, u32(b, kNtpPollTime)),
        flags(QStringLiteral("option_bits"), kOptionBits, quint8(b[kOptionBits]),
              {{kOptionReadHolding, "read_through_holding_registers"}}),
        ipAddress(b, QStringLiteral("iec61850_server_ip"), kIec61850Ip),
        ipAddress(b, QStringLiteral("iec61850_server_subnet_mask"), kIec61850SubnetMask),
        gateway(b, QStringLiteral("iec61850_server_gateway"), kIec61850Gateway),
        flags(QStringLiteral("network_flags"), kNetworkFlags, u16(b, kNetworkFlags),
              {{kNetworkDhcpCable, "dhcp_cable"}}),
        textField(b, QStringLiteral("device_name"), kDeviceName, kDeviceNameSize),
        ipAddress(b, QStringLiteral("secondary_dns"), kSecondaryDns),
        textField(b, QStringLiteral("iec61850_server_name"), kServerName, kServerNameSize),
        ipAddress(b, QStringLiteral("primary_dns"), kPrimaryDns),
        address(QStringLiteral("iec61850_block_address"), kIec61850BlockAddress,
                u32(b, kIec61850BlockAddress)),
        textField(b, QStringLiteral("version"), kVersion, kVersionSize),
        number(QStringLiteral("checksum"), kChecksum, u32(b, kChecksum)),
    };
}

// Sizes of the named fields, to tell them from the reserved bytes.
QSet<int> namedBytes()
{
    using namespace bank1;
    const std::pair<int, int> fields[] = {
        {kModbusIp, 4},
        {kModbusSubnetMask, 4},
        {kModbusGateway, 4},
        {kModbusPort, 2},
        {kModbusPortCopy, 2},
        {kNtpServerAddress, 4},
        {kNtpPollTime, 4},
        {kOptionBits, 1},
        {kIec61850Ip, 4},
        {kIec61850SubnetMask, 4},
        {kIec61850Gateway, 4},
        {kNetworkFlags, 2},
        {kDeviceName, kDeviceNameSize},
        {kSecondaryDns, 4},
        {kServerName, kServerNameSize},
        {kPrimaryDns, 4},
        {kIec61850BlockAddress, 4},
        {kVersion, kVersionSize},
        {kChecksum, 4},
    };
    QSet<int> named;
    for (const auto &[offset, size] : fields) {
        for (int i = 0; i < size; ++i)
            named.insert(offset + i);
    }
    return named;
}

// Reserved bytes hold fixed values; any other value means the file did not come from this compiler.
void checkReserved(const QByteArray &bytes, QStringList &problems)
{
    ParameterBank reset;
    reset.Reset();
    const QSet<int> named = namedBytes();
    for (int offset = 0; offset < bank1::kSize; ++offset) {
        if (!named.contains(offset) && quint8(bytes[offset]) != reset.image()[offset]) {
            problems.append(QStringLiteral("reserved byte at 0x%1 holds 0x%2 instead of 0x%3")
                                .arg(offset, 3, 16, QLatin1Char('0'))
                                .arg(quint8(bytes[offset]), 2, 16, QLatin1Char('0'))
                                .arg(reset.image()[offset], 2, 16, QLatin1Char('0')));
        }
    }
}

} // namespace

Listing describeBank1(const QByteArray &bytes)
{
    Listing listing;
    listing.kind = QStringLiteral("bank1");
    listing.size = bytes.size();
    QByteArray image = bytes.left(bank1::kSize);
    if (bytes.size() != bank1::kSize) {
        listing.problems.append(
            QStringLiteral("bank 1 is %1 bytes long instead of %2").arg(bytes.size()).arg(bank1::kSize));
        image.append(bank1::kSize - image.size(), '\0');
    }

    const auto *data = reinterpret_cast<const quint8 *>(image.constData());
    const quint32 computed = ParameterBank::checksumOf(data);
    const bool matches = computed == u32(image, bank1::kChecksum);
    listing.sections.append({QStringLiteral("parameters"), fieldsOf(image)});
    listing.sections.append({QStringLiteral("checksum"),
                             {number(QStringLiteral("computed_checksum"), -1, computed),
                              {QStringLiteral("checksum_matches"), -1, matches,
                               matches ? QStringLiteral("yes") : QStringLiteral("no")}}});
    if (!matches)
        listing.problems.append(QStringLiteral("the stored checksum %1 differs from the sum of the bytes, %2")
                                    .arg(u32(image, bank1::kChecksum))
                                    .arg(computed));
    if (u16(image, bank1::kModbusPort) != u16(image, bank1::kModbusPortCopy))
        listing.problems.append(QStringLiteral("the two copies of the Modbus TCP slave port differ"));
    checkReserved(image, listing.problems);
    return listing;
}

} // namespace compiler::dump
