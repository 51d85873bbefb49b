/*
 * Checks the parameters where what the device receives differs from what the settings window
 * shows. deviceTextFields lists the four texts the device stores one byte per character, each with
 * its field limit. deviceTextFailure tests one value with common::oneByteTextProblem, and
 * firstDeviceTextFailure walks the list in order over a whole set. The failures become messages
 * through the text table. switchDisagreements reads the integer-flag switches straight from a
 * parsed ParGen.xml and reports every one whose number is neither 0 nor 1.
 */
#include "settings/device_reading.h"

#include "common/integer_text.h"
#include "common/xml_file.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

namespace settings {

namespace {

// The bank fields are 32 bytes for the device name, 16 for the server name and 1024 for the NTP server,
// each ending with a zero byte; the password lies in the string area, which has no fixed field.
constexpr int kDeviceNameLimit = 31;
// Each limit is the field size minus its terminating zero byte: 16 − 1 = 15 and 1024 − 1 = 1023.
constexpr int kServerNameLimit = 15;
constexpr int kNtpServerLimit = 1023;

// Combines the translated label with the ParGen key, as in "Name of Server
// (IEC61850_Server_Name_Of_Server)", so a message points both to the window row and to the file
// element.
QString fieldName(const DeviceTextField &field, const lang::TextTable &texts)
{
    return QStringLiteral("%1 (%2)").arg(texts[field.label], QLatin1String(parameterInfo(field.param).key));
}

} // namespace

const QList<DeviceTextField> &deviceTextFields()
{
    // Built once on first call. This order is the order firstDeviceTextFailure reports in, so the
    // password is checked first. The password's limit of 0 is the no-fixed-field mark, and it is
    // the only secret entry.
    static const QList<DeviceTextField> fields{
        {IEC61850_Server_Password, 0, lang::TextId::IecServerPasswordLabel, true},
        {IEC61850_Server_Name_Of_Server, kServerNameLimit, lang::TextId::ServerNameLabel, false},
        {Eth_Conn_Device_Name, kDeviceNameLimit, lang::TextId::DeviceNameLabel, false},
        {NTP_Server_URL, kNtpServerLimit, lang::TextId::NtpServerLabel, false},
    };
    return fields;
}

QString DeviceTextFailure::message(const lang::TextTable &texts) const
{
    using lang::TextId;
    const QString name = fieldName(field, texts);
    // A text over its limit gets the length message with the actual length and the limit. Any
    // other problem is a character the device cannot keep in one byte.
    if (problem.kind == common::OneByteTextProblem::Kind::TooLong)
        return texts[TextId::DeviceTextTooLong].arg(name).arg(problem.length).arg(problem.limit);
    // A password's characters are not shown, not even the one in question.
    const QString character =
        field.secret
            ? texts[TextId::ReportNotShown]
            : QStringLiteral("\"%1\" (%2)").arg(problem.character, common::characterCode(problem.character));
    return texts[TextId::DeviceTextNotOneByte].arg(name, character);
}

std::optional<DeviceTextFailure> deviceTextFailure(Param param, const QString &text)
{
    // Each Param appears at most once in the list, so at most one entry matches. A param with no
    // entry, or a text without a problem, falls through to nothing.
    for (const DeviceTextField &field : deviceTextFields()) {
        if (field.param != param)
            continue;
        if (const auto problem = common::oneByteTextProblem(text, field.limit))
            return DeviceTextFailure{field, *problem};
    }
    return std::nullopt;
}

std::optional<DeviceTextFailure> firstDeviceTextFailure(const ParameterValues &values)
{
    for (const DeviceTextField &field : deviceTextFields()) {
        // Hands field.param back to deviceTextFailure, which finds the same entry again. The first
        // failing field ends the walk, so later failures are not reported.
        if (auto failure = deviceTextFailure(field.param, values[field.param]))
            return failure;
    }
    return std::nullopt;
}

QString SwitchDisagreement::message(const lang::TextTable &texts) const
{
    return texts[lang::TextId::SwitchDisagrees].arg(QLatin1String(parameterInfo(param).key), text,
                                                    QString::number(deviceValue));
}

QList<SwitchDisagreement> switchDisagreements(const pugi::xml_document &doc)
{
    const pugi::xml_node root = common::documentRoot(doc);
    QList<SwitchDisagreement> found;
    for (int i = 0; i < kParameterCount; ++i) {
        const ParameterInfo &info = parameterInfo(Param(i));
        // Only the integer-flag rows are examined: TLS_Server_Enable and
        // TLS_Server_Enable_Known_Cert. Neither has an older key, so reading the current key alone
        // is enough.
        if (info.kind != ParamKind::IntegerFlag)
            continue;
        const std::optional<QString> text = common::childElementText(root, info.key);
        // An absent element counts as 0 and is never reported, so *text below is dereferenced only
        // when the element exists. Example: "2" is recorded with deviceValue 2, while "0" and "1"
        // pass.
        const qint32 number = text ? common::readIntegerText(*text, 0) : 0;
        if (number != 0 && number != 1)
            found.append({Param(i), *text, number});
    }
    return found;
}

} // namespace settings
