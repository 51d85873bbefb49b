#include "settings/ui/one_line_text_edit.h"

#include <QEvent>
#include <QTextDocument>

namespace {

constexpr int kSideMargin = 3;

} // namespace

OneLineTextEdit::OneLineTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // The margin lies around the viewport rather than inside the document: a document margin stands
    // only above the first line, so a later line would be pressed against the top border.
    document()->setDocumentMargin(0);
    fitViewportToOneLine();
}

void OneLineTextEdit::resizeEvent(QResizeEvent *event)
{
    fitViewportToOneLine();
    QPlainTextEdit::resizeEvent(event);
}

void OneLineTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitViewportToOneLine();
}

void OneLineTextEdit::fitViewportToOneLine()
{
    const int inner = height() - 2 * frameWidth();
    const int line = qMin(fontMetrics().lineSpacing(), inner);
    const int top = (inner - line) / 2;
    setViewportMargins(kSideMargin, top, kSideMargin, inner - line - top);
}
