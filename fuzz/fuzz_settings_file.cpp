// The reader of Morvex.xml, the program settings beside the program.
#include "app/settings_file.h"
#include "app/workspace.h"
#include "fuzz_input_file.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Workspace workspace;
    workspace.setProgramDir(fuzz::scratchDir());
    fuzz::writeInput(QStringLiteral("Morvex.xml"), fuzz::bytes(data, size));
    settings_file::read(workspace);
    QFile::remove(fuzz::scratchDir() + QStringLiteral("/Morvex.xml.bad"));
    return 0;
}
