// Start-up defaults: the display lists of the balloon and the road vehicles,
// the key map, and the first-start value of every setting. The general
// preference file, read afterwards, replaces the values it keeps.
#include "sim/sim.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

// Sine and cosine of a whole number of degrees, any sign.
int whole_deg(int deg)
{
    deg %= 360;
    return deg < 0 ? deg + 360 : deg;
}
float sin_deg(int deg) { return lookup_sin[whole_deg(deg)]; }
float cos_deg(int deg) { return lookup_cos[whole_deg(deg)]; }

// The balloon's envelope, basket and burner, into a new display list. The
// envelope is a surface of revolution traced from the top down, in bands of
// 10 degrees of profile angle and then of 1 degree once it turns in below
// the widest point, where the inside shows and culling goes off.
void make_balloon_list()
{
    constexpr float R = 6.5f;  // envelope radius
    constexpr float basket_bottom = -17.0f;
    constexpr float envelope_bottom = -15.7f + 3.0f;
    auto tex_t = [](float h) { return interp(envelope_bottom, 0.08f, R, 1.0f, h, 0); };

    ren.DL_balloon = (int)glGenLists(1);
    glNewList((GLuint)ren.DL_balloon, GL_COMPILE);

    int cull_on = 1;
    int phi = 0;
    float r = 0.0f, y = R;
    for (;;) {
        if (cull_on && phi < -115) {
            glDisable(GL_CULL_FACE);
            cull_on = 0;
        }
        const int step = cull_on ? 10 : 1;
        const float len = R * sin_deg(10) * (phi == 0 ? 3.0f : 1.0f);
        const int phi2 = phi - step;
        const int m = whole_deg((phi + phi2) / 2);
        const float r2 = r + len * lookup_cos[m];
        const float y2 = y + len * lookup_sin[m];

        glBegin(GL_QUAD_STRIP);
        for (int theta = 0; theta <= 360; theta += 20) {
            const float s = 1.0f - (float)theta / 360.0f;
            const float st = lookup_sin[theta], ct = lookup_cos[theta];
            glTexCoord2f(s, tex_t(y));
            glNormal3f(-st * sin_deg(phi), cos_deg(phi), ct * sin_deg(phi));
            glVertex3f(r * st, y, -r * ct);
            glTexCoord2f(s, tex_t(y2));
            glNormal3f(-st * sin_deg(phi2), cos_deg(phi2), ct * sin_deg(phi2));
            glVertex3f(r2 * st, y2, -r2 * ct);
        }
        glEnd();

        phi = phi2;
        r = r2;
        y = y2;
        if (!(y > envelope_bottom)) break;
    }

    // The basket: four walls and a floor, culling still off.
    constexpr float h = 0.75f;
    constexpr float basket_top = basket_bottom + 1.2f;
    struct corner {
        float x, z;
        float nx, nz;
        float s;
    };
    const corner walls[5] = {
        {-h, -h, 0.0f, -1.0f, 0.1f},
        {h, -h, 0.0f, -1.0f, 1.0f},
        {h, h, 1.0f, 0.0f, 0.1f},
        {-h, h, 0.0f, 1.0f, 1.0f},
        {-h, -h, -1.0f, 0.0f, 0.1f},
    };
    glBegin(GL_QUAD_STRIP);
    for (const corner& c : walls) {
        glNormal3f(c.nx, 0.0f, c.nz);
        glTexCoord2f(c.s, 0.07f);
        glVertex3f(c.x, basket_top, c.z);
        glTexCoord2f(c.s, 0.0f);
        glVertex3f(c.x, basket_bottom, c.z);
    }
    glEnd();
    const corner floor_corners[4] = {
        {-h, h, 0.0f, 0.0f, 0.1f},
        {h, h, 0.0f, 0.0f, 1.0f},
        {h, -h, 0.0f, 0.0f, 1.0f},
        {-h, -h, 0.0f, 0.0f, 0.1f},
    };
    glBegin(GL_QUADS);
    glNormal3f(0.0f, -1.0f, 0.0f);
    for (const corner& c : floor_corners) {
        glTexCoord2f(c.s, 0.0f);
        glVertex3f(c.x, basket_bottom, c.z);
    }
    glEnd();

    // The burner.
    glEnable(GL_CULL_FACE);
    OGL_cube(0.0f, -15.7f + 1.25f, 0.0f, 0.4f, 0.5f, 0.4f, 0.0f, 0.07f, 0.0f, 0.07f, 0.0f);
    glEndList();
}

// One display list around one vehicle model.
int make_vehicle_list(int type)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    init_a_car_geo(type);
    glEndList();
    return (int)list;
}

// A copy into a field shorter than the 500-character buffers, cut to fit.
template <std::size_t N>
void copy_to_field(const char* text, char (&field)[N])
{
    std::size_t i = 0;
    for (; i + 1 < N && text[i] != 0; i++) field[i] = text[i];
    for (; i < N; i++) field[i] = 0;
}

float rand_ratio() { return (float)hl_rand() / (float)hl_rand_max; }

}  // namespace

// A command line that names no key: "(no key) <what it does>". Such a command
// still needs a byte of its own, by which the joysticks, the console, the
// panels and plug-ins issue it: one that no key of the keyboard types.
constexpr char no_key_mark[] = "(no key)";

void SIM_read_key_map()
{
    for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = 0;

    bool keyless[MNW_KEYS] = {};
    if (inf_open(key_path + "Aviora.txt", 0, 2, 1)) {
        VInStream& s = inf[inf_use];
        for (int i = 0; i < MNW_KEYS; i++) {
            const int c = s.get();
            if (c == EOF) break;      // fewer lines: the rest have no key
            if (c == '\n') continue;  // an empty line: no key
            mnw.key[i] = (char)c;
            // the line's start as far as the mark reaches
            bool mark = c == no_key_mark[0];
            int n = 1;
            for (int rest = s.get(); rest != EOF && rest != '\n'; rest = s.get(), n++)
                if (n < (int)sizeof no_key_mark - 1 && rest != no_key_mark[n]) mark = false;
            if (mark && n >= (int)sizeof no_key_mark - 1) keyless[i] = true;
        }
    }
    inf[inf_use].close();
    inf[inf_use].clear();

    // the keyless commands take the lowest bytes above the ASCII range that
    // no other line names, in command order
    bool used[256] = {};
    for (int i = 0; i < MNW_KEYS; i++)
        if (!keyless[i]) used[(unsigned char)mnw.key[i]] = true;
    int next = 0x80;
    for (int i = 0; i < MNW_KEYS; i++) {
        if (!keyless[i]) continue;
        while (next < 256 && used[next]) next++;
        mnw.key[i] = next < 256 ? (char)next : 0;
        if (next < 256) used[next++] = true;
    }
}

int SIM_key_command(int key)
{
    const unsigned char k = (unsigned char)(key & 0xFF);
    if (k == 0) return -1;
    for (int i = 0; i < MNW_KEYS; i++)
        if ((unsigned char)mnw.key[i] == k) return i;
    return -1;
}

void init_gen()
{
    // display lists
    make_balloon_list();
    ren.DL_vett0 = make_vehicle_list(0);
    ren.DL_vett1 = make_vehicle_list(1);
    ren.DL_vett2 = make_vehicle_list(2);
    ren.DL_vett3 = make_vehicle_list(3);
    ren.DL_vett4 = make_vehicle_list(4);
    ren.DL_vett5 = make_vehicle_list(5);
    ren.DL_vett6 = make_vehicle_list(6);
    ren.DL_vett7 = make_vehicle_list(7);
    ren.DL_cop = make_vehicle_list(8);
    ren.DL_fire = make_vehicle_list(9);
    ren.DL_tractor = make_vehicle_list(10);
    ren.DL_boat = make_vehicle_list(11);

    SIM_read_key_map();

    // default aircraft and airport
    C_to_C("KSBD", stg.def_apt_idst);
    C_to_C("Aircraft:Heavy Metal:B747-400 United:United-Air.acf", stg.def_pln_path);
    C_to_C("United-Air.acf", stg.def_pln_file);
    copy_to_field(stg.def_apt_idst, msc.apt_id_str);
    C_to_C((app_path + stg.def_pln_path).c_str(), veh[0].path);
    C_to_C(stg.def_pln_file, veh[0].name);

    // the serial console's throttle calibration: the first reading sets both
    for (int i = 0; i < MNW_PFC_LEVERS; i++) {
        mnw.PFC_thro_min[i] = 9999.9f;
        mnw.PFC_thro_max[i] = -9999.9f;
    }

    // reference, tow and carrier aircraft
    C_to_C((app_path + "Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf").c_str(),
           stg.acf_path_shuttle);
    C_to_C((app_path + "Aircraft:General Aviation:Cessna 172 Skyhawk:Cessna 172SP.acf").c_str(),
           stg.acf_path_tow);
    C_to_C((app_path + "Aircraft:Heavy Metal:KC-10:KC-10.acf").c_str(), stg.acf_path_ref_airforce);
    C_to_C((app_path + "Aircraft:Heavy Metal:KC-10:KC-10.acf").c_str(), stg.acf_path_ref_navy);
    C_to_C((app_path + "Aircraft:Heavy Metal:B-52G NASA:B-52G NASA.acf").c_str(), stg.acf_path_carry);
    stg.ref_v_ktas = 400.0f;
    stg.car_v_ktas = 500.0f;
    stg.ref_alt_ft = 25000.0f;
    stg.car_alt_ft = 45000.0f;
    stg.ref_psi_true = 0.0f;
    stg.car_psi_true = 0.0f;

    set_planet_specs(0);

    // weather
    atm.vis_rep = 10.0f * con.nmtomtrs;
    atm.cld_type[0] = 1;
    atm.cld_type[1] = 0;
    atm.tops_h_MSL[1] = atm.base_h_MSL[1] = 12000.0f * con.fttomtrs;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] = 8500.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[0] = 5000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[1] = 7500.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[2] = 25000.0f * con.fttomtrs;
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = 30.0f + 30.0f * (2.0f * rand_ratio() - 1.0f);
        atm.set_shear_dir[i] = 10.0f + 10.0f * rand_ratio();
        atm.set_wind_spd_kts[i] = 10.0f * rand_ratio();
        atm.set_shear_spd_kts[i] = 5.0f * rand_ratio();
        atm.set_turb_inc[i] = rand_ratio();
    }

    // date and time: 08:00 local on day 90
    mnw.locl_date_jan1 = 90;
    mnw.locl_time = 28800.0f;
    mnw.zulu_time = fltwrap(mnw.locl_time + 28800.0f, 0.0f, 86400.0f);

    // joystick axes
    mnw.joy_AXIS_use[0] = 2;
    mnw.joy_AXIS_use[1] = 1;
    mnw.joy_AXIS_use[3] = 4;
    mnw.joy_rev_axis[3] = 1;

    // waves
    atm.wave_height = 4.0f * con.fttomtrs;
    atm.wave_length_to_height = 15.0f;
    atm.wave_length = atm.wave_length_to_height * atm.wave_height;
    atm.wave_speed = 1.34f * std::sqrt(atm.wave_length * con.mtrstoft) * con.ktstomsc;
    atm.wave_dir = 0;

    // further weather
    atm.meteorite_code = 2;
    atm.rway_fric_code = 0;
    atm.therm_vvi_fpm = 500.0f;
    atm.therm_alt_ft = 10000.0f;
    atm.weather_seed = (char)(hl_rand() * 128 / 32768);
    atm.plot_aurora = 1;
    atm.rwz_check_minutes = 30.0f;
    atm.rwz_max_vis_nm = 15.0f;

    // settings
    mnw.radio_chatter_on = 1;
    stg.text_out = 1;
    stg.warn_bb = 1;
    stg.draw_g_load = 1;
    stg.numacf = 1;
    stg.drawboats = 1;
    stg.drawobjects = 1;
    stg.drawfires = 1;
    stg.auto_coord_helos = 1;
    stg.cus_alt = 5000.0f * con.fttomtrs;
    stg.cus_v = 200.0f * con.ktstomsc;
    stg.start_running = 1;
    stg.reset_on_crash = 1;
    stg.warn_text = 1;
    stg.warn_frame = 1;

    // radios: NAV 111.70, COM 121.00, ADF 210 kHz
    for (int r = 0; r < 2; r++) {
        nav.Nfreq[r] = nav.NfreqSTDBY[r] = 11170;
        nav.Cfreq[r] = nav.CfreqSTDBY[r] = 12100;
        nav.Nfreq[2 + r] = nav.NfreqSTDBY[2 + r] = 210;
    }
    nav.Nfreq[5] = 11170;
    nav.transponder = 1200;
    nav.marker_aud = 1;
    nav.audio_sel = 10;
    nav.gps_type = 1;
    nav.gps_use_index = 1600;
    nav.gps_apt_index = 1600;
    nav.gps_vor_index = 2100;
    nav.gps_ndb_index = 700;
    nav.gps_fix_index = 0;
    nav.baro_setting_HG = 29.92f;

    for (int i = 0; i < 4; i++) net.mp_dig[i] = 128;
    ren.apt_lite_rat = 1.0f;
    rel.real_MTBF_hours = 1000.0f;
    ren.hud_brt = ren.pan_brt = ren.ins_brt = 0.75f;
    ren.ground_is_vis = 1;

    // the user's aircraft starts in the middle of the region grid
    flt[0].i = regn_imax[env.planet] / 2;
    flt[0].j = regn_jmax[env.planet] / 2;

    copy_to_field("Aviora Pilot.txt", msc.log_pilot);
}
