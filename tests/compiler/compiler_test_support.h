#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// Small helpers shared by the compiler tests.
namespace compiler_test {

// A fixture under tests/data/compiler that must exist.
inline QString fixture(const QString &name)
{
    const QString path = QStringLiteral(CX_TEST_DATA_DIR "/compiler/") + name;
    if (!QFileInfo::exists(path))
        qFatal("missing fixture %s", qPrintable(path));
    return path;
}

// Bytes written as hexadecimal pairs; blanks and "|" separate them for readability.
inline QByteArray bytes(const char *hexText)
{
    QByteArray digits(hexText);
    digits.replace(' ', "").replace('|', "");
    return QByteArray::fromHex(digits);
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(content), content.size());
}

// A ParGen.xml as the communication settings window writes it, holding only the given elements.
inline QByteArray parGen(const QByteArray &elements)
{
    return "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.001-->";
}

// Puts bytes into image at offset.
inline void put(QByteArray &image, int offset, const QByteArray &value)
{
    image.replace(offset, value.size(), value);
}

} // namespace compiler_test
