#include "common/ui/typed_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString typedText(const QPlainTextEdit *edit)
{
    return edit->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'\n');
}
