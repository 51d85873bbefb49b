#pragma once

#include "tls/certificate_assessment.h"

#include <QList>
#include <QString>

// The material of the device's TLS server, judged as a whole: the private key with its password, the
// server certificate and the root certificate that signed it.
namespace tls {

struct ServerSetTexts
{
    QString key;
    QString password;
    QString serverCertificate;
    QString rootCertificate;
};

// The field a finding of the set is marked on.
enum class ServerField { Key, ServerCertificate, RootCertificate };

struct ServerFinding
{
    ServerField field;
    Finding finding;

    friend bool operator==(const ServerFinding &, const ServerFinding &) = default;
};

// What may be told about the key: its kind and size, never its content.
struct KeySummary
{
    QString type; // empty when the key cannot be opened
    int bits = 0;
    bool encrypted = false;
    bool tooCostly = false; // encrypted with a derivation beyond the bounds, so not tried
};

struct ServerSetAssessment
{
    KeySummary key;
    CertificateAssessment server;
    CertificateAssessment root;
    // Every finding of the set in field order: key, server certificate, root certificate.
    QList<ServerFinding> findings;

    bool hasFinding(ServerField field) const;
};

} // namespace tls
