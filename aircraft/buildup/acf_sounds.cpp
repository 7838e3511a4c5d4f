// The user's aircraft's sound slots: per engine its engine, propeller and
// starter sounds by engine and propeller type, then the fixed slots of the
// engine effects, alerts, contact, systems and weather.
#include "aircraft/aircraft_local.h"

namespace {

// Loads the sounds of aircraft slot 0 into numbered sound slots, between a SOUND_start_stop(0) and
// a SOUND_start_stop(1). Sounds that vary with the aircraft are looked up per engine by type,
// where an empty name means no sound; the rest come from constant tables pairing a slot with a
// file. Both groups share one numbering: the engine loop spaces its three sounds eight apart, so
// eight engines fill 0 to 23, and the fixed tables start at 24.
struct acf_sound_slot {
    int slot;
    const char* file;
};

struct acf_sound_row {
    const char* folder;
    const acf_sound_slot* slots;
    // The tables carry no end marker, so the loop in acf_sounds stops by this count alone.
    int n;
};

const acf_sound_slot acf_engine_fx[] = {{24, "AFTERBURNER.WAV"}, {25, "REVERSE_THRUST.WAV"}};
const acf_sound_slot acf_alerts[] = {
    {63, "10ft.wav"}, {62, "20ft.wav"}, {61, "30ft.wav"}, {60, "40ft.wav"}, {59, "50ft.wav"}, {58, "100ft.wav"}, {57, "200ft.wav"}, {56, "300ft.wav"}, {55, "400ft.wav"}, {54, "500ft.wav"}, {53, "1000ft.wav"}, {52, "caut.wav"}, {49, "glid.wav"}, {48, "gwrn.wav"}, {50, "mini.wav"}, {47, "pull.wav"}, {46, "sink.wav"}, {70, "tcas.wav"}, {51, "wshr.wav"}};
const acf_sound_slot acf_contact[] = {{41, "BOOM1.WAV"}, {42, "BOOM2.WAV"}, {43, "BOOM3.WAV"}, {44, "BOOM4.WAV"}, {40, "LAND_WATER.WAV"}, {31, "ROLL_GROUND.WAV"}, {30, "ROLL_RUNWAY.WAV"}, {32, "skid_dry.wav"}, {33, "skid_wet.wav"}};
const acf_sound_slot acf_systems[] = {{38, "climb.wav"}, {37, "descend.wav"}, {68, "dash_MIDDLE.WAV"}, {66, "dash_OUTER.WAV"}, {69, "dot_INNER.WAV"}, {67, "dot_MIDDLE.WAV"}, {64, "mdot.wav"}, {65, "mdas.wav"}, {34, "stall.wav"}, {35, "gear_warn.wav"}, {36, "flap.wav"}, {39, "gear.wav"}, {221, "click.wav"}};
const acf_sound_slot acf_weather[] = {
    {45, "hail_impact.wav"}, {28, "hail.wav"}, {27, "rain.wav"}, {29, "thunder.wav"}, {26, "wind.wav"}};

// The count comes from sizeof, so the table passed in has to be the array itself; a pointer would
// give a wrong count.
#define ACF_ROW(folder, table) \
    { \
        folder, table, int(sizeof(table) / sizeof(table[0])) \
    }
const acf_sound_row acf_fixed_sounds[] = {
    ACF_ROW("engine:", acf_engine_fx),
    ACF_ROW("alert:", acf_alerts),
    ACF_ROW("contact:", acf_contact),
    ACF_ROW("systems:", acf_systems),
    ACF_ROW("weather:", acf_weather),
};
#undef ACF_ROW

// Engine and starter sound of an engine type; empty when it has none.
void acf_engine_sounds(int type, const char** engn, const char** star)
{
    // A type without a sound leaves the caller's pointer as it was, so both must point at an empty
    // string beforehand.
    switch (type) {
    case 0:
    case 1:
        *engn = "ENGINE_RECIPROCATING.wav";
        *star = "STARTER_RECIP.WAV";
        break;
    case 2:
    case 8:
        *engn = "ENGINE_TURBOPROP.wav";
        *star = "STARTER_TURBOPROP.WAV";
        break;
    // Sets the engine sound only, so the starter name stays empty and its slot is not filled;
    // types 6 and 7 do the same.
    case 3: *engn = "ENGINE_ELECTRIC.wav"; break;
    case 4:
        *engn = "ENGINE_LO_BYPASS_JET.wav";
        *star = "STARTER_JET.WAV";
        break;
    case 5:
        *engn = "ENGINE_HI_BYPASS_JET.wav";
        *star = "STARTER_JET.WAV";
        break;
    case 6:
    case 7: *engn = "ENGINE_ROCKET.wav"; break;
    default: break;
    }
}

const char* acf_prop_sound(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5: return "PROPELLER_OF_AIRPLANE.wav";
    case 3: return "PROPELLER_OF_GYRO.wav";
    case 6: return "PROPELLER_OF_LIFTFAN.wav";
    case 7: return "PROPELLER_OF_HELO.wav";
    // An unknown type gives an empty string rather than null, because the caller reads the first
    // character.
    default: return "";
    }
}

}  // namespace

void acf_sounds()
{
    const veh_struct& v = veh[0];
    aircraft_imports.SOUND_start_stop(0);
    for (int e = 0; e < VEH_ENGINES; e++) {
        const char* engn_file = "";
        const char* prop_file = "";
        const char* star_file = "";
        if (have_this_part(0, e, 0)) acf_engine_sounds(v.engn_type[e], &engn_file, &star_file);
        if (have_this_part(0, e, 6)) prop_file = acf_prop_sound(v.prop_type[e]);
        if (engn_file[0]) aircraft_imports.SOUND_fill_buffer(e, "engine:", engn_file);
        // Engine 2 has its engine sound in slot 2, its propeller in 10 and its starter in 18. The
        // step of 8 keeps them apart only while VEH_ENGINES is at most 8.
        if (prop_file[0]) aircraft_imports.SOUND_fill_buffer(e + 8, "engine:", prop_file);
        if (star_file[0]) aircraft_imports.SOUND_fill_buffer(e + 16, "engine:", star_file);
    }
    for (const acf_sound_row& row : acf_fixed_sounds)
        for (int k = 0; k < row.n; k++) aircraft_imports.SOUND_fill_buffer(row.slots[k].slot, row.folder, row.slots[k].file);
    aircraft_imports.SOUND_start_stop(1);
}
