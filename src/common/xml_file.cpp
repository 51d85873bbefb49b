#include "common/xml_file.h"

#include "common/file_read.h"
#include "common/safe_save.h"

#include <sstream>

namespace common {

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

} // namespace

Expected<void> loadXmlText(pugi::xml_document &doc, const QByteArray &content)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(content.constData(), size_t(content.size()), kParseOptions, pugi::encoding_auto);
    if (result)
        return {};
    doc.reset();
    return fail(
        QStringLiteral("%1 at offset %2").arg(QString::fromUtf8(result.description())).arg(result.offset));
}

Expected<void> loadXmlFile(pugi::xml_document &doc, const QString &path)
{
    const Expected<QByteArray> content = readRegularFile(path, kXmlFileCap);
    if (!content) {
        doc.reset();
        return fail(content.error());
    }
    return loadXmlText(doc, *content);
}

std::optional<QString> childElementText(pugi::xml_node parent, const char *name)
{
    const pugi::xml_node element = parent.child(name);
    if (!element)
        return std::nullopt;
    return fromXmlString(element.text().get());
}

std::optional<QString> attributeText(pugi::xml_node element, const char *name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        return std::nullopt;
    return fromXmlString(attribute.value());
}

QByteArray serializeXml(const pugi::xml_document &doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = out.str();
    // The writer escapes a CR in an attribute but writes it as it is in an element's text, where a
    // reader turns CR LF into LF: a key pasted with CR LF would come back changed. Written as a
    // character reference it comes back as it was. Nothing else of a raw document holds a CR.
    return QByteArray(text.data(), qsizetype(text.size())).replace("\r", "&#13;");
}

Expected<void> saveXmlFile(const pugi::xml_document &doc, const QString &path, const SaveDevice &device)
{
    return saveFileSafely(path, serializeXml(doc), device);
}

} // namespace common
