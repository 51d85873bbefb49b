#pragma once

#include "settings/communication_parameters.h"
#include "settings/device_reading.h"

#include <QString>
#include <array>
#include <optional>
#include <pugixml.hpp>

// ParGen.xml as the compile reads it into the banks. Its keys, older names and fallbacks differ in
// places from the settings window's (no Wi-Fi DHCP, no older DNS keys, a poll time of 1000): this is
// what reaches the device, and the comparison of two configurations asks it what a value means.
namespace compiler {

using Octets = std::array<quint8, 4>;

// How the compile reads one parameter.
enum class ParGenField {
    Octet,    // one octet of an address: the low 8 bits of a whole number
    Number16, // a whole number kept in 16 bits
    Number32, // a whole number kept in 32 bits
    Flag,     // set exactly when the text is "1"
    Text,     // the text as it stands
};

ParGenField parGenField(settings::Param param);

class ParGenReading
{
public:
    // root is the document's first node; an empty node reads every parameter at its fallback.
    explicit ParGenReading(pugi::xml_node root) : m_root(root) {}

    // The key, else the name earlier versions wrote; nothing when neither is there.
    std::optional<QString> text(settings::Param param) const;
    // The text, or the compile's fallback when the key is missing.
    QString textOr(settings::Param param) const;
    // A text that is no whole number counts as missing.
    qint32 number(settings::Param param) const;
    bool flag(settings::Param param) const;
    // The four octets from first on.
    Octets octets(settings::Param first) const;

    // A text the device stores one byte per character; the first one it cannot store as it is, is
    // remembered.
    QString deviceText(settings::Param param) const;
    const std::optional<settings::DeviceTextFailure> &textFailure() const { return m_textFailure; }

    // What param means to the device, as a text that two readings can be compared by: "1" or "0" for a
    // flag, a number as its field keeps it, a text as it stands. Two texts that the compile turns into
    // the same value mean the same.
    QString meaning(settings::Param param) const;

private:
    pugi::xml_node m_root;
    mutable std::optional<settings::DeviceTextFailure> m_textFailure;
};

} // namespace compiler
