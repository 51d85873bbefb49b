/*
 * Lays out the IEC 61850 block of bank 2 in two passes that must see the same settings.
 * Assign_Addresses moves a running offset d from the end of the header and stores in settings the
 * device address of each table and non-empty string. It returns the block size, and Iec61850_Block
 * then fills a zero-filled buffer of that size through BlockWriter at those addresses. Ntp_Area
 * builds the separate NTP area.
 */
#include "compiler/bank2_layout.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace compiler::bank2 {

namespace {

quint32 addressAt(qint64 offset)
{
    // Offsets count from the block start 0x80400, so offset 54, just past the header, is 0x80436.
    return quint32(kBlockAddress + offset);
}

qint64 offsetOf(quint32 address)
{
    return qint64(address) - kBlockAddress;
}

// A non-empty text takes the next free place; an empty one points at fallback and takes nothing.
quint32 place(bool empty, qint64 &d, qint64 size, quint32 fallback)
{
    // An empty text leaves d unchanged, so the next text starts at the same place.
    if (empty)
        return fallback;
    const quint32 address = addressAt(d);
    d += size;
    return address;
}

void placeCertificate(TTLS_Certificate &certificate, qint64 &d, quint32 fallback)
{
    certificate.Certificate_Add =
        place(certificate.Certificate.isEmpty(), d, certificate.Certificate_Length, fallback);
}

class BlockWriter
{
public:
    // Starting from zero bytes gives each string its terminating zero and each unset field the
    // value 0.
    explicit BlockWriter(qint64 size) : m_block(size, '\0') {}

    void u16(qint64 offset, quint16 value) { qToLittleEndian(value, m_block.data() + offset); }
    void u32(qint64 offset, quint32 value) { qToLittleEndian(value, m_block.data() + offset); }

    // Writes the bytes and their zero byte at the text's device address; an empty text writes nothing.
    void string(quint32 address, const QByteArray &bytes)
    {
        // Skipping matters: an empty text's address may be 0, whose block offset would be
        // negative.
        if (!bytes.isEmpty())
            std::memcpy(m_block.data() + offsetOf(address), bytes.constData(), size_t(bytes.size()));
    }

    // Moves the buffer out; call it last.
    QByteArray take() { return std::move(m_block); }

private:
    QByteArray m_block;
};

// The server password and the variable names keep the low 8 bits of each UTF-16 code unit.
QByteArray lowBytes(const QString &text)
{
    // 'é' (U+00E9) stays 0xE9 but '€' (U+20AC) becomes 0xAC; one byte per unit is why these texts
    // are placed with size() + 1 bytes.
    QByteArray bytes(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text.at(i).unicode() & 0xFF);
    return bytes;
}

void writeHeader(BlockWriter &block, const TIEC61850 &settings)
{
    const TTLS_Bank &tls = settings.TLS_Data;
    block.u16(kHeaderPort, settings.port);
    block.u32(kHeaderTlsEnable, settings.TLS_Enable);
    block.u32(kHeaderKeyAddress, tls.key_add);
    // Each length field holds one less than the length the text was placed with; the dump reads
    // that many bytes and checks room for one more.
    block.u32(kHeaderKeyLength, tls.Key_Length - 1);
    block.u32(kHeaderKeyPasswordAddress, tls.Key_Password_Add);
    block.u32(kHeaderServerCertAddress, tls.Server_Cert.Certificate_Add);
    block.u32(kHeaderServerCertLength, tls.Server_Cert.Certificate_Length - 1);
    block.u32(kHeaderRootCertAddress, tls.Root_Cert.Certificate_Add);
    block.u32(kHeaderRootCertLength, tls.Root_Cert.Certificate_Length - 1);
    // Out of force the count is 0 while the table address is still written, so no entries are
    // read.
    block.u32(kHeaderKnownCertCount, knownCertificatesInForce(settings) ? tls.Known_Cert_Num : 0);
    block.u32(kHeaderKnownCertAddress, tls.Known_Cert_Add);
    block.u32(kHeaderPasswordAddress, settings.Password_Add);
    block.u32(kHeaderVariableCount, settings.Var_Number);
    block.u32(kHeaderVariableAddress, settings.Var_Add);
}

void writeVariable(BlockWriter &block, qint64 entry, const TIEC61850_Var &variable)
{
    block.u32(entry + kVarNameAddress, variable.Name_Add);
    block.u32(entry + kVarDataType, variable.Data_Type);
    block.u32(entry + kVarPosition, variable.Position);
    block.u32(entry + kVarStartBit, variable.Start_Bit);
    block.u32(entry + kVarLength, variable.Length);
    block.u32(entry + kVarReadOnly, variable.Read_Only);
    block.u32(entry + kVarFactor, std::bit_cast<quint32>(variable.Multiplication_Factor));
    block.u16(entry + kVarOperation, variable.Operation);
    block.u16(entry + kVarOptions, variable.Options);
}

} // namespace

qint64 Assign_Addresses(TIEC61850 &settings)
{
    TTLS_Bank &tls = settings.TLS_Data;
    const bool inForce = knownCertificatesInForce(settings);
    // Example with known certificates out of force and two variables: both tables start at
    // 0x80436, d reaches 118, the zero byte is 0x80476 and strings start at 119.
    qint64 d = kHeaderSize;
    tls.Known_Cert_Add = addressAt(d);
    if (inForce)
        d += qint64(kKnownCertEntrySize) * tls.Known_Cert.size();
    settings.Var_Add = addressAt(d);
    d += qint64(kVariableEntrySize) * settings.Variables.size();
    // The zero byte after the tables doubles as the empty text of the key and the certificates.
    const quint32 zeroByte = addressAt(d);
    d += 1;

    tls.key_add = place(tls.key.isEmpty(), d, tls.Key_Length, zeroByte);
    // An empty key password or password gets address 0, shown as none by the dump; UTF-8 bytes
    // size the key password because it is written as UTF-8.
    tls.Key_Password_Add = place(tls.Key_Password.isEmpty(), d, utf8LengthWithZero(tls.Key_Password), 0);
    placeCertificate(tls.Server_Cert, d, zeroByte);
    placeCertificate(tls.Root_Cert, d, zeroByte);
    settings.Password_Add = place(settings.Password.isEmpty(), d, settings.Password.size() + 1, 0);
    if (inForce) {
        // An empty certificate shares its address with the next string.
        for (TTLS_Certificate &certificate : tls.Known_Cert)
            placeCertificate(certificate, d, addressAt(d));
    }
    // An empty name, like an empty known certificate, shares the address of whatever string is
    // placed next.
    for (TIEC61850_Var &variable : settings.Variables)
        variable.Name_Add = place(variable.Name.isEmpty(), d, variable.Name.size() + 1, addressAt(d));
    // This size must be passed unchanged to Iec61850_Block, whose buffer holds exactly the offsets
    // placed here.
    return d;
}

QByteArray Ntp_Area(const QString &ntpServer)
{
    // Longer texts are cut at 1024 units and a 1024-unit text has no zero byte; "pool" gives 4
    // bytes and 1020 zeros.
    QByteArray area = lowBytes(ntpServer.left(kNtpAreaSize));
    area.append(kNtpAreaSize - area.size(), '\0');
    return area;
}

QByteArray Iec61850_Block(const TIEC61850 &settings, qint64 blockSize)
{
    const TTLS_Bank &tls = settings.TLS_Data;
    const bool inForce = knownCertificatesInForce(settings);
    BlockWriter block(blockSize);
    writeHeader(block, settings);
    if (inForce) {
        // The tables go where Assign_Addresses put them, so settings must carry its results.
        qint64 entry = offsetOf(tls.Known_Cert_Add);
        for (const TTLS_Certificate &certificate : tls.Known_Cert) {
            block.u32(entry, certificate.Certificate_Add);
            block.u32(entry + 4, certificate.Certificate_Length - 1);
            entry += kKnownCertEntrySize;
        }
    }
    qint64 entry = offsetOf(settings.Var_Add);
    for (const TIEC61850_Var &variable : settings.Variables) {
        writeVariable(block, entry, variable);
        entry += kVariableEntrySize;
    }

    // The strings, each with its zero byte (already there), at the addresses they were given.
    block.string(tls.key_add, tls.key.toUtf8());
    block.string(tls.Key_Password_Add, tls.Key_Password.toUtf8());
    block.string(tls.Server_Cert.Certificate_Add, tls.Server_Cert.Certificate.toUtf8());
    block.string(tls.Root_Cert.Certificate_Add, tls.Root_Cert.Certificate.toUtf8());
    block.string(settings.Password_Add, lowBytes(settings.Password));
    if (inForce) {
        for (const TTLS_Certificate &certificate : tls.Known_Cert)
            block.string(certificate.Certificate_Add, certificate.Certificate.toUtf8());
    }
    for (const TIEC61850_Var &variable : settings.Variables)
        block.string(variable.Name_Add, lowBytes(variable.Name));
    return block.take();
}

} // namespace compiler::bank2
