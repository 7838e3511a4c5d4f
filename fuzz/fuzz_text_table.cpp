// The text table reader: a language's numbered text strings (its menu file
// beside it is empty), and the lines used as number formats printed from
// what it read.
// seeds: Resources/text/*/*.txt
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    mnw.lang = 0;
    static const uint8_t empty_menus[] = "I\n1 version\n";
    fuzz::put_file("Resources/menus/english/Aviora.txt", empty_menus, sizeof empty_menus - 1);
    fuzz::put_file("Resources/text/english/Aviora.txt", data, size);
    fuzz::run_reader([] { MACIBM_load_lang("Aviora.txt"); });
    static const float numbers[] = {3.0e38f, -1.5f};
    for (int t : {626, 145, 146, 147, 148}) {
        char out[128];
        str_format_floats(out, sizeof out, stl.text[t], numbers, 2);
    }
    return 0;
}
