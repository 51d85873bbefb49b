#pragma once

#include <QList>
#include <QString>

class QWidget;

// The file dialogs of the program go through here, so tests can pick a file without a dialog.
namespace file_dialogs {

// The file the user chose to write, or an empty text when the user cancelled. suggested is the path
// the dialog starts with; filters are separated by ";;".
QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters);
// The existing file the user chose to read, or an empty text when the user cancelled.
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filters);

enum class Kind { Save, Open };

struct Asked
{
    Kind kind;
    QString caption;
    QString start; // the suggested path or the starting folder
};

// The test seam: once intercepted, dialogs are recorded instead of shown and take the queued answers
// in order (cancelled when none is queued).
void interceptForTests();
void answerNext(const QString &path);
QList<Asked> takeAsked();

} // namespace file_dialogs
