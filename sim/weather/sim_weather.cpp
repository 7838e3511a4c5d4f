// Real weather: downloads the real-weather file on schedule without holding
// up the frame, reads the report nearest the user aircraft and makes the
// weather follow it.
#include "records/rec_atm.h"
#include "sim/sim.h"

#include <cmath>
#include <cstdio>
#include <map>

// The host is a setting; this default is a placeholder to be replaced by
// the weather service the program is pointed at.
std::string rwz_server = "weather.example.net";
unsigned short rwz_port = 80;
const char* const rwz_file = "/~dorvel/WX/METAR.rwz";

namespace {

// A download is given up after this long (a server that takes the
// connection and never answers must not hold real weather for the session)
// or past this size (the reports of every station fill a few megabytes).
constexpr float rwz_time_limit_s = 120.0f;
constexpr long long rwz_size_limit = (long long)METAR_FILE_MAX_BYTES;

int o_lat, o_lon;           // whole degrees at the last check
float wx_download_started;  // real time the running download began
bool wxr_inited;
float wxr_baseMSL[2], wxr_topsMSL[2];
float wxr_vis, wxr_rain, wxr_tstm;

float wx_limit(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// A direction in degrees brought into 0 ... 360.
float wx_dir_360(float d)
{
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The download lands beside the file and replaces it only when complete,
// so a broken transfer never costs the last good reports.
std::string wx_download_path()
{
    return IO_resolve_path(app_path + "METAR.rwz") + ".download";
}

void wx_start_download()
{
    if (!g_SOC_inited) {
        PCSBSocket::StartupNetworking(g_OT_inited == 0);
        g_OT_inited = 1;
        g_SOC_inited = 1;
    }
    const std::map<std::string, std::string> fields = {{"Host", rwz_server}};
    atm.rwz_download_object = new HTTPClient(rwz_server.c_str(), rwz_port, rwz_file, false, fields, nullptr, 0,
                                             wx_download_path().c_str());
    atm.rwz_download_object->mMaxPayload = rwz_size_limit;
    wx_download_started = mnw.real_time;
}

// The downloaded file holds weather reports: a server's error page or a
// damaged body must not take the place of the last good file.
bool wx_file_is_reports(const std::string& path)
{
    std::string text;
    if (IO_read_checked(path, METAR_FILE_MAX_BYTES, &text, nullptr) != IO_FILE_OK) return false;
    return METAR_text_is_reports(text.data(), text.size());
}

// A finished download that brought the whole file: moves it into place.
bool wx_download_ok(HTTPClient* c)
{
    if (c->GetStatus() == httpstatus_Error) return false;
    int num = c->GetResponseNum();
    if (num < 200 || num > 300) return false;
    if (!c->mComplete) return false;  // cut short
    if (c->mDestFile) {
        std::fclose(c->mDestFile);
        c->mDestFile = nullptr;
    }
    if (!wx_file_is_reports(wx_download_path())) return false;
    return std::rename(wx_download_path().c_str(), IO_resolve_path(app_path + "METAR.rwz").c_str()) == 0;
}

void wx_read_file()
{
    float z_time = 0.0f;
    int obs_vis = 0, obs_den = 0;
    float baro = con.sl_P_pas * con.pasto_hg;
    // reports give the wind's true direction, the layers hold magnetic ones:
    // the layer's wind goes in true and comes back true, whether or not the
    // report has a wind group, and is made magnetic once
    float wind_true = wx_dir_360(atm.set_wind_dir_mag[0] - wx_acf.mag_var);
    int apt = get_METAR((float)wx_acf.lat, (float)wx_acf.lon, &z_time, atm.cld_type, wxr_baseMSL, wxr_topsMSL,
                        &wxr_vis, &obs_vis, &obs_den, &con.sl_T_cel, &atm.dewp_sea_C, &wind_true,
                        &atm.set_wind_spd_kts[0], &atm.set_shear_spd_kts[0], &baro);
    atm.has_rwz = apt >= 0;
    // a folder or a device where the file belongs, or a file of no report
    // (empty, say): said once a run
    static bool told_unreadable = false;
    std::string why;
    if (apt < 0 && !told_unreadable && METAR_file_state(&why) == 0) {
        told_unreadable = true;
        if (why.empty()) why = "It holds no weather report.";
        MACIBM_alert(mnw.top_win, "The real-weather file could not be read:", METAR_file_path(), why,
                     "The weather stays as it is set.", ALERT_MESSAGE);
    }
    if (apt >= 0) atm.set_wind_dir_mag[0] = wx_dir_360(wind_true + wx_acf.mag_var);
    wxr_vis = wx_limit(wxr_vis, 0.0f, atm.rwz_max_vis_nm * con.nmtomtrs);
    con.sl_P_pas = baro * con.hg_topas;
    atm.rate_change = 0.0f;  // real weather does not evolve on its own
    if (apt < 0) return;

    atm.rway_fric_code = 0;
    atm.burst_prob = 0.0f;
    wxr_tstm = 0.0f;
    wxr_rain = 0.0f;
    if (obs_den >= 1 && obs_den <= 3) {
        const float level = 0.25f * float(obs_den);
        if (obs_vis == 2) {
            atm.burst_prob = level;
            wxr_tstm = level;
            atm.rway_fric_code = obs_den - 1;
        } else if (obs_vis == 1) {
            wxr_rain = level;
            atm.rway_fric_code = obs_den - 1;
        }
    }

    // the wind aloft grows from the surface wind of the report
    atm.wind_tbl = 0.0f;
    const float dir = atm.set_wind_dir_mag[0];
    const float gust = atm.set_shear_spd_kts[0];
    atm.set_shear_dir[0] = gust;
    atm.set_turb_inc[0] = 0.05f * atm.set_wind_spd_kts[0];
    atm.set_wind_dir_mag[1] = dir;
    atm.set_wind_spd_kts[1] = 2.0f * atm.set_wind_spd_kts[0];
    atm.set_shear_spd_kts[1] = 0.5f * gust;
    atm.set_shear_dir[1] = atm.set_shear_spd_kts[1];
    atm.set_turb_inc[1] = 0.025f * atm.set_shear_spd_kts[1];
    atm.set_wind_dir_mag[2] = dir;
    atm.set_wind_spd_kts[2] = 2.0f * atm.set_wind_spd_kts[1];
    atm.set_shear_spd_kts[2] = 0.0f;
    atm.set_shear_dir[2] = 0.0f;
    atm.set_turb_inc[2] = 0.0f;
    // the layers stand 4, 8 and 12 km above the ground under the aircraft
    float ground = float(wx_acf.ele) - wx_acf.agl;
    if (!std::isfinite(ground)) ground = 0.0f;
    for (int i = 0; i < 3; i++) atm.set_wind_alt_mtrs[i] = ground + 4000.0f * float(i + 1);
}

}  // namespace

void SIM_real_weather_reset()
{
    delete atm.rwz_download_object;
    atm.rwz_download_object = nullptr;
    o_lat = o_lon = 0;
    wxr_inited = false;
}

void SIM_real_weather_step()
{
    if (!wxr_inited) {
        wxr_inited = true;
        for (int i = 0; i < 2; i++) {
            wxr_baseMSL[i] = atm.base_h_MSL[i];
            wxr_topsMSL[i] = atm.tops_h_MSL[i];
        }
        wxr_vis = atm.vis_rep;
        wxr_rain = atm.rain_set;
        wxr_tstm = atm.tstm_set;
    }

    const int lat = (int)wx_acf.lat;  // toward zero
    const int lon = (int)wx_acf.lon;
    if (lat != o_lat || lon != o_lon) {
        o_lat = lat;
        o_lon = lon;
        atm.rwz_next_check_time = 0.0f;
    }

    bool read_now = false;
    if (mnw.real_time >= atm.rwz_next_check_time && !atm.rwz_download_object) {
        if (atm.download_rwz)
            wx_start_download();
        else
            read_now = true;
        atm.rwz_next_check_time = mnw.real_time + 60.0f * atm.rwz_check_minutes;
    }

    if (mnw.puff20 && atm.rwz_download_object) {
        HTTPClient* c = atm.rwz_download_object;
        atm.rwz_percent_downloaded = wx_limit(c->GetPercentDone(), 0.0f, 100.0f);
        const bool overdue = mnw.real_time - wx_download_started > rwz_time_limit_s;
        if (c->IsDone() || overdue) {
            // whatever the outcome the client goes: a failed download is
            // tried again at the next check time
            read_now = !overdue && wx_download_ok(c);
            delete c;
            atm.rwz_download_object = nullptr;
            if (!read_now) std::remove(wx_download_path().c_str());
        } else {
            c->DoProcessing();
        }
    }

    if (read_now) wx_read_file();

    if (atm.has_rwz) {
        atm.vis_rep += (wxr_vis - atm.vis_rep) * 0.005f * mnw.prd_FM;
        for (int i = 0; i < 2; i++) {
            atm.base_h_MSL[i] = wxr_baseMSL[i];
            atm.tops_h_MSL[i] = wxr_topsMSL[i];
        }
        atm.rain_set = wxr_rain;
        atm.tstm_set = wxr_tstm;
    }
}
