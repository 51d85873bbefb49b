#pragma once

#include <QString>

namespace update {

// What the device update dialog remembers between showings and the program keeps in Morvex.xml.
struct DeviceUpdateValues
{
    QString Last_IP_Address;
    int Update_Option = 0;
    bool Read_Back = true;
};

} // namespace update
