// Window 8: the aircraft files of the five special aircraft some flight
// starts put beside the user's (shuttle, tow plane, the two tankers, the
// carrier aircraft) and how a tanker and the carrier aircraft fly. Nothing
// is loaded here: a flight start reads the file when it needs the aircraft.
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

struct acf_file_row {
    float y;
    int text;
    char* path;
};

const acf_file_row acf_file_rows[] = {
    {350.0f, 618, stg.acf_path_shuttle},
    {325.0f, 619, stg.acf_path_tow},
    {300.0f, 691, stg.acf_path_ref_airforce},
    {275.0f, 692, stg.acf_path_ref_navy},
    {250.0f, 693, stg.acf_path_carry},
};

struct acf_number_row {
    float x, y;
    int text;
    float* value;
    int digits;
    float hi;
};

// Tanker column ending at x 255, carrier-aircraft column at x 335; each
// field starts ten units a digit left of its column's end.
const acf_number_row acf_number_rows[] = {
    {205.0f, 165.0f, 694, &stg.ref_v_ktas, 5, 99999.0f},
    {285.0f, 165.0f, 697, &stg.car_v_ktas, 5, 99999.0f},
    {195.0f, 115.0f, 695, &stg.ref_alt_ft, 6, 999999.0f},
    {275.0f, 115.0f, 698, &stg.car_alt_ft, 6, 999999.0f},
    {225.0f, 65.0f, 696, &stg.ref_psi_true, 3, 360.0f},
    {305.0f, 65.0f, 699, &stg.car_psi_true, 3, 360.0f},
};

constexpr float acf_file_x = 55.0f;

}  // namespace

const char* acf_shown_name(const char* path)
{
    for (std::size_t i = std::strlen(path); i-- > 1;)
        if (path[i] == '\\' || path[i] == ':' || path[i] == '/') return path + i + 1;
    return path;
}

void manage_acf()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_SUB, -1.0f, -1.0f, -1.0f, 206.0f, "", &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, -1.0f, wy1, -1.0f, -1.0f, "", &wx1, &wy1);

    for (const acf_file_row& r : acf_file_rows) {
        // kept between frames so that their room is reused
        static std::string name, path;
        name.assign(acf_shown_name(r.path));
        path.assign(r.path);
        if (BTN_select_file(acf_file_x, r.y, &name, &path, 4, 998, stl.text[r.text])) {
            // the setting holds at most 499 characters of the chosen path
            const std::size_t n = path.size() < STG_PATH_DIM - 1 ? path.size() : STG_PATH_DIM - 1;
            std::memcpy(r.path, path.data(), n);
            r.path[n] = 0;
        }
    }

    for (const acf_number_row& r : acf_number_rows)
        BTN_flt_range(r.x, r.y, r.value, r.digits, 0, 0.0f, r.hi, stl.text[r.text]);
}
