// The flight-data-recorder file's reader: a file the user writes, so no
// bytes may end the program. The sounds and the aircraft it names are
// counted, not loaded.
// Seeds: the hand-made files in fuzz/corpus/fuzz_fdr/ (one of every record,
// line ends of each kind, short and glued records) and the bundled sample:
// seeds: Instructions/*.FDR
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "records/rec_path.h"
#include "screens/screens.h"

namespace {

int sounds = 0;
void count_sound(int slot, const std::string&, const std::string&)
{
    if (slot < 121 || slot > 220) __builtin_trap();
    sounds++;
}
int no_load(int) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    fdr_sound_proc = count_sound;
    fdr_load_proc = no_load;
    fdr.fdr_path = fuzz::put_file("fuzz.FDR", data, size);
    fuzz::run_user_reader([] { fdr_read_file(); });
    // What the replay relies on: every stored row on the globe, every time
    // finite, one sound slot per WARN.
    for (int f = 0; f <= fdr.f_max; f++) {
        const double lat = pat.snap[f].lat_lon_ele[0], lon = pat.snap[f].lat_lon_ele[1];
        if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) __builtin_trap();
    }
    for (const evnt_struct& e : pat.evnt)
        if (!std::isfinite(e.time1) || !std::isfinite(e.time2)) __builtin_trap();
    if (pat.warn.size() > 100) __builtin_trap();
    return 0;
}
