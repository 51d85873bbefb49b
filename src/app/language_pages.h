#pragma once

#include <QString>
#include <QStringList>

// The language files of the LANGUAGE folder as the options dialog pages through them: six languages
// a page, pages counted from 1.
class LanguagePages
{
public:
    static constexpr int kSlots = 6;

    // The language files a user may pick, sorted without regard to case: regular files named
    // "<language>.lng", hidden ones included; folders, links and read-only files are left out.
    static QStringList Create_Lang_List(const QString &languageDir);

    // The flag of a language: its own picture, else DefaultFlag.bmp, else empty (no picture).
    static QString flagPath(const QString &languageDir, const QString &language);

    // Takes a new list (file names with ".lng") and shows its first page.
    void setFiles(const QStringList &fileNames);
    const QStringList &files() const { return m_files; }

    int pageCount() const;
    int page() const { return m_page; }
    // Shows that page, kept between the first and the last.
    void showPage(int page);
    // Moves one page on or back; stays put at either end.
    void next();
    void previous();

    bool previousShown() const { return m_page != 1; }
    bool nextShown() const { return m_page != pageCount(); }
    // How many slots of the current page hold a language.
    int slotsUsed() const;
    // The language in a slot of the current page (counting from 0); empty for an unused slot.
    QString languageAt(int slot) const;

private:
    QStringList m_files;
    int m_page = 1;
};
