#pragma once

#include "common/program_module.h"
#include "tls/engine.h"

#include <QDateTime>
#include <QFile>
#include <QString>

// The TLS fixtures of tests/data/tls (made by its make_fixtures.sh) and the moment they are judged at.
namespace tls_fixtures {

// Every validity of the fixtures is set around this moment.
inline QDateTime testNow()
{
    return QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC);
}

inline QString dir()
{
    return QStringLiteral(CX_TEST_DATA_DIR "/tls/");
}

inline QString text(const QString &name)
{
    if (name.isEmpty())
        return QString();
    QFile file(dir() + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing TLS fixture %s", qPrintable(name));
    return QString::fromLatin1(file.readAll());
}

inline const QString kPassword = QStringLiteral("fixture-pass");

// The engine of the module the build places beside every test.
inline tls::FoundEngine engine()
{
    return tls::loadEngine(common::programModuleFile(QLatin1String(tls::kEngineModule)));
}

} // namespace tls_fixtures
