/*
 * Resolves each settings::Param of ParGen.xml through kReadings, a table indexed by the parameter
 * that gives its field kind, its number or text fallback and an older key. text() looks up the
 * child element by the current key and then by the older key. textOr, number, flag and octets are
 * built on text(), and deviceText adds the check that records the first text the device cannot
 * store. meaning() turns any parameter into a comparable text according to its field kind.
 */
#include "compiler/par_gen_reading.h"

#include "common/integer_text.h"
#include "common/xml_file.h"

namespace compiler {

namespace {

using enum ParGenField;

// fallback is used by Octet and number rows and textFallback by Text rows. A null olderKey means
// only the current key is looked up.
struct FieldReading
{
    ParGenField field;
    qint32 fallback;              // for a number or an octet
    const char16_t *textFallback; // for a text
    const char *olderKey;         // read when the key itself is absent
};

// In the order of settings::Param. The Wi-Fi DHCP flag never reaches the device; it is read as the
// window reads it, so that a comparison still sees it.
constexpr FieldReading kReadings[settings::kParameterCount] = {
    {Octet, 192, nullptr, "Ethernet_IP1"},
    {Octet, 168, nullptr, "Ethernet_IP2"},
    {Octet, 0, nullptr, "Ethernet_IP3"},
    {Octet, 10, nullptr, "Ethernet_IP4"},
    {Octet, 255, nullptr, "Ethernet_SM1"},
    {Octet, 255, nullptr, "Ethernet_SM2"},
    {Octet, 255, nullptr, "Ethernet_SM3"},
    {Octet, 0, nullptr, "Ethernet_SM4"},
    {Octet, 192, nullptr, "Ethernet_GAT1"},
    {Octet, 168, nullptr, "Ethernet_GAT2"},
    {Octet, 0, nullptr, "Ethernet_GAT3"},
    {Octet, 1, nullptr, "Ethernet_GAT4"},
    {Flag, 0, nullptr, "Ethernet_EN_GAT"},
    {Number16, 102, nullptr, nullptr},
    {Text, 0, u"", nullptr},
    {Text, 0, u"Gateway", nullptr},
    {Text, 0, u"", nullptr},
    {Flag, 0, nullptr, nullptr},
    {Flag, 0, nullptr, nullptr},
    {Flag, 0, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 8, nullptr, nullptr},
    {Octet, 4, nullptr, nullptr},
    {Octet, 4, nullptr, nullptr},
    {Number32, 0, nullptr, nullptr},
    {Text, 0, u"", nullptr},
    {Text, 0, u"", nullptr},
    {Text, 0, u"", nullptr},
    {Text, 0, u"", nullptr},
    {Number32, 0, nullptr, nullptr},
    {Octet, 192, nullptr, nullptr},
    {Octet, 168, nullptr, nullptr},
    {Octet, 0, nullptr, nullptr},
    {Octet, 5, nullptr, nullptr},
    {Octet, 255, nullptr, nullptr},
    {Octet, 255, nullptr, nullptr},
    {Octet, 255, nullptr, nullptr},
    {Octet, 0, nullptr, nullptr},
    {Octet, 192, nullptr, nullptr},
    {Octet, 168, nullptr, nullptr},
    {Octet, 0, nullptr, nullptr},
    {Octet, 1, nullptr, nullptr},
    {Flag, 0, nullptr, nullptr},
    {Number16, 502, nullptr, nullptr},
    {Flag, 0, nullptr, nullptr},
    {Text, 0, u"", nullptr},
    {Number32, 1000, nullptr, nullptr},
};

const FieldReading &readingOf(settings::Param param)
{
    // param must be below settings::kParameterCount, since it indexes the table directly.
    return kReadings[param];
}

} // namespace

ParGenField parGenField(settings::Param param)
{
    return readingOf(param).field;
}

std::optional<QString> ParGenReading::text(settings::Param param) const
{
    // The older key is tried only when the current key is absent, so a file holding both uses the
    // current one.
    if (auto value = common::childElementText(m_root, settings::parameterInfo(param).key))
        return value;
    if (const char *older = readingOf(param).olderKey)
        return common::childElementText(m_root, older);
    return std::nullopt;
}

QString ParGenReading::textOr(settings::Param param) const
{
    const char16_t *fallback = readingOf(param).textFallback;
    // A null textFallback, as in number and flag rows, yields an empty QString.
    return text(param).value_or(fallback ? QString::fromUtf16(fallback) : QString());
}

qint32 ParGenReading::number(settings::Param param) const
{
    const qint32 fallback = readingOf(param).fallback;
    const std::optional<QString> value = text(param);
    // A missing key and a text that is no number both give the row's fallback. For the row with
    // fallback 1000, either case reads as 1000.
    return value ? common::readIntegerText(*value, fallback) : fallback;
}

bool ParGenReading::flag(settings::Param param) const
{
    // Only the exact text "1" is on, so "true", " 1", "2" and a missing key all read as off.
    return text(param) == QLatin1String("1");
}

Octets ParGenReading::octets(settings::Param first) const
{
    // Each octet keeps the low 8 bits of its number.
    Octets result{};
    // first must be the first of four consecutive octet parameters. A value of 300 keeps its low 8
    // bits and becomes 44.
    for (int i = 0; i < 4; ++i)
        result[i] = quint8(number(settings::Param(first + i)));
    return result;
}

QString ParGenReading::deviceText(settings::Param param) const
{
    QString value = textOr(param);
    // Only the first failure is kept. Later failing texts are still returned but are not recorded,
    // and the member is mutable so that const reads can record it.
    if (!m_textFailure)
        m_textFailure = settings::deviceTextFailure(param, value);
    return value;
}

QString ParGenReading::meaning(settings::Param param) const
{
    // Numbers are cut to their field width before printing, so for an Octet "256" and "0" both
    // mean "0", and for a Number16 "-1" means "65535".
    switch (parGenField(param)) {
    case Octet:
        return QString::number(quint8(number(param)));
    case Number16:
        return QString::number(quint16(number(param)));
    case Number32:
        return QString::number(quint32(number(param)));
    case Flag:
        return settings::flagText(flag(param));
    case Text:
        break;
    }
    // A missing Text key means its fallback text, so it compares equal to a file that holds that
    // text.
    return textOr(param);
}

} // namespace compiler
