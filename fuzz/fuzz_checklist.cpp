// The checklist and text-display readers of the menu commands.
// Seeds: the hand-made files in fuzz/corpus/fuzz_checklist/.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/rec_msc.h"
#include "sim/sim.h"

namespace {

std::string chosen;

int choose_file(int, int, std::string* name, std::string* path)
{
    *name = "list.txt";
    *path = chosen;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    chosen = fuzz::put_file("list.txt", data, size);
    platform_imports.opensave = choose_file;
    fuzz::run_reader([] { APPLICATION_handlemenu(1812); });
    if (msc.checklist_max < 0 || msc.checklist_max >= STL_CHECKLIST) __builtin_trap();
    fuzz::run_reader([] { APPLICATION_handlemenu(1809); });
    if (stl.buff_text_disp.size() != size) __builtin_trap();
    return 0;
}
