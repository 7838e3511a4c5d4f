// The menu file reader: a language's menu text file into the menu bar tables.
// seeds: Resources/menus/*/*.txt
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    mnw.lang = 0;
    fuzz::put_file("Resources/menus/english/Aviora.txt", data, size);
    fuzz::run_reader([] { MACIBM_read_menus("Aviora.txt"); });
    return 0;
}
