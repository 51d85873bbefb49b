#pragma once

#include "common/expected.h"

#include "compiler/bank1_layout.h"
#include "compiler/compiler_records.h"
#include "settings/device_reading.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace compiler {

// The 2048-byte parameter bank of one compile: reset to its fixed values, loaded from ParGen.xml and
// sealed with its checksum into bank1.bin.
class ParameterBank
{
public:
    using Image = std::array<quint8, bank1::kSize>;

    // Writes the reset value of every field; every other byte becomes zero.
    void Reset();

    // Fills the image from ParGen.xml, and the IEC 61850 server values that bank 2 carries into
    // settings and ntpServer. A missing file is no error and leaves everything as it is. Returns false
    // with the reason when the file exists but cannot be read or is not well-formed XML.
    common::Expected<void> Load(const QString &path, TIEC61850 &settings, QString &ntpServer);

    // The first text Load met that the device cannot store as it is (too long for its field, or a
    // character above U+00FF); the compile refuses it rather than cut or change it.
    const std::optional<settings::DeviceTextFailure> &textFailure() const { return m_textFailure; }

    // Stores the checksum and copies the whole image into output at position, growing output when
    // needed. Returns the position after the image.
    int Seal(QByteArray &output, int position);

    void writeU8(int offset, quint8 value) { m_image[offset] = value; }
    void writeU16(int offset, quint16 value);
    void writeU32(int offset, quint32 value);
    void writeOctets(int offset, const std::array<quint8, 4> &octets);
    // The low 8 bits of each UTF-16 code unit, at most size - 1 of them, then zero bytes to the end of
    // the field.
    void writeText(int offset, int size, const QString &text);

    const Image &image() const { return m_image; }

    // Sum of the bytes before the checksum field.
    static quint32 checksumOf(const quint8 *image);

private:
    Image m_image{};
    std::optional<settings::DeviceTextFailure> m_textFailure;
};

} // namespace compiler
