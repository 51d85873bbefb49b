#include "app/settings_file.h"

#include "app/workspace.h"
#include "common/xml_file.h"

#include <QFile>
#include <QFileInfo>

namespace settings_file {

namespace {

void setDefaults(Workspace &workspace)
{
    workspace.Conf_Name.clear();
    workspace.Conf_Dir.clear();
    workspace.Last_IP_Address = program::kDefaultIpAddress;
    workspace.Language_Name = program::kDefaultLanguage;
    workspace.enable_internet = false;
    workspace.enable_update = false;
    workspace.enable_jump_field_tables = false;
    workspace.Double_Click_Auto_Size = false;
}

QString valueText(pugi::xml_node root, const char *group, const char *value, const QString &fallback)
{
    const std::optional<QString> text = common::childElementText(root.child(group), value);
    return text.value_or(fallback);
}

bool flag(pugi::xml_node group, const char *name)
{
    return common::childElementText(group, name) == QStringLiteral("1");
}

void appendValue(pugi::xml_node group, const char *name, const QString &text)
{
    pugi::xml_node element = group.append_child(name);
    if (!text.isEmpty())
        element.text().set(common::toXmlString(text).c_str());
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString path(const Workspace &workspace)
{
    return workspace.Program_Dir + QStringLiteral("/Morvex.xml");
}

namespace {

ReadResult readFrom(const QString &file, Workspace &workspace, Unreadable unreadable)
{
    ReadResult result;
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, file); !loaded) {
        result.unreadableReason = loaded.error();
        // Keep the unreadable file for the user before the next write replaces it. It is moved aside,
        // not copied, so a file of any size costs nothing; a pipe or a device is nothing to keep.
        const QString backup = file + QStringLiteral(".bad");
        if (unreadable == Unreadable::MoveAside && QFileInfo(file).isFile()) {
            QFile::remove(backup);
            QFile::rename(file, backup);
        }
        return result;
    }
    // The root is the first node of the document, whatever it is; its name is not compared.
    const pugi::xml_node root = common::documentRoot(doc);
    workspace.Conf_Name = valueText(root, "lastproj", "projectname", QString());
    workspace.Last_IP_Address = valueText(root, "lastipadd", "ipaddress", program::kDefaultIpAddress);
    workspace.Language_Name = valueText(root, "lastlang", "language", program::kDefaultLanguage);
    const pugi::xml_node internet = root.child("lastinternet");
    workspace.enable_internet = flag(internet, "enable_internet");
    workspace.enable_update = flag(internet, "enable_update");
    workspace.enable_jump_field_tables = flag(internet, "enable_jump_field_tables");
    workspace.Double_Click_Auto_Size = flag(internet, "Double_Click_Auto_Size");
    return result;
}

} // namespace

ReadResult read(Workspace &workspace, Unreadable unreadable)
{
    setDefaults(workspace);
    const QString file = path(workspace);
    if (!QFileInfo::exists(file))
        return {};
    return readFrom(file, workspace, unreadable);
}

ReadResult readNamedFile(const QString &file, Workspace &workspace)
{
    setDefaults(workspace);
    return readFrom(file, workspace, Unreadable::Leave);
}

common::Expected<void> Save_Setting(const Workspace &workspace, const common::SaveDevice &device)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    appendValue(root.append_child("lastproj"), "projectname", workspace.Conf_Name);
    appendValue(root.append_child("lastipadd"), "ipaddress", workspace.Last_IP_Address);
    appendValue(root.append_child("lastlang"), "language", workspace.Language_Name);
    pugi::xml_node internet = root.append_child("lastinternet");
    appendValue(internet, "enable_internet", flagText(workspace.enable_internet));
    appendValue(internet, "enable_update", flagText(workspace.enable_update));
    appendValue(internet, "enable_jump_field_tables", flagText(workspace.enable_jump_field_tables));
    appendValue(internet, "Double_Click_Auto_Size", flagText(workspace.Double_Click_Auto_Size));
    return common::saveXmlFile(doc, path(workspace), device);
}

} // namespace settings_file
