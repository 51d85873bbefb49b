#include "tables/variables_table.h"

#include "tables/device_limits.h"

namespace tables::variables {

namespace {

TableLayout makeLayout()
{
    using K = ColumnKind;
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    const QStringList bits{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("6"), QStringLiteral("7")};
    TableLayout layout;
    layout.rowCount = kDeviceVariables + 1;
    layout.rootName = "IEC61850_Variables";
    layout.keyColumn = kName;
    // kind, header, hint, width, colour, centred, attribute, value of a missing attribute, items
    layout.columns = {
        {K::Number, 914, 0, 40, 0xFFFFFF, true, nullptr, {}, {}},
        {K::TextCheckBox, 915, 922, 50, 0xFFD8B0, true, "Enable", yes, {}},
        {K::Text, 916, 923, 250, 0xE0FAFE, false, "Name", {}, {}, false, true},
        {K::DropDownList,
         917,
         924,
         80,
         0xA8FFA8,
         false,
         "Type",
         {},
         {QStringLiteral("Int"), QStringLiteral("Float"), kDigitalBit}},
        {K::Text, 918, 925, 65, 0xA8FFA8, false, "Length", {}, {}},
        {K::TextCheckBox, 919, 926, 65, 0xFFFFA8, true, "ReadOnly", no, {}},
        {K::Text, 920, 927, 80, 0xFCD6F4, false, "Position", {}, {}},
        {K::DropDownList, 932, 935, 60, 0xFCD6F4, false, "StartBit", {}, bits},
        {K::DropDownList,
         933,
         936,
         75,
         0xD5D5FF,
         false,
         "Conversion",
         {},
         {QStringLiteral("None"), QStringLiteral("Int to Float"), QStringLiteral("Float to Int")}},
        {K::EditableDropDown,
         934,
         937,
         75,
         0xD5D5FF,
         false,
         "MultiplicationFactor",
         {},
         {QStringLiteral("None")}},
        {K::TextCheckBox, 942, 944, 45, 0xD5D5FF, true, "Swap", no, {}},
        {K::TextCheckBox, 943, 945, 80, 0xD5D5FF, true, "SwapWord", no, {}},
        {K::Text, 921, 928, 128, 0xFFFFFF, false, "Mnemonic", {}, {}},
    };
    return layout;
}

} // namespace

const TableLayout &layout()
{
    static const TableLayout instance = makeLayout();
    return instance;
}

} // namespace tables::variables
