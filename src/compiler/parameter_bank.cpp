/*
 * Holds the bank 1 image as a fixed byte array and writes little-endian values into it at given
 * offsets. Reset zeroes the image, clears the text failure and writes the fixed and reset fields;
 * Load then fills it. Seal stores the checksum of the bytes before the checksum field and copies
 * the image out. Seal has to follow the last write, since the stored checksum does not cover later
 * writes.
 */
#include "compiler/parameter_bank.h"

#include <algorithm>
#include <cstring>

namespace compiler {

namespace {

// Fixed values the firmware expects in fields the Configurator never changes.
constexpr quint32 kReservedRate = 250000;
constexpr quint32 kReservedBaud = 9600;
constexpr quint16 kReservedPort = 10000;
constexpr int kReservedEightsOffset = 0x1B4;
constexpr int kReservedEightsCount = 8;

// What the bank holds when ParGen.xml is missing.
constexpr std::array<quint8, 4> kResetModbusIp{192, 168, 2, 205};
constexpr std::array<quint8, 4> kResetModbusSubnetMask{255, 255, 255, 0};
constexpr std::array<quint8, 4> kResetModbusGateway{255, 255, 255, 255};
constexpr quint16 kResetModbusPort = 10001;

} // namespace

void ParameterBank::Reset()
{
    m_image.fill(0);
    m_textFailure.reset();
    writeU32(0x000, kReservedRate);
    writeU32(0x004, kReservedRate);
    writeU32(0x00C, kReservedBaud);
    writeOctets(bank1::kModbusIp, kResetModbusIp);
    writeOctets(bank1::kModbusSubnetMask, kResetModbusSubnetMask);
    writeOctets(bank1::kModbusGateway, kResetModbusGateway);
    writeU16(0x034, kReservedPort);
    writeU16(bank1::kModbusPort, kResetModbusPort);
    writeU16(bank1::kModbusPortCopy, kResetModbusPort);
    // Eight bytes, each holding the value 8, starting at offset 0x1B4.
    std::fill_n(m_image.begin() + kReservedEightsOffset, kReservedEightsCount, quint8(8));
}

quint32 ParameterBank::checksumOf(const quint8 *image)
{
    quint32 sum = 0;
    // The sum wraps modulo 2^32. The checksum field and every byte after it are left out, so an
    // earlier checksum never feeds into the new one.
    for (int offset = 0; offset < bank1::kChecksum; ++offset)
        sum += image[offset];
    return sum;
}

int ParameterBank::Seal(QByteArray &output, int position)
{
    writeU32(bank1::kChecksum, checksumOf(m_image.data()));
    // output only grows, and its bytes outside the copied range keep their values.
    if (output.size() < position + bank1::kSize)
        output.resize(position + bank1::kSize);
    std::memcpy(output.data() + position, m_image.data(), m_image.size());
    return position + bank1::kSize;
}

void ParameterBank::writeU16(int offset, quint16 value)
{
    // The low byte comes first, so 10001 (0x2711) is written as 0x11 then 0x27.
    m_image[offset] = quint8(value);
    m_image[offset + 1] = quint8(value >> 8);
}

void ParameterBank::writeU32(int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        m_image[offset + i] = quint8(value >> (8 * i));
}

void ParameterBank::writeOctets(int offset, const std::array<quint8, 4> &octets)
{
    std::copy(octets.begin(), octets.end(), m_image.begin() + offset);
}

void ParameterBank::writeText(int offset, int size, const QString &text)
{
    std::fill_n(m_image.begin() + offset, size, quint8(0));
    // Keeping one byte back leaves at least one zero at the end. With size 8, "ABCDEFGHIJ" stores
    // "ABCDEFG" and then a zero.
    const int count = std::min(int(text.size()), size - 1);
    for (int i = 0; i < count; ++i)
        m_image[offset + i] = quint8(text.at(i).unicode());
}

} // namespace compiler
