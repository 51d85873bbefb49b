#pragma once

#include <QPlainTextEdit>

// A multi-line edit no higher than a one-line field, for a pasted key or certificate: it shows one
// whole line at a time, the line the cursor is on, with the same inner margin above and below on
// every line, and scrolls line by line as the cursor moves.
//
// The text keeps its line ends: a document holds lines, not their ends, so the edit remembers the
// text it was last given whole (loaded, or taken from a file) and gives it back exactly while the
// lines are unchanged; once they are edited, it joins them with CR LF when that text did.
//
// While it does not have the focus, the edit may show a summary of what it holds (a certificate's
// subject and validity, a key's kind and size) in place of the text, which stays what it was.
class OneLineTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OneLineTextEdit(QWidget *parent);

    // The part of the edit that shows text: exactly one line high.
    QRect textArea() const { return viewport()->geometry(); }

    // The text as loaded, without a change a user would see; the edit's undo starts from it.
    void setText(const QString &text);
    // The whole text replaced as a user's edit would replace it: textChanged, and the edit's undo can
    // take it back.
    void replaceText(const QString &text);
    // The text with its line ends (see above).
    QString text() const;

    // The summary drawn in place of the text while the edit has no focus; an edit of the text drops it
    // until it is set again.
    void setSummary(const QString &summary);
    const QString &summary() const { return m_summary; }
    bool showsSummary() const { return !m_summary.isEmpty() && !hasFocus(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fitViewportToOneLine();

    QString m_given; // the text last given whole
    QString m_summary;
};
