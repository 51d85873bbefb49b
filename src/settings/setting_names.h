#pragma once

#include "lang/text_id_fwd.h"
#include "settings/communication_parameters.h"

#include <QList>
#include <QString>

namespace lang {
class TextTable;
}

// Where the settings window shows each parameter: its panel and the label or check box of its row. The
// window takes its captions from here, and every tool that names a parameter to the user says it in
// the same words.
namespace settings {

// How the window shows a value: a field, a check box, or four octet fields of one address.
enum class SettingShape { Text, Flag, Address };

struct SettingPlace
{
    lang::TextId panel;
    lang::TextId label; // the row's label, or the check box's caption
    Param first;        // the parameter, or the first octet of an address
    SettingShape shape;

    int count() const { return shape == SettingShape::Address ? 4 : 1; }
    bool holds(Param param) const { return param >= first && param < first + count(); }
};

// The panels' captions, top to bottom.
const QList<lang::TextId> &settingPanels();

// Every value the window shows, panel by panel and row by row; a gateway row holds two, its check box
// and its address.
const QList<SettingPlace> &settingPlaces();

// The place that shows param.
const SettingPlace &settingPlaceOf(Param param);

// The text the window labels param with.
inline lang::TextId settingLabel(Param param)
{
    return settingPlaceOf(param).label;
}

// "Modbus TCP Slave › IP Address", in the table's language.
QString settingName(lang::TextId panel, lang::TextId label, const lang::TextTable &texts);

} // namespace settings
