#pragma once

#include "common/expected.h"
#include "tls/engine.h"

#include <QByteArray>
#include <QString>

namespace lang {
class TextTable;
}

// A key or certificate taken from a file into a field. The text is what the device's bank will hold,
// so a text file is taken exactly as it is (only a UTF-8 byte-order mark dropped; its line ends stay),
// and a binary DER file is turned into PEM, which the device reads.
namespace tls {

// A key or a chain of a few certificates is some kilobytes; anything larger is not one.
inline constexpr qint64 kMaterialFileCap = qint64(64) * 1024;

// The text the file at path gives a TLS field: a text holding a PEM block, or the base64 of a DER
// certificate or key, as it is; a DER certificate or key as PEM with LF line ends. Fails, in the
// user's words, for a file that cannot be read (the reader's reason, a file larger than
// kMaterialFileCap included), a PEM text that is not UTF-8, and anything else.
common::Expected<QString> readMaterialFile(const FoundEngine &engine, const QString &path,
                                           const lang::TextTable &texts);

// The same for a file's content already read.
common::Expected<QString> materialText(const FoundEngine &engine, const QByteArray &content,
                                       const lang::TextTable &texts);

// readMaterialFile for a certificate field: it also fails for a file that holds a private key, PEM or
// DER, which must never reach a certificate field.
common::Expected<QString> readCertificateFile(const FoundEngine &engine, const QString &path,
                                              const lang::TextTable &texts);

} // namespace tls
