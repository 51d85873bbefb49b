// The whole compile: one input split at the first two "\0\0\0" separators into ParGen.xml,
// IEC61850_Variables.xml and TLS_Known_Cert.xml, compiled to both banks and written to bin/.
#include "app/workspace.h"
#include "compiler/bank_build.h"
#include "fuzz_input_file.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray separator("\0\0\0", 3);
    const QByteArray input = fuzz::bytes(data, size);
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < 2) {
        const qsizetype at = input.indexOf(separator, from);
        if (at < 0)
            break;
        parts.append(input.mid(from, at - from));
        from = at + separator.size();
    }
    parts.append(input.mid(from));
    while (parts.size() < 3)
        parts.append(QByteArray());

    Workspace workspace;
    workspace.Conf_Dir = fuzz::scratchDir();
    workspace.Set_Files();
    fuzz::writeInput(QStringLiteral("ParGen.xml"), parts[0]);
    fuzz::writeInput(QStringLiteral("IEC61850_Variables.xml"), parts[1]);
    fuzz::writeInput(QStringLiteral("TLS_Known_Cert.xml"), parts[2]);
    compiler::Build_Bank_Files(workspace, u'.');
    return 0;
}
