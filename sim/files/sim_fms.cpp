// The FMS flight plan as a file: the two plan indices and all 100 entries
// as typed fields of a text file (version 3), one sequence of calls for
// both saving and loading.
#include <cmath>
#include <cstdio>
#include <string>

#include "sim/sim.h"
#include "records/rec_stl.h"

namespace {

constexpr int win_open = 998;
constexpr int fms_file_type = 9;
constexpr int fms_version = 3;
constexpr int id_dim = 150;
constexpr int alt_dim = 6;

void could_not(const std::string& path = "")
{
    constexpr int txt_could_not = 925;
    MACIBM_alert(0, stl.text[txt_could_not], path, "", "", ALERT_MESSAGE);
}

// Every entry of a plan just read is of a kind the head knows, a number
// where one belongs and a place on the planet.
bool plan_is_sound()
{
    for (int i = 0; i < FMS_ENTRIES; i++) {
        const int kind = nav.fms_type[i];
        if (kind != 0 && kind != 1 && kind != 2 && kind != 3 && kind != 11 && kind != 13) return false;
        const double lat = nav.fms_lat[i], lon = nav.fms_lon[i];
        if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
        if (lat < -90.0 || lat > 90.0 || lon < -180.0 || lon > 180.0) return false;
    }
    return true;
}

void line_end(int mode)
{
    if (mode == IO_MODE_WRITE) ouf << '\n';
}

void gap(int mode)
{
    if (mode == IO_MODE_WRITE) ouf << "  ";
}

}  // namespace

int SIM_fms_plan_io(int opr, const std::string& path)
{
    const int mode = opr == win_open ? IO_MODE_READ : IO_MODE_WRITE;
    VInStream& in = inf[inf_use];
    // A plan is the user's file: one that does not read whole is refused
    // with the plan flown so far kept.
    static nav_struct before;
    if (mode == IO_MODE_READ) before = nav;
    if (mode == IO_MODE_READ) io_soft_scan++;
    const int opened = mode == IO_MODE_READ ? inf_open(path, fms_file_type, fms_version, 0)
                                            : ouf_open(path, fms_file_type, fms_version);
    if (!opened) {
        if (mode == IO_MODE_READ) {
            io_soft_scan--;
            if (in.is_open()) in.close();
        }
        in.clear();
        could_not(path);
        return 0;
    }

    int_io(1, &nav.fms_next_index, mode);
    line_end(mode);
    int_io(1, &nav.fms_disp_index, mode);
    line_end(mode);
    if (mode == IO_MODE_READ) {
        nav.fms_next_index = 0;
        nav.fms_disp_index = 0;
    }

    for (int i = 0; i < FMS_ENTRIES; i++) {
        // The file has no way to show an empty word or a blank inside one.
        char* id = nav.fms_idstr[i];
        char* alt = nav.fms_altstr[i];
        if (id[0] == 0) std::snprintf(id, id_dim, "----");
        if (alt[0] == 0) std::snprintf(alt, alt_dim, "0");
        for (int k = 0; k < id_dim; k++)
            if (id[k] == ' ') id[k] = '_';

        int_io(1, &nav.fms_type[i], mode);
        gap(mode);
        str_io(1, id, mode, id_dim);
        gap(mode);
        str_io(1, alt, mode, alt_dim);
        gap(mode);
        flt_io(1, &nav.fms_lat[i], mode);
        gap(mode);
        flt_io(1, &nav.fms_lon[i], mode);
        line_end(mode);

        if (mode == IO_MODE_READ)
            get_index_from_id(id, nav.fms_type[i], &nav.fms_index[i], nav.fms_lat[i], nav.fms_lon[i]);
    }

    if (mode == IO_MODE_READ) {
        io_soft_scan--;
        const bool sound = in.is_open() && !in.fail() && plan_is_sound();
        if (in.is_open()) in.close();
        in.clear();
        if (!sound) {
            nav = before;
            constexpr int txt_plan_damaged = 790, txt_plan_stays = 791;
            MACIBM_alert(0, stl.text[txt_plan_damaged], path, stl.text[txt_plan_stays], "", ALERT_MESSAGE);
            return 0;
        }
        return 1;
    }
    if (!ouf.commit()) {
        could_not(path);
        return 0;
    }
    return 1;
}

void save_load_fms_plan(int opr)
{
    std::string file = "Unitled.FMS";
    std::string path = "Unitled.FMS";
    if (!platform_imports.opensave(opr, fms_file_type, &file, &path)) return;
    SIM_fms_plan_io(opr, path);
}
