// The star catalogue reader: any bytes give lists that open and close in
// pairs, in rising classes, with every star inside a list.
// seeds: Resources/*nav?data/astro.dat
#include "fuzz/fuzz_support.h"

#include <cmath>

#include "render/render.h"

namespace {

struct check_sink : star_sink {
    bool open = false;
    int last = -1;
    void open_list(int k) override
    {
        if (open || k < 0 || k > 5 || k <= last) __builtin_trap();
        open = true;
        last = k;
    }
    void close_list() override
    {
        if (!open) __builtin_trap();
        open = false;
    }
    void vertex(float x, float y, float z) override
    {
        if (!open) __builtin_trap();
        const float r = std::sqrt(x * x + y * y + z * z);
        if (std::isfinite(r) && r > 1760.0f) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::put_file("astro.dat", data, size);
    fuzz::run_reader([&] {
        check_sink sink;
        stars_read(path, &sink);
        if (sink.open) __builtin_trap();
    });
    return 0;
}
