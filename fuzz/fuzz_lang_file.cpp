// The language file parser, from the raw bytes to the text table.
#include "fuzz_input_file.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static lang::TextTable table;
    table.Init_Default_Texts();
    const QString path = fuzz::writeInput(QStringLiteral("Fuzz.lng"), fuzz::bytes(data, size));
    (void)lang::Load_Lang_File(table, path);
    for (const lang::LangLine &line :
         lang::parseLangLines(lang::decodeLangFile(fuzz::bytes(data, size)), table.Text_Count()))
        (void)lang::describeOutcome(line.outcome);
    return 0;
}
