// Fuzz target of the aircraft geometry build: whatever an aircraft file and
// the store files put into the record (element counts, chords, arms, body
// outlines, huge or not a number), the meshes, normals, paint coordinates
// and the shadow raster stay inside their arrays and the image buffer. The
// input is a list of patches on an aircraft whose every part and store
// slot is present: 4 bytes of offset into the file's body, 4 bytes of value;
// its first byte picks the texture resolution.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned char image[ACF_BODY_BYTES];
    static const bool ready = (CON_init_tables(), MACIBM_align_buffers(), true);
    (void)ready;
    if (size < 1) return 0;
    mnw.tex_res = data[0] % 8;

    std::memset(image, 0, sizeof image);
    std::memset(&veh[0], 0, sizeof(veh_struct));
    std::memset(&flt[0], 0, sizeof(flt_struct));
    for (size_t at = 1; at + 8 <= size; at += 8) {
        uint32_t off;
        std::memcpy(&off, data + at, 4);
        off = (off % uint32_t(ACF_BODY_BYTES / 4)) * 4;
        std::memcpy(image + off, data + at + 4, 4);
    }
    acf_take_image(0, image, ACF_BODY_BYTES);

    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (int part = 0; part < VEH_PARTS; part++) {
        v.part_eq[part] = 1;
        f.cos_act_sweep[part] = f.cos_act_dihed[part] = 1.0f;
    }
    v.num_engines = 8;
    for (int w = 0; w < VEH_WPN; w++) v.wpn[w].type = 1;
    load_plane_geo(0, 0, 0, 0);
    return 0;
}
