// The ParGen.xml loader the communication settings window opens its file with, and the check its OK
// button runs on what was loaded.
#include "fuzz_input_file.h"
#include "settings/pargen_file.h"
#include "settings/pargen_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("ParGen.xml"), fuzz::bytes(data, size));
    const settings::ParGenLoad load = settings::loadParGen(path);
    if (load.status == settings::ParGenLoad::Status::Loaded)
        (void)settings::Controllo_Dati(load.values);
    return 0;
}
