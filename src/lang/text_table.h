#pragma once

#include "lang/text_id_fwd.h"

#include <QString>
#include <QStringList>

namespace lang {

// The indexed texts of the user interface: English defaults, replaced entry by entry by a language file.
class TextTable
{
public:
    static constexpr int kSize = 4100;

    // Clears the table and fills it with the English defaults in index order.
    void Init_Default_Texts();

    int Text_Count() const { return m_count; }

    // The text at a fixed index below Text_Count; an index outside the table gives an empty text. The
    // index form serves the language loader and tools; code that shows a text names it by TextId.
    QString text(int index) const;
    QString operator[](TextId id) const { return text(int(id)); }

    void replace(int index, const QString &text);
    void replace(TextId id, const QString &text) { replace(int(id), text); }

    // The language whose file the table holds: English after Init_Default_Texts, the language
    // Load_Language applied after it.
    const QString &language() const { return m_language; }
    void setLanguage(const QString &name) { m_language = name; }

private:
    QStringList m_texts;
    QString m_language;
    int m_count = 0;
};

// The English default of one index: a single blank where no window or message uses it. The index
// form serves the language tooling; code that shows a text names it.
QString defaultText(int index);
inline QString defaultText(TextId id)
{
    return defaultText(int(id));
}

} // namespace lang
