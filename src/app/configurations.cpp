/*
 * Checks, creates, lists, finds and opens the configuration folders under the Workspace's projects
 * folder. createNew runs its checks in a fixed order: empty name, usable name, a folder of the
 * same name in any letter case, and then the system's mkdir. Only after the folder exists does it
 * write Conf_Name and Conf_Dir and call Set_Files. open ends with the same three steps. Name
 * matching folds only the ASCII letters A to Z.
 */
#include "app/configurations.h"

#include "app/workspace.h"
#include "common/file_read.h"
#include "common/folder_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

namespace configurations {

namespace {

bool isForbiddenCharacter(QChar c)
{
    // Together with the test for codes below 0x20, this covers the control characters and the
    // printable characters Windows refuses in file names.
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 0x20 || forbidden.contains(c);
}

bool isReservedDeviceName(const QString &name)
{
    // The pattern is anchored at both ends, so "CON" and "con.txt" match but "CONSOLE" does not.
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

char16_t asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    // Only A-Z are folded, so 'Q' (0x51) becomes 'q' (0x71) while accented letters keep their
    // case.
    return (u >= u'A' && u <= u'Z') ? char16_t(u - u'A' + u'a') : u;
}

bool equalIgnoringAsciiCase(const QString &a, const QString &b)
{
    // Folding never changes the length, so strings of different sizes cannot match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// Two configurations whose names differ only in letter case would be one folder on Windows.
bool existsInAnyCase(const Workspace &workspace, const QString &name)
{
    // The exact spelling is tested first; the listing below catches the same name in another case.
    if (QFileInfo(workspace.projectDirOf(name)).isDir())
        return true;
    // Hidden folders are listed too, so a hidden folder of the same name also blocks the name.
    const QStringList existing =
        QDir(workspace.Projects_Dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return Search_Open_Conf(existing, name) >= 0;
}

} // namespace

bool isUsableName(const QString &name)
{
    if (!common::staysInsideFolder(name))
        return false;
    if (std::any_of(name.begin(), name.end(), isForbiddenCharacter))
        return false;
    // Windows drops trailing dots and blanks, so "Plant." would be the same folder as "Plant".
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    return !isReservedDeviceName(name);
}

CreateResult createNew(Workspace &workspace, const QString &name, QString *reason)
{
    if (name.isEmpty())
        return CreateResult::EmptyName;
    if (!isUsableName(name))
        return CreateResult::NotCreatable;
    if (existsInAnyCase(workspace, name))
        return CreateResult::Exists;
    const QString folder = workspace.projectDirOf(name);
    // errno is cleared so that a value left by an earlier call is not taken as this mkdir's
    // reason.
    errno = 0;
    if (!QDir().mkdir(folder)) {
        // errno is copied at once because any later call may overwrite it.
        const int error = errno;
        // A file holding the name: the name is taken, whatever the folder allows.
        if (error == EEXIST)
            return CreateResult::NotCreatable;
        if (reason)
            *reason = common::systemReason(error);
        return CreateResult::FolderFailed;
    }
    QDir().mkpath(folder + QStringLiteral("/bin")); // a missing bin folder shows when the banks are written
    // The Workspace changes only here, after the folder exists, so every earlier return leaves it
    // as it was.
    workspace.Conf_Name = name;
    workspace.Conf_Dir = folder;
    workspace.Set_Files();
    return CreateResult::Created;
}

QStringList Load_Existing_Configuration(const QString &projectsDir)
{
    // Without QDir::Hidden, hidden folders are left out. IgnoreCase puts "alpha" before "Beta".
    return QDir(projectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int Search_Open_Conf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The first match wins, so if both "Plant" and "PLANT" are present, the earlier index is
        // returned.
        if (equalIgnoringAsciiCase(names.at(i), name))
            return int(i);
    }
    return -1;
}

QString currentFolderName(const Workspace &workspace)
{
    // The prefix includes the slash, so a sibling such as "/w/PROJECTS2/x" is not taken as inside
    // "/w/PROJECTS". For "/w/PROJECTS/Plant" the result is "Plant".
    const QString prefix = workspace.Projects_Dir + u'/';
    if (workspace.Conf_Dir.isEmpty() || !workspace.Conf_Dir.startsWith(prefix))
        return QString();
    return workspace.Conf_Dir.mid(prefix.size());
}

bool isOpen(const Workspace &workspace, const QString &name)
{
    if (workspace.Conf_Dir.isEmpty())
        return false;
    const QFileInfo chosen(workspace.projectDirOf(name));
    const QFileInfo current(workspace.Conf_Dir);
    // canonicalFilePath is empty for a path that does not exist, so it is compared only when both
    // paths exist. Otherwise the cleaned absolute paths are compared, without resolving links.
    if (chosen.exists() && current.exists())
        return chosen.canonicalFilePath() == current.canonicalFilePath();
    return QDir::cleanPath(chosen.absoluteFilePath()) == QDir::cleanPath(current.absoluteFilePath());
}

void open(Workspace &workspace, const QString &name)
{
    workspace.Conf_Name = name;
    // An empty name clears Conf_Dir rather than pointing it at the projects folder itself.
    workspace.Conf_Dir = name.isEmpty() ? QString() : workspace.projectDirOf(name);
    workspace.Set_Files();
}

} // namespace configurations
