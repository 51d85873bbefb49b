#include "lang/text_table.h"

#include "lang/default_texts.h"
#include "lang/language_loader.h"

#include <algorithm>
#include <span>
#include <string>

namespace lang {

namespace {

const QString kBlank = QStringLiteral(" ");

// The English texts point at their static storage: the table copies no text until a language file
// replaces it.
QString staticText(const char16_t *text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

} // namespace

QString defaultText(int index)
{
    if (index < 0 || index >= TextTable::kSize)
        return QString();
    const DefaultText *end = kDefaultTexts + kDefaultTextCount;
    const DefaultText *found = std::lower_bound(
        kDefaultTexts, end, index, [](const DefaultText &entry, int wanted) { return entry.index < wanted; });
    return found != end && found->index == index ? staticText(found->text) : kBlank;
}

void TextTable::Init_Default_Texts()
{
    m_texts = QStringList(kSize, kBlank);
    for (const DefaultText &entry : std::span(kDefaultTexts, kDefaultTextCount))
        m_texts[entry.index] = staticText(entry.text);
    m_count = kSize;
    m_language = kEnglish;
}

QString TextTable::text(int index) const
{
    if (index < 0 || index >= m_texts.size())
        return QString();
    return m_texts.at(index);
}

void TextTable::replace(int index, const QString &text)
{
    if (index >= 0 && index < m_texts.size())
        m_texts[index] = text;
}

} // namespace lang
