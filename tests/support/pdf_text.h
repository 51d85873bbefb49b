#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support {

// The PDF's text as a reader copies it out of the pages (pdftotext of poppler-utils, with its options
// before the file, "-l 1" for the first page alone); a text saying so when pdftotext failed.
inline QString pdfText(const QString &file, const QStringList &options = {})
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"),
        options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(pdftotext failed: %1)").arg(process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace test_support
