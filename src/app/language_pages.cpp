#include "app/language_pages.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QLatin1String kExtension(".lng");

// The read-only attribute of the file: the owner may not write it. Taken from the permission bits, not
// from the current user's rights, so it reads the same for every user.
bool isReadOnly(const QFileInfo &info)
{
    return !info.permissions().testFlag(QFileDevice::WriteOwner);
}

} // namespace

QStringList LanguagePages::Create_Lang_List(const QString &languageDir)
{
    QDir dir(languageDir);
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks;
#ifndef Q_OS_WIN
    // The language name is the file name without ".lng", and the loader looks for exactly that file.
    filters |= QDir::CaseSensitive;
#endif
    QStringList names;
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.lng")}, filters)) {
        if (info.isFile() && !isReadOnly(info) && info.fileName().size() > kExtension.size())
            names.append(info.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString LanguagePages::flagPath(const QString &languageDir, const QString &language)
{
    for (const QString &name : {language, QStringLiteral("DefaultFlag")}) {
        QString path = languageDir + u'/' + name + QStringLiteral(".bmp");
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

void LanguagePages::setFiles(const QStringList &fileNames)
{
    m_files = fileNames;
    m_page = 1;
}

int LanguagePages::pageCount() const
{
    return int((m_files.size() + kSlots - 1) / kSlots);
}

void LanguagePages::showPage(int page)
{
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
}

void LanguagePages::next()
{
    if (m_page + 1 <= pageCount())
        ++m_page;
}

void LanguagePages::previous()
{
    if (m_page - 1 >= 1)
        --m_page;
}

int LanguagePages::slotsUsed() const
{
    return int(std::clamp<qsizetype>(m_files.size() - qsizetype(kSlots) * (m_page - 1), 0, kSlots));
}

QString LanguagePages::languageAt(int slot) const
{
    if (slot < 0 || slot >= slotsUsed())
        return QString();
    return m_files.at(kSlots * (m_page - 1) + slot).chopped(kExtension.size());
}
