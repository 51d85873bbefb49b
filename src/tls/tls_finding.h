#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// What the assessment of TLS material can find wrong. A finding warns: the device may refuse the
// material or no client may connect, but the user may still save it.
namespace tls {

enum class FindingKind {
    Missing,        // the device needs the text and it is empty
    NotCertificate, // neither a PEM certificate nor a bare base64 DER one
    IncompletePem,  // a certificate block whose end was lost in copying
    Expired,        // date: the end of the validity
    NotYetValid,    // date: the start of the validity
    ExpiresSoon,    // date: the end of the validity, within kSoonDays
    KeyUnreadable,
    KeyTooCostly, // the key's derivation asks for more work than the assessment may spend
    WrongPassword,
    PasswordWithoutEncryption,
    KeyMismatch,
    NotSignedByRoot,
    RootNotCa,
    CannotCheck, // the material cannot be read here (the module that reads it is missing): reason
};

// A certificate that expires within this many days is reported before it stops a connection.
constexpr int kSoonDays = 30;

struct Finding
{
    FindingKind kind = FindingKind::NotCertificate;
    QDateTime date;     // for the validity findings; invalid otherwise
    QString commonName; // of the certificate the finding is about, where one was read
    QString reason;     // for CannotCheck

    friend bool operator==(const Finding &, const Finding &) = default;
};

} // namespace tls
