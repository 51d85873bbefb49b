#pragma once

#include "settings/pargen_file.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"
#include "tls/tls_fixtures.h"

#include <QDir>
#include <QList>

// A project folder whose TLS material comes from the fixtures, written by the program's own writers.
namespace tls_project {

// The server set by fixture names (an empty name leaves the field empty).
struct ServerSet
{
    bool tlsOn = true;
    QString key = QStringLiteral("server.key");
    QString password = tls_fixtures::kPassword;
    QString server = QStringLiteral("server.pem");
    QString root = QStringLiteral("root.pem");
};

struct KnownRow
{
    bool enabled;
    QString file; // fixture name
    QString mnemonic;
};

inline settings::ParameterValues parameters(const ServerSet &set)
{
    using namespace settings;
    ParameterValues values = defaultParameters(DefaultsFor::MissingFile);
    values[NTP_Poll_Time] = QStringLiteral("60");
    values[TLS_Server_Enable] = flagText(set.tlsOn);
    values[TLS_Server_Key] = tls_fixtures::text(set.key);
    values[TLS_Server_Key_Password] = set.password;
    values[TLS_Server_Server_Certificate] = tls_fixtures::text(set.server);
    values[TLS_Server_Root_Certificate] = tls_fixtures::text(set.root);
    return values;
}

inline tables::GridModel knownGrid(const QList<KnownRow> &rows)
{
    using namespace tables::certificates;
    tables::GridModel grid = layout().freshGrid();
    for (int i = 0; i < rows.size(); ++i) {
        grid.setTicked(i + 1, kEnable, rows.at(i).enabled);
        grid.setText(i + 1, kCertificate, tls_fixtures::text(rows.at(i).file));
        grid.setText(i + 1, kMnemonic, rows.at(i).mnemonic);
    }
    return grid;
}

// Writes ParGen.xml and TLS_Known_Cert.xml into dir; false when a write failed.
inline bool write(const QString &dir, const ServerSet &set, const QList<KnownRow> &rows)
{
    const QDir project(dir);
    return settings::saveParGen(project.filePath(QStringLiteral("ParGen.xml")), parameters(set)) &&
           tables::saveTableFile(project.filePath(tables::certificates::kFileName),
                                 tables::certificates::layout(), knownGrid(rows));
}

} // namespace tls_project
