#pragma once

#include "common/one_byte_text.h"
#include "lang/text_id_fwd.h"
#include "settings/communication_parameters.h"

#include <QList>
#include <optional>
#include <pugixml.hpp>

namespace lang {
class TextTable;
}

// What the device gets from ParGen.xml where the settings window alone would not tell: the texts it
// stores one byte per character in fields of fixed size, and the switches it takes as numbers.
namespace settings {

// A text the device stores one byte per character; limit is the characters its field holds before the
// terminating zero (0: no fixed field).
struct DeviceTextField
{
    Param param;
    int limit;
    lang::TextId label; // the field's label in the settings window
    bool secret;
};

const QList<DeviceTextField> &deviceTextFields();

struct DeviceTextFailure
{
    DeviceTextField field;
    common::OneByteTextProblem problem;

    // "Name of Server (IEC61850_Server_Name_Of_Server): 25 characters, but the device keeps at most 15."
    QString message(const lang::TextTable &texts) const;
};

// Why the text of param cannot reach the device as it is; nothing when it can or param is no such text.
std::optional<DeviceTextFailure> deviceTextFailure(Param param, const QString &text);

// The first text of values, in the order of deviceTextFields(), that the device cannot store as it is.
std::optional<DeviceTextFailure> firstDeviceTextFailure(const ParameterValues &values);

// A switch the window shows ticked only for the number 1, which the device takes as the number itself:
// any other number reaches the device although the window shows the box unticked.
struct SwitchDisagreement
{
    Param param;
    QString text;       // as the file holds it
    qint32 deviceValue; // what the device gets

    QString message(const lang::TextTable &texts) const;
    friend bool operator==(const SwitchDisagreement &, const SwitchDisagreement &) = default;
};

QList<SwitchDisagreement> switchDisagreements(const pugi::xml_document &doc);

} // namespace settings
