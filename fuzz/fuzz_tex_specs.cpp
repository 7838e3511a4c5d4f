// seeds: Resources/bitmaps/terrain/*/*.txt
// A land texture's placement file comes with a scenery package: any bytes
// give lists whose entries stand inside their cell and whose road points all
// link to points of their own list, with at most a message (read on this
// thread, as the program reads it: a fatal alert is a finding). The objects
// the file names are not in the scratch folder.
#include "fuzz/fuzz_support.h"

#include "render/render.h"

namespace {

bool unit(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int slot = 7;
    const std::string path = fuzz::put_file("Resources/bitmaps/terrain/spec.txt", data, size);
    fuzz::run_user_reader([&] {
        grab_tex_specs(path, slot);
        for (int k = 0; k < AG_LISTS; k++) {
            const std::vector<ag_obj_struct>& list = ag[slot][k].obj;
            const int n = int(list.size());
            for (const ag_obj_struct& e : list) {
                if (!unit(e.rat_x) || !unit(e.rat_z) || !unit(e.ran_xz) || !unit(e.chance)) __builtin_trap();
                if (!unit(e.rat_x + e.ran_xz) || !unit(e.rat_x - e.ran_xz)) __builtin_trap();
                if (!unit(e.rat_z + e.ran_xz) || !unit(e.rat_z - e.ran_xz)) __builtin_trap();
                if (k == 5 && (e.nex_road < 0 || e.nex_road >= n || e.act_road < 0 || e.act_road >= n))
                    __builtin_trap();
                if (k == 0 && (e.index1 < 0 || e.index2 < 0)) __builtin_trap();
            }
        }
        for (int t = 0; t < REN_LAND_TEXES; t++)
            for (int k = 0; k < AG_LISTS; k++)
                if (t != slot && !ag[t][k].obj.empty()) __builtin_trap();
    });
    init_tex_specs();
    return 0;
}
