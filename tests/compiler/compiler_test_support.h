#pragma once

#include "support/test_files.h"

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

using test_support::readAll;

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

// The parameter bank of a configuration without ParGen.xml: the reset values, the block address
// 0x80400 and the checksum 3470.
inline QByteArray nothingConfiguredBank1()
{
    QByteArray bank1(2048, '\0');
    put(bank1, 0x000, bytes("90 D0 03"));
    put(bank1, 0x004, bytes("90 D0 03"));
    put(bank1, 0x00C, bytes("80 25"));
    put(bank1, 0x028, bytes("C0 A8 02 CD | FF FF FF 00 | FF FF FF FF | 10 27 | 11 27 | 11 27"));
    put(bank1, 0x1B4, bytes("08 08 08 08 08 08 08 08"));
    put(bank1, 0x5E8, bytes("00 04 08 00"));
    put(bank1, 0x7FC, bytes("8E 0D 00 00"));
    return bank1;
}

// Bank 2 of a configuration without any project file: 1079 bytes.
inline QByteArray nothingConfiguredBank2()
{
    return QByteArray(1024, '\0') +
           bytes("66 00 | 00 00 00 00 | 36 04 08 00 | 00 00 00 00 | 00 00 00 00 | 36 04 08 00 |"
                 "00 00 00 00 | 36 04 08 00 | 00 00 00 00 | 00 00 00 00 | 36 04 08 00 |"
                 "00 00 00 00 | 00 00 00 00 | 36 04 08 00") +
           QByteArray(1, '\0');
}

// Bank 2 of the worked example (tests/data/compiler/worked_example): 1181 bytes.
inline QByteArray workedExampleBank2()
{
    QByteArray expected = "pool.ntp.org";
    expected.append(1024 - expected.size(), '\0');
    expected +=
        bytes("66 00 | 01 00 00 00 | 87 04 08 00 | 01 00 00 00 | 00 00 00 00 | 89 04 08 00 | 02 00 00 00 |"
              "86 04 08 00 | 00 00 00 00 | 02 00 00 00 | 36 04 08 00 | 8C 04 08 00 | 02 00 00 00 |"
              "46 04 08 00");
    expected += bytes("8F 04 08 00 02 00 00 00 | 92 04 08 00 00 00 00 00");
    expected += bytes("92 04 08 00 | 06 00 00 00 | 0A 00 00 00 | 00 00 00 00 | 02 00 00 00 | 01 00 00 00 |"
                      "00 00 80 3F | 00 00 | 01 00");
    expected += bytes("97 04 08 00 | 02 00 00 00 | 03 00 00 00 | 05 00 00 00 | 01 00 00 00 | 00 00 00 00 |"
                      "00 00 00 3F | 02 00 | 00 00");
    expected += QByteArray(1, '\0');
    expected += QByteArray("K\0SC\0pw\0C1\0Temp\0Alarm\0", 22);
    return expected;
}

// Copies a fixture configuration's project files into dir.
inline void copyProject(const QString &fixtureName, const QString &dir)
{
    QDir().mkpath(dir);
    const QDir source(fixture(fixtureName));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), dir + u'/' + name);
}

} // namespace compiler_test
