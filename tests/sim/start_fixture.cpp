// The small world of the flight-start and traffic tests and the wrappers
// that stand in for the ground probe, the folder listing, the loader, the
// network and the menu commands while it is active.
#include "tests/sim/start_fixture.h"

#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "world/world.h"

// Tests write their settings here and the wrappers below read them or add their records. SetUp
// replaces the whole object, so nothing carries over from one test to the next.
start_fx_state start_fx;

extern "C" {
// With the linker's --wrap option, calls to a symbol go to its __wrap_ version, and __real_
// reaches the original. The names contain the mangled C++ signature, hence extern "C". Changing a
// wrapped function's parameters changes its mangled name, so both names must follow; the return
// type is not part of it and has to be matched by hand.
float __real__Z12find_local_yffPfS_S_PiS0_i(float, float, float*, float*, float*, int*, int*, int);
void __real__Z10load_planei(int);
int __real__Z17opensave_getitemsi(int);
int __real__Z15has_multiplayerv();
void __real__Z15check_for_shiftdd(double, double);
char __real__Z11poly_is_wetii(int, int);
void __real__Z22APPLICATION_handlemenui(int);

float __wrap__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz,
                                            int* i, int* j, int fullcheck)
{
    if (!start_fx.active) return __real__Z12find_local_yffPfS_S_PiS0_i(x, z, vx, vy, vz, i, j, fullcheck);
    *vx = *vy = *vz = 0.0f;
    // A full check over an object returns the object's top; otherwise the test's own ground
    // function answers, or flat ground at 0 if none is set. The cell outputs i and j are not
    // written.
    if (fullcheck && env.over_obs) return env.obj_y_top;
    return start_fx.ground ? start_fx.ground(x, z, fullcheck) : 0.0f;
}

void __wrap__Z10load_planei(int p)
{
    if (!start_fx.active) return __real__Z10load_planei(p);
    // The slot and path are recorded and no file is read, so veh[p] keeps what the caller or the
    // test put into it.
    start_fx.loaded.push_back(p);
    start_fx.loaded_paths.push_back(veh[p].path);
}

int __wrap__Z17opensave_getitemsi(int type)
{
    if (!start_fx.active) return __real__Z17opensave_getitemsi(type);
    // The key is the exact working path, with its closing colon. A folder that is not listed
    // returns 0 items, just like an empty one, and the type argument plays no part.
    auto it = start_fx.folders.find(wrk_path);
    if (it == start_fx.folders.end()) return 0;
    int n = 0;
    for (const start_fx_entry& e : it->second) {
        g_file[n] = e.name;
        // A folder's path ends in a colon so that it can serve as the next key: "/app/Aircraft:"
        // and "Gliders" give "/app/Aircraft:Gliders:". Entries keep their listed order, which
        // decides which file comes first.
        g_path[n] = wrk_path + e.name + (e.folder ? ":" : "");
        g_file_type[n] = e.folder ? 1 : 4;
        n++;
    }
    return n;
}

int __wrap__Z15has_multiplayerv()
{
    if (!start_fx.active) return __real__Z15has_multiplayerv();
    return start_fx.multiplayer;
}

void __wrap__Z15check_for_shiftdd(double lat, double lon)
{
    if (!start_fx.active) return __real__Z15check_for_shiftdd(lat, lon);
    start_fx.shifts.emplace_back(lat, lon);
    // the region moves there, as a full reload would put it
    env.lat_sou = (float)intround((float)(lat - lat_secs_os[0]));
    // A longitude of -121.4 is -122.9 after the offset and rounds to -123. Only the corner moves;
    // the edges lo_x to hi_z stay as they were.
    env.lon_wes = (float)intround((float)(lon - lon_secs_os[0]));
}

char __wrap__Z11poly_is_wetii(int i, int j)
{
    if (!start_fx.active) return __real__Z11poly_is_wetii(i, j);
    // Points off the grid count as dry, which also keeps the i + 1 and j + 1 lookups of the last
    // row and column inside the array.
    auto wet = [](int a, int b) {
        if (a < 0 || b < 0 || a >= REGN_DIM_I || b >= REGN_DIM_J) return false;
        return landuse[a][b] == 14 || landuse[a][b] == 15;
    };
    // One wet corner out of four is enough to make the whole cell wet.
    return wet(i, j) || wet(i, j + 1) || wet(i + 1, j + 1) || wet(i + 1, j);
}

void __wrap__Z22APPLICATION_handlemenui(int code)
{
    if (!start_fx.active) return __real__Z22APPLICATION_handlemenui(code);
    start_fx.menus.push_back(code);
}
}

void StartWorld::SetUp()
{
    // The old value must be saved before the next line overwrites it, because TearDown restores
    // it.
    saved_ogl = g_OGL_inited;
    g_OGL_inited = 0;  // alerts go to standard error
    start_fx = start_fx_state();
    // This has to follow the assignment above, which replaces the flag together with everything
    // else.
    start_fx.active = true;
    CON_init_tables();
    clear_record(flt);
    clear_record(veh[0]);
    // Of the aircraft records only 0 and 1 are cleared; a test that depends on fields of another
    // slot has to set them itself.
    clear_record(veh[1]);
    clear_record(stg);
    clear_record(nav);
    clear_record(scn);
    clear_record(atc);
    clear_record(fpl);
    clear_record(net);
    clear_record(ren);
    std::memset(landuse, 0, sizeof landuse);
    std::memset(planexyz, 0, sizeof planexyz);
    msc = msc_struct();
    // The region's corner and edges are set after this assignment, which would otherwise wipe
    // them.
    env = env_struct();
    set_planet_specs(0);
    env.lat_sou = 46.0f;
    env.lon_wes = -123.0f;
    // The edges lie evenly around the origin, a box of 240 km by 220 km, so position 0, 0 falls in
    // its middle.
    env.lo_x = -120000.0f;
    env.hi_x = 120000.0f;
    env.lo_z = -110000.0f;
    env.hi_z = 110000.0f;
    con.lcl_a = 340.0f;
    vec_apt.clear();
    vec_mod.clear();
    mnw.zulu_time = 43200.0f;
    mnw.sys_offset_hours = 0.0f;
    stg.start_running = 1;
    // The resting height is added to the surface height in the expected results: ground at 500
    // puts the aircraft at 501.5.
    veh[0].h_eqlbm = 1.5f;
    veh[0].the_eqlbm = 2.0f;
    veh[0].V_ref_ms = 40.0f;
    veh[0].num_engines = 1;
    veh[0].m_max = 1000.0f;
    std::snprintf(veh[0].name, sizeof veh[0].name, "Trainer.acf");
    std::snprintf(veh[0].path, sizeof veh[0].path, "Aircraft/Trainer.acf");
    wrk_path = "";
    // This must match the top key of a test's folder listing, closing colon included.
    acf_path = "/app/Aircraft:";
    app_path = "/app/";
}

void StartWorld::TearDown()
{
    start_fx.active = false;
    vec_apt.clear();
    vec_mod.clear();
    // SetUp does not touch these lists, so emptying them here keeps one test's entries out of the
    // next.
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) buc[i][j].vec_ins.clear();
    g_OGL_inited = saved_ogl;
}

int StartWorld::add_airport(const char* id, float lat, float lon, float h, std::vector<float> psis,
                            float len, int tex, int type)
{
    vec_apt_struct a = zero_apt;
    std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.h = h;
    a.apt_type = type;
    // Each heading adds one runway, all with the same position, length and surface; an empty list
    // gives an airport without runways.
    for (float psi : psis) {
        vec_rwy_struct r = zero_rwy;
        r.lat = lat;
        r.lon = lon;
        r.psi_true = psi;
        r.len = len;
        r.surf_tex = tex;
        std::snprintf(r.num_str, sizeof r.num_str, "09");
        a.rwy.push_back(r);
    }
    // The start location depends on there being a runway, so an empty heading list leaves the
    // airport without either.
    if (!a.rwy.empty()) {
        vec_sta_struct s = zero_sta;
        s.lat = lat;
        s.lon = lon;
        s.psi = 123.0f;
        s.sta_name = "Default";
        a.sta.push_back(s);
    }
    vec_apt.push_back(a);
    // The result is the airport's index in vec_apt, valid until the list is cleared.
    return (int)vec_apt.size() - 1;
}

void StartWorld::local(double lat, double lon, double ele, double* x, double* y, double* z)
{
    xdob_xyz_with_latlonel(x, y, z, lat, lon, ele);
}

std::string alerts_of(const std::function<void()>& f)
{
    // This sees alerts only while g_OGL_inited is 0, as SetUp leaves it. Google Test allows one
    // capture of standard error at a time, so f must not start another.
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}
