#pragma once

#include <QPlainTextEdit>

// A multi-line edit no higher than a one-line field, for a pasted key or certificate: it shows one
// whole line at a time, the line the cursor is on, with the same inner margin above and below on
// every line, and scrolls line by line as the cursor moves. The text keeps its line breaks.
class OneLineTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit OneLineTextEdit(QWidget *parent);

    // The part of the edit that shows text: exactly one line high.
    QRect textArea() const { return viewport()->geometry(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitViewportToOneLine();
};
