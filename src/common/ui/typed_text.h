#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a multi-line edit exactly as typed or pasted: every line break as "\n", including the
// line separator Shift+Enter inserts, and no-break spaces kept (toPlainText() would turn them into
// blanks).
QString typedText(const QPlainTextEdit *edit);
