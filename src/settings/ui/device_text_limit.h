#pragma once

#include <QValidator>

class QLineEdit;

// Refuses typing beyond what the device stores: more characters than its field holds, or a character
// above U+00FF. A text from the file that breaks either rule is kept whole and may be edited, but not
// made longer or given more such characters, so that loading never changes a value; once the text
// complies, the rules hold again. OK names what still does not comply.
class DeviceTextLimit : public QValidator
{
public:
    // limit: the characters the device's field holds; 0 for no limit but the characters' own.
    DeviceTextLimit(QLineEdit *field, int limit);

    // The text loaded from the file, which is kept whole even where it breaks a rule.
    void allowLoadedText(const QString &text);

    State validate(QString &input, int &) const override;

private:
    int m_limit;
    mutable qsizetype m_loadedLength = 0;
    mutable qsizetype m_loadedForeign = 0;
};
