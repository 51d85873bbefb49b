#include "tls/material_file.h"

#include "common/file_read.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tls/bare_base64.h"
#include "tls/engine.h"
#include "tls/private_key_text.h"

#include <QStringDecoder>

namespace tls {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The text of the bytes when they are UTF-8 without a NUL; a binary DER file is neither.
std::optional<QString> utf8Text(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A DER certificate or key written as base64 without the armour, as some tools export it.
bool holdsBareDer(const Engine &engine, const QByteArray &bytes)
{
    const std::optional<QByteArray> der = bareBase64Der(QString::fromLatin1(bytes));
    return der && engine.pemOfDer(*der).has_value();
}

// Without the module nothing can be read; a text with PEM armour is still taken as it is, as a paste
// would be.
common::Expected<QString> withoutEngine(const QByteArray &bytes, const QString &failure,
                                        const lang::TextTable &texts)
{
    const std::optional<QString> text = utf8Text(bytes);
    if (text && text->contains(QLatin1String("-----BEGIN")) && text->contains(QLatin1String("-----END")))
        return *text;
    return common::fail(texts[lang::TextId::TlsCannotCheck].arg(failure));
}

} // namespace

common::Expected<QString> materialText(const FoundEngine &engine, const QByteArray &content,
                                       const lang::TextTable &texts)
{
    const QByteArray bytes = content.startsWith(kUtf8Mark) ? content.mid(kUtf8Mark.size()) : content;
    if (!engine)
        return withoutEngine(bytes, engine.error(), texts);
    if (const std::optional<QString> text = utf8Text(bytes)) {
        if ((*engine)->holdsPemBlock(bytes) || holdsBareDer(**engine, bytes))
            return *text;
    } else if (bytes.contains("-----BEGIN")) {
        return common::fail(texts[lang::TextId::TlsFileNotUtf8]);
    }
    if (const std::optional<QByteArray> pem = (*engine)->pemOfDer(bytes))
        return QString::fromLatin1(*pem);
    return common::fail(texts[lang::TextId::TlsFileNotMaterial]);
}

common::Expected<QString> readMaterialFile(const FoundEngine &engine, const QString &path,
                                           const lang::TextTable &texts)
{
    const common::Expected<QByteArray> content = common::readRegularFile(path, kMaterialFileCap);
    if (!content)
        return common::fail(content.error());
    return materialText(engine, *content, texts);
}

common::Expected<QString> readCertificateFile(const FoundEngine &engine, const QString &path,
                                              const lang::TextTable &texts)
{
    common::Expected<QString> text = readMaterialFile(engine, path, texts);
    if (text && holdsPrivateKey([&engine] { return engine; }, *text))
        return common::fail(texts[lang::TextId::TlsFileHoldsKey]);
    return text;
}

} // namespace tls
