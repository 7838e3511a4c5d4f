// BMP decoding into the image buffers (everything short of the upload), for
// each pixel size a texture can ask for, and the same read of a picture the
// user supplies.
// seeds: Resources/bitmaps/blank.bmp
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string path = fuzz::put_file("Resources/bitmaps/fuzz.bmp", data, size);
    for (int bytes : {1, 3, 4})
        fuzz::run_reader([&] {
            int full_width = 0;
            load_bmp_into_scratch(path, 468, tex_type_upload, bytes, filt_rgb, &full_width);
        });
    // A picture the user supplies: damage is a verdict, never a fatal alert,
    // and a picture up to the user limit is halved to fit.
    fuzz::run_user_reader([&] {
        std::string file, fault;
        OGL_texbmp_user(tex_type_buffer, 468, filt_rgb, path, &file, &fault);
    });
    return 0;
}
