/*
 * Defines the fixed layout of the known-certificates grid: a number column, an Enable state check
 * box, a multi-line Certificate text and a Mnemonic, under the TLS_Server_Known_Cert root element,
 * with the Certificate column as key. An Enable attribute missing from a file reads as "Y".
 */
#include "tables/certificates_table.h"

#include "lang/text_ids.h"
#include "tables/device_limits.h"

namespace tables::certificates {

namespace {

TableLayout makeLayout()
{
    using K = ColumnKind;
    using T = lang::TextId;
    TableLayout layout;
    // One extra row for the header, so data rows 1 to kDeviceKnownCertificates match what the
    // device takes.
    layout.rowCount = kDeviceKnownCertificates + 1;
    layout.rootName = "TLS_Server_Known_Cert";
    layout.keyColumn = kCertificate;
    // kind, header, hint, width, colour, centred, attribute, value of a missing attribute, items, multi-line
    layout.columns = {
        {K::Number, T::CertificatesNumberHeader, std::nullopt, 40, 0xFFFFFF, true, nullptr, {}, {}},
        {K::StateCheckBox,
         T::CertificatesEnableHeader,
         T::CertificatesEnableHint,
         50,
         0xFFD8B0,
         true,
         "Enable",
         QStringLiteral("Y"),
         {}},
        {K::Text,
         T::CertificatesCertificateHeader,
         T::CertificatesCertificateHint,
         500,
         0xE0FAFE,
         false,
         "Certificate",
         {},
         {},
         true},
        {K::Text,
         T::CertificatesMnemonicHeader,
         T::CertificatesMnemonicHint,
         160,
         0xFFFFFF,
         false,
         "Mnemonic",
         {},
         {}},
    };
    return layout;
}

} // namespace

const TableLayout &layout()
{
    // Built once on first use and then shared; the returned reference stays valid for the rest of
    // the program.
    static const TableLayout instance = makeLayout();
    return instance;
}

} // namespace tables::certificates
