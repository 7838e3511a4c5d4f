// Window 4: the weather. The main tab holds the shared panel's weather
// column, the winds at three altitudes, thermals, the real-weather
// download, the runway condition, a radar preview, a new cloud seed and the
// randomiser; the second tab the water waves, the third the aurora and the
// meteorites.
#include <string>

#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_env.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "screens/screens.h"

namespace {

// The rain of the last frame in which the main tab ran.
float old_rain = 0.0f;
bool old_rain_known = false;

// The radar preview box.
constexpr float sx1 = 666.0f, sx2 = 982.0f, sy1 = 46.0f, sy2 = 316.0f;
// The panel's title takes this much of its top.
constexpr float radar_title_dy = 20.0f;

// ===========================================================================
// Main tab
// ===========================================================================

void wxr_download()
{
    if (BTN_bool(670.0f, 440.0f, &atm.download_rwz, stl.text[96], 0)) {
        if (atm.download_rwz) atm.use_rwz = 1;
        atm.rwz_next_check_time = 0.0f;  // due at once
    }
    if (BTN_bool(670.0f, 410.0f, &atm.use_rwz, stl.text[99], 0) && !atm.use_rwz) atm.download_rwz = 0;
    BTN_flt_range(780.0f, 365.0f, &atm.rwz_check_minutes, 2, 0, 5.0f, 60.0f, stl.text[97]);
    BTN_flt_range(930.0f, 365.0f, &atm.rwz_max_vis_nm, 2, 0, 5.0f, 25.0f, stl.text[98]);
    BTN_display_number(940.0f, 440.0f, atm.rwz_percent_downloaded, 3, 0,
                       MACIBM_text_or(1139,
                                      "download|% { This is what percentage of the file is downloaded from the "
                                      "net right now. Of course this resets to 0 every time the file is "
                                      "re-downloaded."));
}

// The three layers' altitudes in feet, each at least 1000 ft above the one
// below (the lowest at least 1000 ft).
void wxr_wind_altitudes()
{
    float ft0[3], ft[3];
    for (int i = 0; i < 3; i++) ft0[i] = ft[i] = atm.set_wind_alt_mtrs[i] * con.mtrstoft;
    BTN_flt(490.0f, 675.0f, &ft[2], 5, 0, 0, stl.text[172]);
    BTN_flt(490.0f, 625.0f, &ft[1], 5, 0, 0, stl.text[173]);
    BTN_flt(490.0f, 575.0f, &ft[0], 5, 0, 0, stl.text[174]);
    if (ft[0] < 1000.0f) ft[0] = 1000.0f;
    if (ft[1] < ft[0] + 1000.0f) ft[1] = ft[0] + 1000.0f;
    if (ft[2] < ft[1] + 1000.0f) ft[2] = ft[1] + 1000.0f;
    // the metres kept unless the feet moved
    for (int i = 0; i < 3; i++)
        if (ft[i] != ft0[i]) atm.set_wind_alt_mtrs[i] = ft[i] * con.fttomtrs;
}

struct wxr_wind_slider {
    float* field;  // the layer's entry 0; layers follow
    float hi;
    int text;
};

void wxr_wind_sliders()
{
    const wxr_wind_slider sliders[5] = {
        {atm.set_wind_spd_kts, 200.0f, 175},
        {atm.set_wind_dir_mag, 360.0f, 176},
        {atm.set_shear_spd_kts, 50.0f, 177},
        {atm.set_shear_dir, 180.0f, 178},
        {atm.set_turb_inc, 9.0f, 179},
    };
    const int colour[3] = {44, 47, 59};
    static const std::string no_label;
    for (int i = 0; i < 3; i++) {
        const float row = 582.0f + 30.0f * (float)i;
        for (int k = 0; k < 5; k++) {
            float* v = &sliders[k].field[i];
            BTN_horz_slider(440.0f, row - 104.0f * (float)(k + 1), 160.0f, colour[i], 0.0f, sliders[k].hi, v, 1,
                            i == 1 ? stl.text[sliders[k].text] : no_label, std::to_string((int)*v));
        }
    }
}

void wxr_thermals()
{
    BTN_flt(770.0f, 675.0f, &atm.therm_alt_ft, 5, 0, 0, stl.text[180]);
    BTN_horz_slider(745.0f, 632.0f, 200.0f, 44, 0.0f, 0.5f, &atm.therm_prt, 1, stl.text[181],
                    std::to_string((int)(atm.therm_prt * 100.0f)));
    BTN_horz_slider(745.0f, 592.0f, 200.0f, 44, 0.0f, 1500.0f, &atm.therm_vvi_fpm, 1, stl.text[182],
                    std::to_string((int)atm.therm_vvi_fpm));
}

// The runway gets wetter or drier as the rain crosses 0.4 and 0.8. Only a
// change of the rain moves it, so a condition chosen by hand stays while
// the rain holds still, also at a threshold.
void wxr_runway_follows_rain()
{
    if (!old_rain_known) {
        old_rain = atm.rain_set;
        old_rain_known = true;
    }
    const float r = atm.rain_set;
    int& code = atm.rway_fric_code;
    if (r != old_rain) {
        if (r >= 0.4f && old_rain <= 0.4f && code < 1) code = 1;
        if (r >= 0.8f && old_rain <= 0.8f && code < 2) code = 2;
        if (r <= 0.8f && old_rain >= 0.8f && code > 1) code = 1;
        if (r <= 0.4f && old_rain >= 0.4f && code > 0) code = 0;
    }
    old_rain = r;
}

void wxr_runway_lists()
{
    BTN_textlist(800.0f, 520.0f, &atm.rway_fric_code, con.lcl_T_cel > 0.0f ? stl.text[184] : stl.text[185],
                 stl.text[186]);
    if (atm.rway_fric_code != 0) BTN_textlist(885.0f, 520.0f, &atm.rway_patchy, stl.text[525], stl.text[183]);
}

float wxr_r() { return (float)hl_rand() / (float)hl_rand_max; }

float wxr_limit(float v, float lo, float hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

}  // namespace

// ===========================================================================
// The randomiser
// ===========================================================================

void scr_randomise_weather()
{
    const float r1 = wxr_r();
    const float wind_strength = r1 * r1;
    const float cloud_strength = 0.01f + 0.99f * wxr_r();
    const float x = 2.0f * wxr_r() - 1.0f;
    atm.rate_change = x < 0.0f ? -x * x : x * x;
    atm.rain_set = cloud_strength * (0.5f + wxr_r());
    atm.tstm_set = cloud_strength * (0.5f + wxr_r());
    atm.burst_prob = wind_strength * (0.5f + wxr_r());
    atm.wind_tbl = wind_strength * (0.5f + wxr_r());
    screens_imports.assign_wind_tbl(1.0f);

    // Stronger clouds sit lower. The factors are drawn from the smallest up
    // and given out from the top down, so the levels come out in order: the
    // lower layer's base lowest, the upper layer's tops highest.
    const float lo = flt[0].terrain_y_cg + 50.0f * con.fttomtrs, hi = 30000.0f * con.fttomtrs;
    auto level = [&](float k) { return wxr_limit(hi - (hi - lo) * cloud_strength * k, lo, hi); };
    atm.tops_h_MSL[1] = level(0.5f + 0.25f * wxr_r());
    atm.base_h_MSL[1] = level(0.75f + 0.25f * wxr_r());
    atm.tops_h_MSL[0] = level(1.0f + 0.25f * wxr_r());
    atm.base_h_MSL[0] = level(1.25f + 0.25f * wxr_r());

    for (int i = 0; i < 2; i++) {
        const int t = (int)(5.0f * cloud_strength * (0.5f + 1.5f * wxr_r()));
        atm.cld_type[i] = t < 0 ? 0 : t > 5 ? 5
                                            : t;
    }
    const float vmax = max_vis_ter_mtrs[env.planet == 1 ? 1 : 0];
    atm.vis_rep = wxr_limit(vmax - (vmax - 100.0f) * cloud_strength * (0.5f + 0.5f * wxr_r()), 100.0f, vmax);
    con.sl_T_cel = -10.0f + 40.0f * wxr_r();
    con.sl_P_pas = (29.8f + (30.2f - 29.8f) * wxr_r()) * con.hg_topas;
    limit_cloud_typ_rat(1);
}

namespace {

void wxr_main_tab()
{
    BTN_subwin(34.0f, BTN_FRAME_SUB, 346.0f, 10.0f, 300.0f, -1.0f, "", &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 656.0f, 10.0f, -1.0f, 316.0f, "", &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 656.0f, 336.0f, -1.0f, 130.0f, "", &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 656.0f, 476.0f, -1.0f, 80.0f, "", &wx1, &wy1);
    BTN_subwin(34.0f, BTN_FRAME_SUB, 656.0f, 566.0f, -1.0f, -1.0f, "", &wx1, &wy1);
    util_atm_apt_tim(4);

    wxr_download();
    wxr_wind_altitudes();
    wxr_wind_sliders();
    wxr_thermals();
    wxr_runway_follows_rain();
    wxr_runway_lists();

    // The picture stays below the panel's title.
    BTN_frame2(BTN_FRAME_PANEL, sx1, sy1, sx2 - sx1, sy2 - sy1, stl.text[347]);
    radar_tex_plot(sx1 + 5.0f, sy1 + 5.0f, sx2 - 5.0f, sy2 - radar_title_dy, sx1 + 5.0f, sy1 + 5.0f, sx2 - 5.0f,
                   sy2 - radar_title_dy, 43, 1.0f, 0.0f);

    if (BTN_action((sx1 + sx2) / 2.0f, 28.0f, 0, 1, stl.text[348]))
        atm.weather_seed = (char)(hl_rand() * 128 / (hl_rand_max + 1));
    if (BTN_action(mnw.win_dx / 2.0f, 28.0f, 0, 1, stl.text[349])) {
        scr_randomise_weather();
        MACIBM_startwind(0, "from randomize weather");
    }

    // Mars has no clouds, rain or real weather to show.
    if (env.planet == 1) {
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.rain_set = atm.tstm_set = 0.0f;
        atm.use_rwz = 0;
    }
}

void wxr_waves_tab()
{
    const float h0 = atm.wave_height * con.mtrstoft;
    float h = h0;
    BTN_flt_range(130.0f, 315.0f, &h, 3, 1, 0.0f, ATM_WAVE_HEIGHT_MAX * con.mtrstoft, stl.text[187]);
    if (h != h0) atm.wave_height = h * con.fttomtrs;
    BTN_display_number(132.0f, 265.0f, atm.wave_length * con.mtrstoft, 3, 0, stl.text[4]);
    BTN_display_number(132.0f, 215.0f, atm.wave_speed * con.msctokts, 3, 0, stl.text[5]);
    float dir = (float)atm.wave_dir;
    BTN_flt_range(130.0f, 165.0f, &dir, 3, 0, 0.0f, 360.0f, stl.text[188]);
    atm.wave_dir = (int)dir;
    BTN_flt_range(130.0f, 65.0f, &atm.wave_length_to_height, 3, 1, 7.0f, 20.0f, "wave length to height ratio");
}

void wxr_sky_tab()
{
    BTN_bool(100.0f, 615.0f, &atm.plot_aurora,
             "|Aurora Borealis visible { Check this to see the Aurora Borealis at night in the Northerly direction", 0);
    BTN_textlist(100.0f, 565.0f, &atm.meteorite_code, stl.text[170], stl.text[171]);
}

}  // namespace

void manage_wxr()
{
    BTN_fillwin(1, 1);
    BTN_tab(0, 0, &stg.wxrW_tab, stl.text[397]);
    BTN_tab(1, 0, &stg.wxrW_tab, stl.text[398]);
    BTN_tab(2, 0, &stg.wxrW_tab, stl.text[526]);
    switch (stg.wxrW_tab) {
    case 0: wxr_main_tab(); break;
    case 1: wxr_waves_tab(); break;
    case 2: wxr_sky_tab(); break;
    default: break;
    }
}
