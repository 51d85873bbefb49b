#include "settings/ui/one_line_text_edit.h"

#include "common/ui/typed_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kSideMargin = 3;

// The lines of a text as the document holds them: every CR LF, CR and LF one line break.
QString documentLines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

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
    connect(this, &QPlainTextEdit::textChanged, this, [this] { setSummary(QString()); });
}

void OneLineTextEdit::setText(const QString &text)
{
    m_given = text;
    setPlainText(text);
}

void OneLineTextEdit::replaceText(const QString &text)
{
    m_given = text;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    // The first line in view, as after a loading.
    moveCursor(QTextCursor::Start);
}

QString OneLineTextEdit::text() const
{
    QString typed = typedText(this);
    if (typed == documentLines(m_given))
        return m_given;
    if (m_given.contains(QLatin1String("\r\n")))
        typed.replace(u'\n', QLatin1String("\r\n"));
    return typed;
}

void OneLineTextEdit::setSummary(const QString &summary)
{
    if (summary == m_summary)
        return;
    m_summary = summary;
    viewport()->update();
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

void OneLineTextEdit::paintEvent(QPaintEvent *event)
{
    if (!showsSummary()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_summary, Qt::ElideRight, area.width()));
}

void OneLineTextEdit::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void OneLineTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void OneLineTextEdit::fitViewportToOneLine()
{
    const int inner = height() - 2 * frameWidth();
    const int line = qMin(fontMetrics().lineSpacing(), inner);
    const int top = (inner - line) / 2;
    setViewportMargins(kSideMargin, top, kSideMargin, inner - line - top);
}
