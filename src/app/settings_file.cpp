#include "app/settings_file.h"

#include "app/workspace.h"
#include "common/xml_file.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace settings_file {

namespace {

// A text of Morvex.xml: the group it stands in, its element, where it goes and what it is when missing.
struct MorvexText
{
    const char *group;
    const char *name;
    QString Workspace::*value;
    QString fallback;
};

// The texts in the order the file holds them. Built at the first use, after the defaults it copies.
const std::array<MorvexText, 3> &morvexTexts()
{
    static const std::array<MorvexText, 3> texts{{
        {"lastproj", "projectname", &Workspace::Conf_Name, QString()},
        {"lastipadd", "ipaddress", &Workspace::Last_IP_Address, program::kDefaultIpAddress},
        {"lastlang", "language", &Workspace::Language_Name, program::kDefaultLanguage},
    }};
    return texts;
}

// The flags, all in one group; a flag is on only when its element holds "1", so each is off by default.
constexpr const char *kMorvexFlagGroup = "lastinternet";

struct MorvexFlag
{
    const char *name;
    bool Workspace::*value;
};

constexpr MorvexFlag kMorvexFlags[] = {
    {"enable_internet", &Workspace::enable_internet},
    {"enable_update", &Workspace::enable_update},
    {"enable_jump_field_tables", &Workspace::enable_jump_field_tables},
    {"Double_Click_Auto_Size", &Workspace::Double_Click_Auto_Size},
};

void setDefaults(Workspace &workspace)
{
    workspace.Conf_Dir.clear();
    for (const MorvexText &text : morvexTexts())
        workspace.*text.value = text.fallback;
    for (const MorvexFlag &each : kMorvexFlags)
        workspace.*each.value = false;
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
    for (const MorvexText &text : morvexTexts())
        workspace.*text.value = valueText(root, text.group, text.name, text.fallback);
    const pugi::xml_node flags = root.child(kMorvexFlagGroup);
    for (const MorvexFlag &each : kMorvexFlags)
        workspace.*each.value = flag(flags, each.name);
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
    for (const MorvexText &text : morvexTexts())
        appendValue(root.append_child(text.group), text.name, workspace.*text.value);
    pugi::xml_node flags = root.append_child(kMorvexFlagGroup);
    for (const MorvexFlag &each : kMorvexFlags)
        appendValue(flags, each.name, flagText(workspace.*each.value));
    return common::saveXmlFile(doc, path(workspace), device);
}

} // namespace settings_file
