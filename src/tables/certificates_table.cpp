#include "tables/certificates_table.h"

#include "tables/device_limits.h"

namespace tables::certificates {

namespace {

TableLayout makeLayout()
{
    using K = ColumnKind;
    TableLayout layout;
    layout.rowCount = kDeviceKnownCertificates + 1;
    layout.rootName = "TLS_Server_Known_Cert";
    layout.keyColumn = kCertificate;
    // kind, header, hint, width, colour, centred, attribute, value of a missing attribute, items, multi-line
    layout.columns = {
        {K::Number, 814, 0, 40, 0xFFFFFF, true, nullptr, {}, {}},
        {K::StateCheckBox, 815, 818, 50, 0xFFD8B0, true, "Enable", QStringLiteral("Y"), {}},
        {K::Text, 816, 819, 500, 0xE0FAFE, false, "Certificate", {}, {}, true},
        {K::Text, 817, 820, 160, 0xFFFFFF, false, "Mnemonic", {}, {}},
    };
    return layout;
}

} // namespace

const TableLayout &layout()
{
    static const TableLayout instance = makeLayout();
    return instance;
}

} // namespace tables::certificates
