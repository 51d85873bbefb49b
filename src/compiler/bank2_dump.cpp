/*
 * Turns the bytes of a bank 2 file into a Listing of named sections without trusting any address
 * or count it reads. describeBank2 always lists the NTP area, then reads the header only if it
 * fits in the file. The header, known certificate and variable readers share one Bank2Reader. It
 * converts device addresses to file offsets and adds each pointer that falls outside the file to
 * the listing's problems, so that entry reads as outside the file and the listing carries on.
 */
#include "compiler/bank2_layout.h"
#include "compiler/dump_helpers.h"

#include <bit>

namespace compiler::dump {

namespace {

using namespace detail;
using namespace bank2;

// The block follows the 1024-byte NTP area, so header field f sits at file offset 1024 + f:
// kHeaderKeyAddress (6) is read at 1030.
constexpr qint64 kBlockOffset = kNtpAreaSize;

// Holds references to the bytes and to the listing's problem list, so it must not outlive either.
class Bank2Reader
{
public:
    Bank2Reader(const QByteArray &bytes, QStringList &problems) : m_bytes(bytes), m_problems(problems) {}

    // File offset of a device address, or -1 (and a problem) when it points outside the file.
    qint64 offsetOf(const QString &what, quint32 address, qint64 length = 1)
    {
        // Worked in qint64 so an address below 0x80000 turns negative instead of wrapping; address
        // 0x80436 gives offset 1078.
        const qint64 offset = qint64(address) - kBank2Address;
        // The whole range must lie in the file; ending exactly at the file's size is allowed.
        if (offset < 0 || offset + length > m_bytes.size()) {
            m_problems.append(QStringLiteral("%1 at %2 points outside the file").arg(what, hex(address)));
            return -1;
        }
        return offset;
    }

    // A UTF-8 text of known byte length.
    Entry sized(const QString &name, quint32 address, quint32 length)
    {
        // Room is checked for one byte more than the text, the zero byte after it, but only length
        // bytes are decoded.
        const qint64 offset = offsetOf(name, address, qint64(length) + 1);
        if (offset < 0)
            return none(name, -1, QStringLiteral("(outside the file)"));
        return text(name, offset, QString::fromUtf8(m_bytes.mid(offset, length)));
    }

    // A text ending at its zero byte; utf8 tells the key password from the one-byte texts.
    Entry terminated(const QString &name, quint32 address, bool utf8)
    {
        const qint64 offset = offsetOf(name, address);
        if (offset < 0)
            return none(name, -1, QStringLiteral("(outside the file)"));
        // The search starts at the text itself; with no zero byte the problem is noted and the
        // text runs to the file's end.
        qsizetype end = m_bytes.indexOf('\0', offset);
        if (end < 0) {
            m_problems.append(QStringLiteral("%1 at %2 has no zero byte before the end of the file")
                                  .arg(name, hex(address)));
            end = m_bytes.size();
        }
        const QByteArray raw = m_bytes.mid(offset, end - offset);
        // Only the key password is UTF-8; the others were written one byte per character, which
        // Latin-1 maps back to the character of that code.
        return text(name, offset, utf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw));
    }

    // Address 0 stands for an empty text that takes no place.
    Entry optionalTerminated(const QString &name, quint32 address, bool utf8)
    {
        return address == 0 ? none(name, -1, QStringLiteral("none")) : terminated(name, address, utf8);
    }

    // Offset of a table of count entries, or -1 when it does not fit into the file.
    qint64 tableOffset(const QString &what, quint32 address, quint32 count, int entrySize)
    {
        // An empty table reads as absent without a problem, so its address goes unchecked; qint64
        // keeps a count near 2^32 times 32 from overflowing.
        if (count == 0)
            return -1;
        return offsetOf(what, address, qint64(count) * entrySize);
    }

private:
    const QByteArray &m_bytes;
    QStringList &m_problems;
};

// Called before any size check: a file shorter than 1024 bytes gives what it has, and with no zero
// byte the whole area is the name.
Entry ntpServer(const QByteArray &bytes)
{
    const QByteArray area = bytes.left(kNtpAreaSize);
    const qsizetype end = area.indexOf('\0');
    return text(QStringLiteral("ntp_server"), 0, QString::fromLatin1(end < 0 ? area : area.left(end)));
}

QList<Entry> headerOf(const QByteArray &b, Bank2Reader &reader)
{
    const auto at = [](int field) { return kBlockOffset + field; };
    // describeBank2 has already checked that all 54 header bytes fit, so these direct reads stay
    // in range; only the addresses they hold need the reader.
    const quint32 keyAddress = u32(b, at(kHeaderKeyAddress));
    const quint32 keyLength = u32(b, at(kHeaderKeyLength));
    const quint32 serverAddress = u32(b, at(kHeaderServerCertAddress));
    const quint32 serverLength = u32(b, at(kHeaderServerCertLength));
    const quint32 rootAddress = u32(b, at(kHeaderRootCertAddress));
    const quint32 rootLength = u32(b, at(kHeaderRootCertLength));
    const quint32 keyPasswordAddress = u32(b, at(kHeaderKeyPasswordAddress));
    const quint32 passwordAddress = u32(b, at(kHeaderPasswordAddress));
    // Entries follow the header's field order, each text listed right after the address and length
    // that locate it.
    return {
        number(QStringLiteral("port"), at(kHeaderPort), u16(b, at(kHeaderPort))),
        number(QStringLiteral("tls_enable"), at(kHeaderTlsEnable), u32(b, at(kHeaderTlsEnable))),
        address(QStringLiteral("key_address"), at(kHeaderKeyAddress), keyAddress),
        number(QStringLiteral("key_length"), at(kHeaderKeyLength), keyLength),
        reader.sized(QStringLiteral("key"), keyAddress, keyLength),
        address(QStringLiteral("key_password_address"), at(kHeaderKeyPasswordAddress), keyPasswordAddress),
        reader.optionalTerminated(QStringLiteral("key_password"), keyPasswordAddress, true),
        address(QStringLiteral("server_certificate_address"), at(kHeaderServerCertAddress), serverAddress),
        number(QStringLiteral("server_certificate_length"), at(kHeaderServerCertLength), serverLength),
        reader.sized(QStringLiteral("server_certificate"), serverAddress, serverLength),
        address(QStringLiteral("root_certificate_address"), at(kHeaderRootCertAddress), rootAddress),
        number(QStringLiteral("root_certificate_length"), at(kHeaderRootCertLength), rootLength),
        reader.sized(QStringLiteral("root_certificate"), rootAddress, rootLength),
        number(QStringLiteral("known_certificate_count"), at(kHeaderKnownCertCount),
               u32(b, at(kHeaderKnownCertCount))),
        address(QStringLiteral("known_certificate_table_address"), at(kHeaderKnownCertAddress),
                u32(b, at(kHeaderKnownCertAddress))),
        address(QStringLiteral("password_address"), at(kHeaderPasswordAddress), passwordAddress),
        reader.optionalTerminated(QStringLiteral("password"), passwordAddress, false),
        number(QStringLiteral("variable_count"), at(kHeaderVariableCount), u32(b, at(kHeaderVariableCount))),
        address(QStringLiteral("variable_table_address"), at(kHeaderVariableAddress),
                u32(b, at(kHeaderVariableAddress))),
    };
}

QList<Section> knownCertificatesOf(const QByteArray &b, Bank2Reader &reader)
{
    // A zero count, or a table that runs out of the file (reported once by tableOffset), gives no
    // sections.
    const quint32 count = u32(b, kBlockOffset + kHeaderKnownCertCount);
    const qint64 table =
        reader.tableOffset(QStringLiteral("known certificate table"),
                           u32(b, kBlockOffset + kHeaderKnownCertAddress), count, kKnownCertEntrySize);
    QList<Section> sections;
    for (quint32 i = 0; table >= 0 && i < count; ++i) {
        // Entry i starts i × 8 bytes into the table, with the address at +0 and the length at +4,
        // all inside the checked range.
        const qint64 entry = table + qint64(i) * kKnownCertEntrySize;
        const quint32 certificateAddress = u32(b, entry);
        const quint32 length = u32(b, entry + 4);
        sections.append({QStringLiteral("known_certificate %1").arg(i + 1),
                         {address(QStringLiteral("certificate_address"), entry, certificateAddress),
                          number(QStringLiteral("certificate_length"), entry + 4, length),
                          reader.sized(QStringLiteral("certificate"), certificateAddress, length)}});
    }
    return sections;
}

QString dataTypeName(quint32 type)
{
    // A value matching no constant shows as unknown instead of failing.
    switch (type) {
    case kDataTypeFloat:
        return QStringLiteral("float");
    case kDataTypeDigital:
        return QStringLiteral("digital");
    case kDataTypeInteger:
        return QStringLiteral("integer");
    }
    return QStringLiteral("unknown");
}

QString operationName(quint16 operation)
{
    switch (operation) {
    case kOperationNone:
        return QStringLiteral("none");
    case kOperationIntToFloat:
        return QStringLiteral("int to float");
    case kOperationFloatToInt:
        return QStringLiteral("float to int");
    }
    return QStringLiteral("unknown");
}

Entry named(const QString &name, qint64 offset, quint32 value, const QString &meaning)
{
    // Keeps the raw number as value and adds the meaning for display: 7 with meaning unknown shows
    // as "7 (unknown)".
    return {name, offset, double(value), QStringLiteral("%1 (%2)").arg(value).arg(meaning)};
}

Section variableAt(const QByteArray &b, qint64 entry, quint32 index, Bank2Reader &reader)
{
    const quint32 nameAddress = u32(b, entry + kVarNameAddress);
    // bit_cast reinterprets the stored bits as a float, the inverse of writeVariable, rather than
    // converting the integer's value.
    const auto factor = std::bit_cast<float>(u32(b, entry + kVarFactor));
    const quint16 operation = u16(b, entry + kVarOperation);
    return {
        QStringLiteral("variable %1").arg(index + 1),
        {
            address(QStringLiteral("name_address"), entry + kVarNameAddress, nameAddress),
            reader.terminated(QStringLiteral("name"), nameAddress, false),
            named(QStringLiteral("data_type"), entry + kVarDataType, u32(b, entry + kVarDataType),
                  dataTypeName(u32(b, entry + kVarDataType))),
            number(QStringLiteral("position"), entry + kVarPosition, u32(b, entry + kVarPosition)),
            number(QStringLiteral("start_bit"), entry + kVarStartBit, u32(b, entry + kVarStartBit)),
            number(QStringLiteral("length"), entry + kVarLength, u32(b, entry + kVarLength)),
            number(QStringLiteral("read_only"), entry + kVarReadOnly, u32(b, entry + kVarReadOnly)),
            {QStringLiteral("multiplication_factor"), entry + kVarFactor, double(factor),
             QString::number(factor)},
            named(QStringLiteral("operation"), entry + kVarOperation, operation, operationName(operation)),
            flags(QStringLiteral("options"), entry + kVarOptions, u16(b, entry + kVarOptions),
                  {{kOptionSwap, "swap"}, {kOptionSwapWord, "swap_word"}}),
        }};
}

QList<Section> variablesOf(const QByteArray &b, Bank2Reader &reader)
{
    const quint32 count = u32(b, kBlockOffset + kHeaderVariableCount);
    const qint64 table =
        reader.tableOffset(QStringLiteral("variable table"), u32(b, kBlockOffset + kHeaderVariableAddress),
                           count, kVariableEntrySize);
    QList<Section> sections;
    // Each entry at table + i × 32 lies inside the checked table; only its name address needs a
    // check of its own.
    for (quint32 i = 0; table >= 0 && i < count; ++i)
        sections.append(variableAt(b, table + qint64(i) * kVariableEntrySize, i, reader));
    return sections;
}

} // namespace

Listing describeBank2(const QByteArray &bytes)
{
    Listing listing;
    listing.kind = QStringLiteral("bank2");
    listing.size = bytes.size();
    listing.sections.append({QStringLiteral("ntp_server_area"), {ntpServer(bytes)}});
    // Without 1078 bytes (NTP area plus header) nothing more can be read, so the listing stops
    // after the NTP section.
    if (bytes.size() < kBlockOffset + kHeaderSize) {
        listing.problems.append(
            QStringLiteral("bank 2 is %1 bytes long, too short for the IEC 61850 header").arg(bytes.size()));
        return listing;
    }
    // Problems from every section go straight into this listing.
    Bank2Reader reader(bytes, listing.problems);
    listing.sections.append({QStringLiteral("iec61850_header"), headerOf(bytes, reader)});
    listing.sections += knownCertificatesOf(bytes, reader);
    listing.sections += variablesOf(bytes, reader);
    // An oversize file is still listed in full; only a problem is added.
    if (bytes.size() > bank2::kCapacity)
        listing.problems.append(
            QStringLiteral("bank 2 is larger than the %1 bytes the device holds").arg(kCapacity));
    return listing;
}

} // namespace compiler::dump
