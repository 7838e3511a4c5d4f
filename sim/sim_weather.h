// Weather: the METAR reader, the real-weather download, the wind layers and
// the wind at the aircraft, the standard atmosphere, the ambient
// precipitation and cloud drift, and the environment step that runs them
// every frame. Included by sim/sim.h.
#pragma once

#include <cstddef>
#include <string>

// ---- METAR reader ----------------------------------------------------------

constexpr int METAR_LINE_DIM = 500;  // a report line keeps at most 499 characters
constexpr int METAR_WORDS = 40;      // words of a report looked at
constexpr int METAR_WX_GROUPS = 3;   // present-weather groups kept

// What one report gives. Outputs whose word is absent keep the value the
// caller put in; the cloud layers and the weather class are always reset.
struct metar_struct {
    float z_time;       // report time, s of the day (zulu)
    int cld_type[2];    // 0 none, 3 FEW/SCT, 4 BKN, 5 OVC
    float cld_base[2];  // m above sea level
    float cld_tops[2];
    float vis;          // m
    int obs_vis;        // weather class: 0 none, 1 rain-type, 2 thunderstorm-type
    int obs_den;        // weather level 0 ... 3
    float temp_SL;      // deg C, reduced to sea level
    float dewp_SL;      // deg C
    float wnd_dir_true;  // degrees true, as reports give them
    float wnd_spd_kts;
    float wnd_gus;    // gust increment over the wind speed, kt
    float baro_inhg;  // altimeter setting
    int obs_light;    // 1 when every weather word carries the "-" of light intensity
    int cld_vv[2];    // 1 where the layer is a vertical visibility: the sky obscured
    int vis_more;     // 1 when the visibility is a lower bound ("P6SM")

    // What the report itself says, for a reader that tells it in words (the
    // values above follow the simulator's rules). Each report starts them
    // from nothing.
    int wnd_rep;                  // 1 when the surface wind is given in figures
    int wnd_vrb;                  // 1 when its direction is variable ("VRB")
    float wnd_gus_rep;            // the wind group's own gust over its speed, kt (0 none)
    int ws_rep;                   // 1 for a wind-shear group "WS020/27045KT":
    float ws_ft, ws_dir, ws_kts;  // its height (ft), direction and speed (kt)
    int temp_rep, dewp_rep;       // 1 when the report gives them
    float temp_C, dewp_C;         // as reported
    int sky_rep;                  // METAR_SKY_...
    int cld_few[2];               // 1 where the layer is "FEW", not "SCT"
    int vis_10k;                  // 1 for "9999" or "CAVOK": 10 km or more
    float vis_sm;                 // a visibility in statute miles as written ("10SM" 10, "1 1/2SM" 1.5), -1 none
    int vis_bound;                // its "M" (less than, -1) or "P" (more than, 1), 0 neither
    int auto_rep;                 // 1 for an automatic station's report ("AUTO")
    int wx_n;                     // present-weather groups as written ("+TSRA", "BR")
    char wx[METAR_WX_GROUPS][12];
    int wx_missing;  // 1 for "//": the station could not observe it
    int line_cut;    // 1 when the line is longer than the reader keeps
};

// How a report gives its sky (metar_struct.sky_rep).
enum { METAR_SKY_NONE = 0,
       METAR_SKY_LAYERS,
       METAR_SKY_CLEAR,
       METAR_SKY_NSC,
       METAR_SKY_NCD,
       METAR_SKY_CAVOK };

// Whether w is a present-weather group: an intensity or "VC", at most one
// descriptor, and two-letter phenomena ("-SHRA", "+TSRA", "VCFG", "TS").
bool METAR_is_weather_group(const char* w);

// The airport key of apt_hash: the first four identifier bytes read as one
// 32-bit integer.
int32_t METAR_station_key(const char* id4);

// The report of text[0 .. len) nearest (lat_des, lon_des) among stations in
// apt_hash within 1 degree of latitude and of longitude: copies its line
// into line (at most 499 characters and a terminator), writes the station's
// elevation and returns its index in vec_apt; -1 when none qualifies.
// The n_skip stations of skip (indices in vec_apt) are passed over.
int METAR_pick(const char* text, size_t len, float lat_des, float lon_des, char line[METAR_LINE_DIM],
               float* elev_mtrs, int* line_cut = nullptr, const int* skip = nullptr, int n_skip = 0);
// The station of text[0 .. len) with a report nearest (lat, lon) at any
// distance, and that distance in nautical miles; -1 when no report's
// station is in apt_hash.
int METAR_nearest_station(const char* text, size_t len, float lat, float lon, float* dist_nm);

// Whether text[0 .. len) reads as a file of weather reports: no zero bytes,
// and at least one line of a report's form (a four-character station, then
// the day and time of the observation, "DDHHMMZ", with "METAR" or "SPECI"
// allowed in front).
bool METAR_text_is_reports(const char* text, size_t len);

// Decodes one report line into m for a station at elev_mtrs.
void METAR_decode(const char* line, float elev_mtrs, metar_struct* m);

// Reads "metar.rwz" in the program folder, picks the report nearest the
// position and decodes it into the outputs; the index in vec_apt of the
// station's airport, or -1 (nothing written) when the file cannot be opened
// or no station is within reach. The wind direction is true both ways, as
// reports give it: a report without a wind group hands back what came in,
// so a caller holding a magnetic wind converts it before and after.
int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base, float* cld_tops,
              float* vis, int* obs_vis, int* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir_true,
              float* wnd_spd_kts, float* wnd_gus, float* baro_inhg);
// The same for a caller that keeps a whole report: *m holds the values kept
// where the report has no word; the station's elevation goes to *elev_mtrs
// and is used for the sea-level values unless sea_level is 0.
int METAR_report_at(float lat_des, float lon_des, int sea_level, metar_struct* m, const int* skip = nullptr,
                    int n_skip = 0);
// The station of the weather file with a report nearest (lat, lon) at any
// distance (METAR_nearest_station); -1 when the file cannot be opened or
// names no station known.
int METAR_nearest_report(float lat, float lon, float* dist_nm);

// The real-weather file "metar.rwz" in the program folder: its path as the
// system finds it, and whether it is there (-1 no, 0 present but holding
// no report, 1 reports). Something there that cannot be read as a file (a
// folder, a device, one longer than METAR_FILE_MAX_BYTES) holds no report,
// and *why, when given, says why (else it is left empty).
inline constexpr std::size_t METAR_FILE_MAX_BYTES = 64u * 1024 * 1024;
std::string METAR_file_path();
int METAR_file_state(std::string* why = nullptr);

// ---- real weather ----------------------------------------------------------

// The server the real-weather file comes from and its path there. The host
// is a setting (tests point it at 127.0.0.1); the port likewise.
extern std::string rwz_server;
extern unsigned short rwz_port;
extern const char* const rwz_file;

// The download cycle and the application of the nearest report: step 5 of
// the environment step, each frame while atm.use_rwz is set.
void SIM_real_weather_step();
// Forgets the real-weather state kept between frames (the last whole-degree
// position, the report targets) and deletes a download in progress.
void SIM_real_weather_reset();

// ---- wind ------------------------------------------------------------------

// Blends the three wind layers toward random layers of the windiness
// atm.wind_tbl with weight newpart (0 no change, 1 replace).
void assign_wind_tbl(float newpart);
// The five layer values at alt_mtrs, interpolated linearly between layers.
void get_wind(float alt_mtrs, float* wind_spd_kts, float* wind_dir_mag, float* shear_spd_kts,
              float* shear_dir_deg, float* turb_inc);

// The wind at the user aircraft (steps 7 to 11 of the environment step):
// layer values, gusts, microbursts and the lagged wind vector.
void SIM_wind_step();
// The layers' steady wind at the user aircraft at once, without gusts or
// bursts: for a flight placed in the air, whose airspeed counts from it.
void SIM_wind_steady();

#include "records/rec_wind.h"
#include "world/world.h"

// ---- standard atmosphere ---------------------------------------------------

// find_standard_rho, find_temp_cel and find_current_rho_rat: world/world.h.

// ---- ambient precipitation and cloud drift --------------------------------

// Cloud density and rain, snow and hail at the user aircraft (lagged).
void SIM_precip_step();
// Moves the cloud field and its shadow with the wind at the cloud layer.
void SIM_cloud_drift_step();

// ---- the environment step --------------------------------------------------

// Once per frame, also while paused: clock, sound and controls, real
// weather, weather evolution, wind, weather limits, ambient precipitation
// and cloud drift, local air and waves, the recorder and the data output.
void WORLD_math_all_cases();

// Its pieces, in the order it runs them.
// What the weather steps read of the user aircraft (wx_acf) from its flight
// state and the region's magnetic variation.
void SIM_read_aircraft();
struct tm;
// Local time and day of the year from the computer's clock; zulu time from
// the time zone of the longitude (15 degrees an hour).
void SIM_clock_from_system(const struct tm& now, double lon_deg);
// Midnight moves the day of the year (360 days) forward or back.
void SIM_date_change(float prev_locl, float locl);
void SIM_weather_evolve();
void SIM_weather_limits();
// The local air at the user aircraft into con, and the wave speed.
void SIM_local_air();
// The data rows are due this frame (at net.data_rate a second).
bool SIM_data_send_due();
