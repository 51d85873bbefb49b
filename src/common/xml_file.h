#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <pugixml.hpp>

namespace common {

// Parses the file into doc. A declaration, comment, processing instruction or document type at the
// start is kept as a node of its own, because every reader takes the first node of the document as
// its root, whatever that node is. A parse failure names the position; doc is then empty.
Expected<void> loadXmlFile(pugi::xml_document &doc, const QString &path);

// Parses XML text held in memory, with the same options as loadXmlFile.
Expected<void> loadXmlText(pugi::xml_document &doc, const QByteArray &content);

// The first node of the document, taken as the root whatever it is.
inline pugi::xml_node documentRoot(const pugi::xml_document &doc)
{
    return doc.first_child();
}

// Text of the first child element of parent with that name; nothing when there is no such element.
std::optional<QString> childElementText(pugi::xml_node parent, const char *name);

// Value of the attribute; nothing when the element does not carry it.
std::optional<QString> attributeText(pugi::xml_node element, const char *name);

// The document as UTF-8 without an XML declaration, nothing indented. Attribute values have their
// line breaks and tabs escaped so they survive a reload exactly.
QByteArray serializeXml(const pugi::xml_document &doc);

// serializeXml written through a safe save.
Expected<void> saveXmlFile(const pugi::xml_document &doc, const QString &path);

inline std::string toXmlString(const QString &text)
{
    return text.toStdString();
}

inline QString fromXmlString(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace common
