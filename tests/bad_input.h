#pragma once

#include "support/test_files.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTest>

#include <sys/stat.h>

// The bad-input corpus in tests/data/bad_input, shared by the tests of every reader, and the inputs too
// large to keep in the repository, generated into a test's temporary folder.
namespace bad_input {

inline QString path(const QString &name)
{
    return QStringLiteral(CX_TEST_DATA_DIR "/bad_input/") + name;
}

// The content of a regular file; a pipe or device is not opened (a pipe would wait for a writer).
inline QByteArray read(const QString &file)
{
    if (QFileInfo(file).exists() && !QFileInfo(file).isFile())
        return "(not a regular file)";
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Copies a corpus file to where a reader looks for its file.
inline bool place(const QString &corpusName, const QString &target)
{
    QFile::remove(target);
    return test_support::writeAll(target, read(path(corpusName)));
}

inline constexpr qint64 kHugeSize = 50 * 1024 * 1024;

// The most an XML reader takes in; a file one byte larger is refused before it is read.
inline constexpr qint64 kXmlCap = 16 * 1024 * 1024;

// A well-formed XML file one byte over the XML readers' cap: the root element holds one element with
// a long text.
inline bool writeHugeXml(const QString &file, const QByteArray &rootName)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray head = "<" + rootName + "><Pad>";
    const QByteArray tail = "</Pad></" + rootName + ">";
    qint64 left = kXmlCap + 1 - head.size() - tail.size();
    out.write(head);
    const QByteArray block(1024 * 1024, 'a');
    for (; left > 0; left -= block.size())
        out.write(block.left(qMin<qint64>(left, block.size())));
    out.write(tail);
    return out.error() == QFile::NoError && out.size() == kXmlCap + 1;
}

// Inputs that are no regular file, put where a reader looks for its file; their names stand in the
// tables beside the corpus names.
inline const QString kNamedPipe = QStringLiteral("(named pipe)");
inline const QString kLinkToDevZero = QStringLiteral("(link to /dev/zero)");

inline bool makeFifo(const QString &path);
inline bool makeLink(const QString &target, const QString &linkPath);

// Places one of the inputs above at target; false for any other name.
inline bool placeSpecial(const QString &name, const QString &target)
{
    if (name == kNamedPipe)
        return makeFifo(target);
    if (name == kLinkToDevZero)
        return makeLink(QStringLiteral("/dev/zero"), target);
    return false;
}

inline bool isSpecial(const QString &name)
{
    return name == kNamedPipe || name == kLinkToDevZero;
}

// Rows of inputs every reader refuses at once, never reading them: a pipe, a device.
inline void addSpecialFileRows()
{
    for (const QString &name : {kNamedPipe, kLinkToDevZero})
        QTest::newRow(qPrintable(name)) << name;
}

// A value of 10 000 characters, every one of them a character XML must escape somewhere.
inline QString longValue()
{
    QString value;
    const QString pattern = QStringLiteral("<&>\"'x");
    while (value.size() < 10000)
        value += pattern;
    value.truncate(10000);
    return value;
}

// Files every XML reader must refuse as not well-formed, with a reason.
inline constexpr const char *kMalformedXml[] = {
    "truncated.xml",   "mismatched_tags.xml", "unclosed_attribute.xml", "empty.xml",
    "only_blanks.xml", "binary_garbage.bin",  "nul_bytes.xml"};

// Files the XML library reads although they are not strictly well-formed: a second root element after
// the first (ignored by every reader, which takes the first element) and an undefined entity (kept as text).
inline constexpr const char *kLenientXml[] = {"two_roots.xml", "undefined_entity.xml"};

inline void addMalformedXmlRows()
{
    for (const char *name : kMalformedXml)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A named pipe at path. Opening it for reading would wait for a writer, so a reader that opens it hangs.
inline bool makeFifo(const QString &path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A symbolic link at linkPath pointing at target.
inline bool makeLink(const QString &target, const QString &linkPath)
{
    QFile::remove(linkPath);
    return QFile::link(target, linkPath);
}

// Every regular file under dir (links not followed) with its content, and every other entry by kind,
// to show that nothing on disk changed.
inline QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            files.insert(info.filePath(), "link to " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isFile())
            files.insert(info.filePath(), read(info.filePath()));
        else
            files.insert(info.filePath(), info.isDir() ? "folder" : "special");
    }
    return files;
}

// A file of exactly size zero bytes.
inline bool writeSized(const QString &file, qint64 size)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.resize(size);
}

// A list file of rows rows, every one valid; a variables list's row 61 (when there is one) points
// beyond the data array, as the editor would never let it.
inline QByteArray listOfRows(bool variables, int rows)
{
    QByteArray content = variables ? "<IEC61850_Variables>" : "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (variables)
            content += "<row Enable=\"Y\" Name=\"V" + n + "\" Type=\"Float\" Length=\"" +
                       (i == 61 ? "9" : "2") + "\" ReadOnly=\"Y\" Position=\"" +
                       (i == 61 ? QByteArray("99999") : QByteArray::number(i * 2)) +
                       "\" StartBit=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" "
                       "SwapWord=\"N\" Mnemonic=\"m\"/>";
        else
            content += "<row Enable=\"Y\" Certificate=\"C" + n + "\" Mnemonic=\"m\"/>";
    }
    content += variables ? "</IEC61850_Variables>" : "</TLS_Server_Known_Cert>";
    return content + "<!--SW_VERSION = 1.001-->";
}

} // namespace bad_input
