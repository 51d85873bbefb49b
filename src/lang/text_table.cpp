#include "lang/text_table.h"

#include "lang/default_texts.h"

#include <vector>

namespace lang {

namespace {

const std::vector<QString> &defaults()
{
    static const std::vector<QString> table = [] {
        std::vector<QString> texts(TextTable::kSize, QStringLiteral(" "));
        for (std::size_t i = 0; i < kDefaultTextCount; ++i)
            texts[std::size_t(kDefaultTexts[i].index)] = QString::fromUtf16(kDefaultTexts[i].text);
        return texts;
    }();
    return table;
}

} // namespace

QString defaultText(int index)
{
    if (index < 0 || index >= TextTable::kSize)
        return QString();
    return defaults()[std::size_t(index)];
}

void TextTable::Init_Default_Texts()
{
    m_texts.clear();
    m_texts.reserve(kSize);
    for (const QString &text : defaults())
        m_texts.append(text);
    m_count = kSize;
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
