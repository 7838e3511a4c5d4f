// The words of ATC transmissions: every spoken call is one text assembled
// from these builders. Digits of headings, frequencies and codes are spaced
// so that the voice reads them one by one; counts run together.
#include "cockpit_io/atc/atc_local.h"

#include "aircraft/aircraft.h"
#include "world/world.h"

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

int atc_round(float x)
{
    // The cast truncates toward zero, so half is added away from zero first: 2.5 gives 3 and -2.5
    // gives -3.
    return (int)(x < 0.0f ? x - 0.5f : x + 0.5f);
}

namespace {

char atc_digit(int d)
{
    // An out-of-range digit becomes '0', so callers get exactly one printable character whatever
    // they pass.
    return (d >= 0 && d <= 9) ? (char)('0' + d) : '0';
}

// clang-format off
const char* const atc_phonetic_digits[10] = {"zero", "one", "two",   "three", "four",
                                             // clang-format on
                                             "five", "six", "seven", "eight", "niner"};
const char* const atc_phonetic_letters[26] = {
    // clang-format off
    "alpha", "bravo",   "charlie", "delta",  "echo",    "foxtrot", "golf",   "hotel",  "india",
    "juliet", "kilo",   "leema",   "mike",   "november", "oscar",  "papa",   "quebec", "romeo",
    "sierra", "tango",  "uniform", "victor", "whiskey", "x ray",   "yankee", "zooloo"};
// clang-format on

const char* const atc_plane_types[26] = {
    // clang-format off
    "Cessna 152",     "Cessna 172",     "Piper Warrior",  "Piper Archer",    "Piper Arrow",
    "Beech Duke",     "Tobago",         "Trinidad",       "Mooney",          "Glasair",
    "Lancair",        "Beech Duchess",  "Beech Baron",    "Cessna 310",      "Cessna 414",
    "Pilatus PC 12",  "Beech Starship", "Piaggio Avanti", "Lear 35",         "Lear 55",
    "Cessna Citation", "Boeing 727",    "Boeing 737",     "Boeing 757",      "Boeing 767",
    // clang-format on
    "Airbus A-300"};

}  // namespace

// ---------------------------------------------------------------------------
// Single values
// ---------------------------------------------------------------------------

void get_phonetic(char w, std::string* out)
{
    // Lower-case letters and punctuation match neither range and leave *out as it was, so a caller
    // must pass in a string whose old content it can accept.
    if (w >= '0' && w <= '9') *out = atc_phonetic_digits[w - '0'];
    else if (w >= 'A' && w <= 'Z') *out = atc_phonetic_letters[w - 'A'];
}

void app_rand_plane(std::string* input, float z)
{
    // The two ranges overlap: entries 11 to 17 can be drawn on either side of z 10000. The table
    // is indexed without a check, so both ranges have to stay inside its 26 entries.
    const int i = z < 10000.0f ? int_rand(0, 17) : int_rand(11, 25);
    *input += atc_plane_types[i];
}

void app_freq(std::string* input, int f1, int f2)
{
    // f1 holds the whole part and f2 two decimals: 121 and 5 split into 1, 2, 1 and 0, 5, spoken
    // "1 2 1 point 0 5". The zero in front of a small f2 is kept.
    const int a = f1 / 100;
    const int b = (f1 - 100 * a) / 10;
    const int c = f1 - 100 * a - 10 * b;
    const int d = f2 / 10;
    const int e = f2 - 10 * d;
    *input += atc_digit(a);
    *input += ' ';
    *input += atc_digit(b);
    *input += ' ';
    *input += atc_digit(c);
    *input += " point ";
    *input += atc_digit(d);
    *input += ' ';
    *input += atc_digit(e);
}

void app_squawk(std::string* input)
{
    // Transponder digits are octal, hence 0 to 7. The code goes into the text and is not stored or
    // returned.
    for (int i = 0; i < 4; i++) {
        if (i) *input += ' ';
        *input += atc_digit(int_rand(0, 7));
    }
}

void app_heading_string(std::string* input, int h, int round_to)
{
    h %= 360;
    // The remainder keeps the sign of h, so -10 stays -10 and needs 360 added to become 350. The
    // wind's variable range relies on this when it passes dir - shr_dir.
    if (h < 0) h += 360;
    // The division is done in floats so that it rounds to the nearest step: with round_to 10, 357
    // becomes 360 and 4 becomes 0. A round_to of 0 or less keeps the exact heading.
    if (round_to > 0) h = (int)((float)atc_round((float)h / (float)round_to) * (float)round_to);
    // North is spoken "3 6 0", so a zero, whether given or reached by rounding, is turned into
    // 360.
    if (h == 0) h = 360;
    *input += atc_digit(h / 100);
    *input += ' ';
    *input += atc_digit((h % 100) / 10);
    *input += ' ';
    *input += atc_digit(h % 10);
}

void app_altimeter_string(std::string* input, float baro_inhg)
{
    // Inches are spoken as hundredths without a point, 29.92 as "2992"; the metric form is a whole
    // number.
    if (con.metric_press == 0) {
        *input += "altimeter ";
        *input += std::to_string(atc_round(baro_inhg * 100.0f));
    } else {
        *input += "area QNH ";
        *input += std::to_string(atc_round(baro_inhg * con.hg_tomil));
    }
}

void app_wind_string(std::string* input, int dir, int wnd_spd, int shr_dir, int shr_spd)
{
    // The shear speed is added to the steady wind and the sum is the gust figure: 12 with a shear
    // of 8 is spoken "at 12 gust 20". The sum also decides between calm, light and a full report.
    const int total = wnd_spd + shr_spd;
    if (total < 1) {
        *input += "Wind calm";
        return;
    }
    if (total < 5) {
        *input += "Wind light and variable";
        return;
    }
    if (shr_spd > 5) *input += "Wind shear alert. ";
    *input += "Wind ";
    app_heading_string(input, dir, 10);
    *input += " at ";
    *input += std::to_string(wnd_spd);
    if (shr_dir > 10) {
        *input += " variable ";
        // With dir 10 and shr_dir 20 the limits are -10 and 30, spoken "3 5 0 to 0 3 0".
        app_heading_string(input, dir - shr_dir, 10);
        *input += " to ";
        app_heading_string(input, dir + shr_dir, 10);
    }
    if (shr_spd > 5) {
        *input += " gust ";
        *input += std::to_string(total);
    }
}

// ---------------------------------------------------------------------------
// Call signs and runways
// ---------------------------------------------------------------------------

void start_command_string(std::string* input, int us)
{
    std::string spell;
    // Our own call replaces whatever *input held, while the other branch appends to it. The
    // lengths are bounded by strnlen because the name arrays may be filled to the end without a
    // terminator.
    if (us) {
        *input = std::string(atc.callsign_for_us, strnlen(atc.callsign_for_us, sizeof(atc.callsign_for_us)));
        *input += " ";
        spell.assign(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof(veh[0].tailnum)));
    } else {
        // Five characters are drawn but four are spoken, since the loop below skips the first.
        spell += code_to_char(int_rand(1, 10));
        spell += code_to_char(int_rand(1, 10));
        spell += code_to_char(int_rand(1, 10));
        spell += code_to_char(int_rand(1, 36));
        spell += code_to_char(int_rand(11, 36));
    }
    // the first character (the country prefix) is never spoken
    for (size_t i = 1; i < spell.size(); i++) {
        if (spell[i] == ' ') continue;
        // The word must start empty on each pass: get_phonetic leaves it alone for a character it
        // does not know, and a reused string would repeat the previous word.
        std::string word;
        get_phonetic(spell[i], &word);
        *input += word;
        *input += ' ';
    }
}

void app_current_rway_string(std::string* input, int apt, int check_rwz)
{
    int rwy = 0, direction = 1, ils_loc_found = 0, ils_to_use = 0;
    // The search counts with nav_wrl and rwy_wrl, which it does not declare itself, so a call here
    // can change both.
    get_active_rway(apt, &rwy, &direction, &ils_loc_found, &ils_to_use, check_rwz);
    std::string end, opposite;
    get_rway_strings(apt, rwy, &end, &opposite);
    *input += "runway ";
    *input += (direction == -1 ? opposite : end).substr(0, 3);
    // The side letter is read from the listed end even when the opposite end is in use. Seen from
    // the other direction left and right change places, so 'L' with direction -1 is spoken
    // "right"; center stays.
    const char suffix = end.size() > 4 ? end[4] : '\0';
    if (suffix == 'L') *input += direction == 1 ? " left" : " right";
    else if (suffix == 'C') *input += " center";
    else if (suffix == 'R') *input += direction == 1 ? " right" : " left";
}
