#include "settings/ui/device_text_limit.h"

#include "settings/device_reading.h"

#include <QLineEdit>
#include <algorithm>

namespace {

qsizetype charactersAboveOneByte(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(),
                         [](QChar c) { return c.unicode() > common::kHighestOneByteCharacter; });
}

} // namespace

DeviceTextLimit::DeviceTextLimit(QLineEdit *field, int limit) : QValidator(field), m_limit(limit) {}

void DeviceTextLimit::allowLoadedText(const QString &text)
{
    m_loadedLength = text.size();
    m_loadedForeign = charactersAboveOneByte(text);
}

QValidator::State DeviceTextLimit::validate(QString &input, int &) const
{
    const qsizetype foreign = charactersAboveOneByte(input);
    if (m_limit > 0 && input.size() <= m_limit)
        m_loadedLength = 0;
    if (foreign == 0)
        m_loadedForeign = 0;
    const bool fits = m_limit == 0 || input.size() <= qMax<qsizetype>(m_limit, m_loadedLength);
    return fits && foreign <= m_loadedForeign ? Acceptable : Invalid;
}
