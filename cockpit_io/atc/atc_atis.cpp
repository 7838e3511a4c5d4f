// Broadcasts nobody asked for in person: an airport's terminal information
// from the current weather, and random calls that keep the frequency busy.
#include "cockpit_io/atc/atc_local.h"

#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "world/world.h"

namespace {

// A cloud base above the field as a controller says it: 50-ft steps up to
// 1000 ft, 100-ft steps up to 10000 ft, 500-ft steps above.
int atis_cloud_height(float base_msl, float field_h)
{
    // Rounding to whole feet comes before the step is chosen, so the limits are tested on the
    // figure in feet. A base 960 ft above the field takes the 50-ft step and is said as 950; one
    // at 10300 ft takes 500 and becomes 10500.
    const int ft = atc_round((base_msl - field_h) * con.mtrstoft);
    const int step = ft <= 1000 ? 50 : (ft <= 10000 ? 100 : 500);
    return atc_round((float)ft / (float)step) * step;
}

}  // namespace

// ---------------------------------------------------------------------------
// Terminal information
// ---------------------------------------------------------------------------

void get_ATIS(int apt)
{
    if (apt < 0 || (size_t)apt >= vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[(size_t)apt];

    // These values start from the simulator's own weather. get_METAR is handed pointers to them
    // and is asked by the first runway's position, so an airport without runways is broadcast with
    // the values set here.
    float z_time = mnw.zulu_time;
    int cld_type[2] = {atm.cld_type[0], atm.cld_type[1]};
    float cld_base[2] = {atm.base_h_MSL[0], atm.base_h_MSL[1]};
    float cld_tops[2] = {atm.tops_h_MSL[0], atm.tops_h_MSL[1]};
    float vis = atm.vis_rep;
    int precip = 0, precip2 = 0;
    float temp_sl = con.sl_T_cel, dewp_sl = atm.dewp_sea_C;
    // a report's wind is true and the weather's own magnetic: the report
    // is read in true and the broadcast gives it magnetic, as pilots fly it
    float wnd_true = fltwrap(atm.set_wind_dir_mag[0] - env.mag_var, 0.0f, 360.0f), wnd_spd = atm.set_wind_spd_kts[0];
    float wnd_gus = atm.set_shear_spd_kts[0];
    float baro = con.sl_P_pas * con.pasto_hg;
    if (atm.use_rwz && !a.rwy.empty())
        cockpit_io_imports.get_METAR(a.rwy[0].lat, a.rwy[0].lon, &z_time, cld_type, cld_base, cld_tops, &vis,
                                     &precip, &precip2, &temp_sl, &dewp_sl, &wnd_true, &wnd_spd, &wnd_gus, &baro);

    std::string letter;
    // The letter is drawn anew on each call, so asking twice can give different letters. It is
    // kept because the closing sentence repeats it.
    get_phonetic(code_to_char(int_rand(11, 36)), &letter);

    std::string s = a.apt_name + " information " + letter + ". ";
    // The cast applies to z_time before the division, so the hour is cut off, not rounded: 50399 s
    // gives 13.
    s += std::to_string((int)z_time / 3600) + " hundred zooloo weather. ";

    if (cld_type[0] == 0 && cld_type[1] == 0) {
        s += "Sky clear ";
    } else {
        s += "Sky conditions ";
        for (int i = 0; i < 2; i++) {
            // Layers are read in array order and type 0 is passed over. A type outside 1 to 5
            // would leave its height without a cover word.
            if (cld_type[i] == 0) continue;
            s += std::to_string(atis_cloud_height(cld_base[i], a.h));
            if (cld_type[i] >= 1 && cld_type[i] <= 3) s += " scattered ";
            else if (cld_type[i] == 4) s += " broken ";
            else if (cld_type[i] == 5) s += " overcast ";
        }
    }

    // Up to 0.9 nm the visibility is given in feet to the nearest hundred: 0.5 nm is about 3038 ft
    // and is said as 3000. Beyond that it is whole miles.
    if (vis * con.mtrstonm <= 0.9f) {
        const int ft = atc_round(vis * con.mtrstoft);
        s += "R V R " + std::to_string(atc_round((float)ft / 100.0f) * 100);
    } else {
        s += "visibility " + std::to_string(atc_round(vis * con.mtrstonm));
    }

    // The air is taken to cool 2 degrees per 1000 ft of field height: 15 at sea level becomes 5 at
    // a field 5000 ft up. The same figure decides between snow and rain, with exactly 0 counting
    // as snow.
    const float temp_field = temp_sl - a.h * 2.0f * con.mtrstoft * 0.001f;
    if (precip < 1) s += ". ";
    else s += temp_field <= 0.0f ? ", snow. " : ", rain. ";

    s += "Temperature " + std::to_string((int)temp_field) + " dewpoint " + std::to_string((int)dewp_sl) + ". ";
    // Adding the variation undoes the subtraction made above, so the simulator's own wind comes
    // out magnetic as it was set: 5 with a variation of 10 is held as 355 and spoken as 5.
    app_wind_string(&s, atc_round(fltwrap(wnd_true + env.mag_var, 0.0f, 360.0f)), (int)wnd_spd, 0, (int)wnd_gus);
    s += ", ";
    app_altimeter_string(&s, baro);
    s += ". Arriving and departing ";
    app_current_rway_string(&s, apt, 1);
    s += ". Advise on initial contact you have " + letter + ".";
    SPEECH_speakstring(s, 1);
}

// ---------------------------------------------------------------------------
// Background chatter
// ---------------------------------------------------------------------------

int make_random_call(int can_be_us, int can_change_frq)
{
    // never talk over a transmission still on screen
    if (stl.verbal_timeout > mnw.real_time) return 0;

    std::string s;
    // Kinds 4 to 6 share the vectors branch, and 7 and 8 fall through to the frequency change at
    // the end.
    const int kind = int_rand(1, 8);
    if (kind == 1) {
        start_command_string(&s, 0);
        s += "squawk 1 2 0 0 good day.";
        SPEECH_speakstring(s, 1);
        return 0;
    }
    if (kind == 2) {
        start_command_string(&s, 0);
        s += "reset transponder squawk ";
        app_squawk(&s);
        s += ".";
        SPEECH_speakstring(s, 1);
        return 0;
    }
    if (kind == 3) {
        static const char* const clock[5] = {"10 o-clock,", "11 o-clock,", "12 o-clock,", "1 o-clock,",
                                             "2 o-clock,"};
        start_command_string(&s, 0);
        s += "you have traffic at your ";
        s += clock[int_rand(1, 5) - 1];
        s += " should be no factor.";
        SPEECH_speakstring(s, 1);
        return 0;
    }
    if (kind <= 6) {
        const float z_ft = (float)flt[0].dob_y * con.mtrstoft;
        // Written as a negated test so that an altitude that is not a number also ends the call.
        if (!(z_ft < 20000.0f)) return 0;
        const int us = (can_be_us && flt_rand(0.0f, 1.0f) < 0.1f) ? 1 : 0;
        int offset = int_rand(-45, 45);
        // Small offsets are pushed out to 20 degrees, so that the call asks for a real turn: -5
        // becomes -20, and 0 becomes 20.
        if (offset >= -20 && offset <= 20) offset = offset < 0 ? -20 : 20;
        // The sum may leave the compass range (350 plus 45 gives 395), so the side is taken from
        // the difference, brought within half a circle.
        const int new_hdg = (int)((float)offset + flt[0].psi_mag_act);
        int turn = (int)((float)new_hdg - flt[0].psi_mag_act);
        while (turn > 180) turn -= 360;
        while (turn <= -180) turn += 360;
        start_command_string(&s, us);
        s += turn > 0 ? "turn right heading " : "turn left heading ";
        app_heading_string(&s, new_hdg, 10);
        s += " vectors around a ";
        app_rand_plane(&s, z_ft);
        // The other aircraft is put ahead or on the side away from the turn: a left turn of 25
        // names 1 o-clock, a right turn of 25 names 10 o-clock.
        if (offset < -30) s += " at your 12 o-clock.";
        else if (offset < 0) s += " at your 1 o-clock.";
        else if (offset < 30) s += " at your 10 o-clock.";
        else s += " at your 11 o-clock.";
        SPEECH_speakstring(s, 1);
        // A result of 1 tells the caller that the vectors were addressed to the user.
        return us;
    }
    const int us = (can_be_us && can_change_frq && flt_rand(0.0f, 1.0f) < 0.1f) ? 1 : 0;
    start_command_string(&s, us);
    s += "contact center on ";
    const int mhz = int_rand(118, 134);
    app_freq(&s, mhz, 5 * int_rand(0, 19));
    s += ".";
    SPEECH_speakstring(s, 1);
    // This flag makes the menu offer its check-in line, which clears it again. The result stays 0
    // even when the user was called.
    if (us) atc.waiting_new_frq = 1;
    return 0;
}
