/*
 * Reads and writes ParGen.xml. loadParGen first checks that the file exists, then parses it.
 * parametersFromDocument maps each parameter's element, or its older element, onto the missing-key
 * defaults and normalises flag texts to "1" or "0". The switch disagreements are collected from
 * the same parsed document. Saving rebuilds the whole document from the values and hands it to the
 * safe-save writer.
 */
#include "settings/pargen_file.h"

#include "common/integer_text.h"
#include "common/program_info.h"
#include "common/xml_file.h"

#include <QFileInfo>

namespace settings {

namespace {

std::optional<QString> storedText(pugi::xml_node root, const ParameterInfo &info)
{
    // The current key wins whenever it is present; the older key is read only when the current one
    // is absent.
    if (std::optional<QString> text = common::childElementText(root, info.key))
        return text;
    if (info.olderKey)
        return common::childElementText(root, info.olderKey);
    return std::nullopt;
}

QString decoded(const ParameterInfo &info, const QString &text)
{
    switch (info.kind) {
    case ParamKind::Text:
        return text;
    case ParamKind::Flag:
        // Any text other than exactly "1" becomes "0", so "true" or " 1" in the file loads as
        // unticked.
        return flagText(text == u"1");
    case ParamKind::IntegerFlag:
        return flagText(common::parseIntegerText(text) == 1);
    }
    // Reached only for a kind outside the enumerators.
    return text;
}

} // namespace

ParameterValues parametersFromDocument(const pugi::xml_document &doc)
{
    const pugi::xml_node root = common::documentRoot(doc);
    // Starts from the MissingKey defaults, so an element absent from an existing file gets the
    // ordinary default rather than the one used for a missing file.
    ParameterValues values = defaultParameters(DefaultsFor::MissingKey);
    for (int i = 0; i < kParameterCount; ++i) {
        const ParameterInfo &info = parameterInfo(Param(i));
        if (const std::optional<QString> text = storedText(root, info))
            values[i] = decoded(info, *text);
    }
    return values;
}

ParGenLoad loadParGen(const QString &path)
{
    ParGenLoad result;
    if (!QFileInfo::exists(path)) {
        result.status = ParGenLoad::Status::Missing;
        result.values = defaultParameters(DefaultsFor::MissingFile);
        return result;
    }
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded) {
        // Apart from error, the result stays default-constructed: every value is an empty string
        // and there are no switches.
        result.status = ParGenLoad::Status::Unreadable;
        result.error = loaded.error();
        return result;
    }
    result.status = ParGenLoad::Status::Loaded;
    result.values = parametersFromDocument(doc);
    result.switches = switchDisagreements(doc);
    return result;
}

void buildParGenDocument(pugi::xml_document &doc, const ParameterValues &values)
{
    // reset drops earlier content so a used document can be passed in. The version comment is
    // appended to the document after the root, not inside it.
    doc.reset();
    pugi::xml_node root = doc.append_child("Par_Gen");
    const QString comment = QStringLiteral("SW_VERSION = ") + program::kSwVersion;
    doc.append_child(pugi::node_comment).set_value(common::toXmlString(comment).c_str());
    for (int i = 0; i < kParameterCount; ++i) {
        pugi::xml_node element = root.append_child(parameterInfo(Param(i)).key);
        // An empty value still gets its element, just with no text.
        if (!values[i].isEmpty())
            element.text().set(common::toXmlString(values[i]).c_str());
    }
}

common::Expected<void> saveParGen(const QString &path, const ParameterValues &values,
                                  const common::SaveDevice &device)
{
    pugi::xml_document doc;
    buildParGenDocument(doc, values);
    return common::saveXmlFile(doc, path, device);
}

} // namespace settings
