#pragma once

#include "tables/table_layout.h"

// The TLS known certificates list: its grid of 10 certificate slots and its file TLS_Known_Cert.xml.
namespace tables::certificates {

enum Column {
    kEnable = 1,
    kCertificate,
    kMnemonic,
};

inline const QString kFileName = QStringLiteral("TLS_Known_Cert.xml");

const TableLayout &layout();

} // namespace tables::certificates
