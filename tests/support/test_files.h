#pragma once

#include <QByteArray>
#include <QString>

// The tests' own file access: fixtures written and results read back without the program's readers,
// so a fault in those cannot hide itself.
namespace test_support {

// The whole content of the file; empty when it cannot be opened.
QByteArray readAll(const QString &path);

// Makes content the whole file; false when the file cannot be opened or a byte is not written.
bool writeAll(const QString &path, const QByteArray &content);

} // namespace test_support
