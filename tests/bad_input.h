#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// The bad-input corpus in tests/data/bad_input, shared by the tests of every reader, and the inputs too
// large to keep in the repository, generated into a test's temporary folder.
namespace bad_input {

inline QString path(const QString &name)
{
    return QStringLiteral(CX_TEST_DATA_DIR "/bad_input/") + name;
}

inline QByteArray read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline bool write(const QString &file, const QByteArray &content)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(content) == content.size() &&
           out.flush();
}

// Copies a corpus file to where a reader looks for its file.
inline bool place(const QString &corpusName, const QString &target)
{
    QFile::remove(target);
    return write(target, read(path(corpusName)));
}

inline constexpr qint64 kHugeSize = 50 * 1024 * 1024;

// A well-formed XML file of 50 MB: the root element holds one element with a 50 MB text.
inline bool writeHugeXml(const QString &file, const QByteArray &rootName)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray block(1024 * 1024, 'a');
    out.write("<" + rootName + "><Pad>");
    for (qint64 written = 0; written < kHugeSize; written += block.size())
        out.write(block);
    out.write("</Pad></" + rootName + ">");
    return out.error() == QFile::NoError;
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
// the first (ignored by every reader, which takes the first node) and an undefined entity (kept as text).
inline constexpr const char *kLenientXml[] = {"two_roots.xml", "undefined_entity.xml"};

inline void addMalformedXmlRows()
{
    for (const char *name : kMalformedXml)
        QTest::newRow(name) << QString::fromLatin1(name);
}

} // namespace bad_input
