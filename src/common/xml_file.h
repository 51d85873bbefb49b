#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <pugixml.hpp>

namespace common {

// Parses the regular file at path (at most kXmlFileCap bytes) into doc. A declaration, comment,
// processing instruction or document type may precede the root, as editors and tools write them; a
// document without any element is malformed. A failure gives the system's or the parser's reason
// (the parser names the position); doc is then empty.
Expected<void> loadXmlFile(pugi::xml_document &doc, const QString &path);

// Parses XML text held in memory, with the same options as loadXmlFile.
Expected<void> loadXmlText(pugi::xml_document &doc, const QByteArray &content);

// The document's first element, whatever its name: what precedes it is not content.
inline pugi::xml_node documentRoot(const pugi::xml_document &doc)
{
    return doc.document_element();
}

// Text of the first child element of parent with that name; nothing when there is no such element.
std::optional<QString> childElementText(pugi::xml_node parent, const char *name);

// Value of the attribute; nothing when the element does not carry it.
std::optional<QString> attributeText(pugi::xml_node element, const char *name);

// The document as UTF-8 without an XML declaration, nothing indented. Attribute values have their
// line breaks and tabs escaped so they survive a reload exactly.
QByteArray serializeXml(const pugi::xml_document &doc);

// serializeXml written through a safe save.
Expected<void> saveXmlFile(const pugi::xml_document &doc, const QString &path, const SaveDevice &device = {});

inline std::string toXmlString(const QString &text)
{
    return text.toStdString();
}

inline QString fromXmlString(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace common
