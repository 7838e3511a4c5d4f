// The host callbacks of the first 34 slots of the callback table: screen,
// mouse and camera, drawing state, text and numbers, other aircraft, keys,
// joystick commands and speech, paths, versions, the log, menus, and
// restarts. Every value a plug-in passes is checked: an index outside its
// table reads 0 and writes nothing, texts are read up to a bound, and text
// handed back never exceeds the buffer sizes of plg_abi.h.
#include "net/net_local.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "cockpit_io/cockpit_io.h"
#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

// Answers plug-in calls by checking them and turning them into the simulator's own calls and
// global records. Each callback first passes plg_on_main, directly or through plg_menu_item; a
// call that fails there returns 0, -1 or nothing and leaves the caller's outputs unwritten.
// Plug-in numbers for fonts, textures, languages and commands are translated through the constant
// tables, text goes in and out through the bounded plg_ copy helpers, and colours pass through one
// shared palette entry. Refusals that are logged ask plg_line_due first, but the refusal itself
// does not depend on its answer.
int gPropFontsSDK = 0;

namespace {

// One font's character width and height, and whether it holds digits only; AVGetFontDimensions
// hands these out unchanged.
struct AVFontInfo {
    int width, height, digitsOnly;
};
// Sizes the three font tables, which share one index. A row left out of a table would not fail to
// compile but read as zeros, so a new font needs an entry in each.
constexpr int PLG_FONTS = 18;
constexpr AVFontInfo av_FontProperties[PLG_FONTS] = {
    {6, 10, 0}, {7, 10, 0}, {6, 10, 0}, {6, 10, 0}, {10, 10, 0}, {6, 11, 0}, {6, 11, 0}, {6, 11, 0}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {14, 11, 0}};
// Character set per font number while gPropFontsSDK is 0. Only the first five entries differ from
// the proportional table below.
constexpr int av_Charsets[PLG_FONTS] = {101, 101, 101, 101, 102, 109, 110, 111, 112,
                                        113, 114, 112, 113, 114, 115, 116, 117, 103};
constexpr int av_CharsetsProportional[PLG_FONTS] = {100, 100, 100, 100, 100, 109, 110, 111, 112,
                                                    113, 114, 112, 113, 114, 115, 116, 117, 103};
// The texture numbers behind the plug-in's choices 0, 1 and 2.
constexpr int av_Textures[3] = {468, 424, 425};
// The index is the language number plug-ins see, the value is the one in mnw.lang. Entry 0 holds
// -1, and 0 is also the answer for a language not listed.
constexpr int av_Language_Table[7] = {-1, 0, 1, 2, 3, 4, 5};
// Sizes both command tables below, which are indexed by the same command number.
constexpr int PLG_COMMANDS = 94;
// Gives the index into mnw.key for a command, -1 where it has no key. Command 6, for example,
// leads to key 7, and command 8 does nothing. Several commands may share a key, as 13 and 15 do
// with 18.
constexpr int av_CommandKeys[PLG_COMMANDS] = {
    // clang-format off
    0,  1,  2,  3,  4,  5,  7,  8,  -1, 9,  10, 13, 11, 18, 12, 18, 15, 14, 20, -1, -1, 22, 23, 24,
    // clang-format on
    25, -1, -1, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
    73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, -1, 89, 90, -1, 92, 6};
// Gives the joystick function code for a command; command 10, for example, becomes code 13. Unlike
// the key table it has no -1 entries.
constexpr int av_JoyButtons[PLG_COMMANDS] = {
    // clang-format off
    0,   2,   3,   4,   5,   6,   7,   8,   9,   10,  13,  14,  15,  16,  17, 18, 21, 19, 20,
    22,  24,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  37,  43,  44, 41, 42, 39, 40,
    45,  46,  54,  47,  48,  49,  50,  51,  52,  57,  58,  62,  63,  68,  66, 67, 72, 73, 69,
    70,  61,  74,  75,  76,  80,  78,  77,  102, 103, 104, 105, 106, 107, 108, 111, 101, 110, 97,
    98,  109, 112, 113, 114, 12,  23,  117, 116, 115, 90,  91,  92,  93,  94, 95, 11, 85};
// clang-format on
constexpr int PLG_TEXT_MAX = 4096;  // longest text read from a plug-in
// The 300 menu numbers AVCreateMenu may hand out; plg_menu_made is indexed by the number minus the
// first.
constexpr int PLG_FIRST_MENU = 1220, PLG_LAST_MENU = 1519;
// The menus plug-ins made: the only ones a plug-in may remove (the others
// are the program's own).
bool plg_menu_made[PLG_LAST_MENU - PLG_FIRST_MENU + 1];

// Turns a plug-in's text into an owned string. Null becomes empty, and reading stops after
// PLG_TEXT_MAX bytes even if no terminator has been found.
std::string plg_text(const char* s)
{
    return s ? std::string(s, strnlen(s, PLG_TEXT_MAX)) : std::string();
}

// Copies text into a plug-in's buffer, where cap counts the terminator: with 500, at most 499
// characters and the zero are written. A null buffer is skipped, but the source must not be null.
void plg_copy_out(char* out, const char* in, size_t cap)
{
    if (!out || cap == 0) return;
    // Bounds the read as well as the write, so a fixed field without a terminator is not read past
    // cap - 1 bytes.
    const size_t n = strnlen(in, cap - 1);
    std::memcpy(out, in, n);
    out[n] = 0;
}

// Copies a plug-in's text into a fixed field, always terminated.
void plg_copy_in(char* field, size_t cap, const char* in)
{
    // cap must be at least 1, or cap - 1 would wrap round to a huge value.
    const std::string s = plg_text(in);
    const size_t n = std::min(s.size(), cap - 1);
    std::memcpy(field, s.data(), n);
    field[n] = 0;
}

// Puts the colour into palette entry 93, which the text and number callbacks then draw with. With
// null the entry keeps what the last call left there.
void plg_set_color(const float* rgb)
{
    if (!rgb) return;
    for (int k = 0; k < 3; k++) col_rgb[93][k] = rgb[k];
}

// Callers must have checked font against PLG_FONTS; there is no check here.
int plg_charset(int font)
{
    return gPropFontsSDK ? av_CharsetsProportional[font] : av_Charsets[font];
}

// Latitude in degrees of the origin of the local coordinates. It is read afresh on each
// conversion, so local positions a plug-in has kept no longer fit once env changes.
double plg_ref_lat()
{
    return env.lat_sou + lat_secs_os[env.planet == 1 ? 1 : 0];
}

// Longitude of the same origin; it must pick its offset by the same planet test as the latitude.
double plg_ref_lon()
{
    return env.lon_wes + lon_secs_os[env.planet == 1 ? 1 : 0];
}

// Degrees to radians by multiplying, radians to degrees by dividing.
constexpr double PLG_DEG = M_PI / 180.0;

// An item put in (or its title set) by the call `who`, told by that name
// when refused.
int32_t plg_menu_item(const char* who, int32_t menu, int32_t item, const char* name, int32_t check)
{
    // A failed thread check and a number outside the menu tables both give -1, the value that
    // plug-ins see as a refusal.
    if (!plg_on_main(who) || menu < 0 || menu >= MNW_MENUS || item < 0 || item >= MNW_ITEMS) return -1;
    // Packs menu and item into one negative command code: menu 1220, item 3 gives -(122000 + 3 +
    // 2) = -122005. The 2 added keeps the highest possible code at -2, clear of the -1 that means
    // refused. Codes stay distinct as long as item numbers stay below 100.
    const int code = -(menu * 100 + item + 2);
    const std::string text = plg_text(name);
    // the menu bar ends the program on an item name it cannot hold
    if (text.size() >= MENU_NAME_MAX) {
        // Only the log line depends on this test; the item is refused either way. The name is cut
        // to 60 characters for the log.
        if (plg_line_due(who))
            xer << who << ": a plug-in's menu item \"" << net_log_text(text.substr(0, 60)) << "\" is "
                << text.size() << " characters long, at most " << MENU_NAME_MAX - 1 << " fit, refused.\n";
        return -1;
    }
    MACIBM_append_menu(menu, item, code, text, check);
    return code;
}

}  // namespace

// ---- screen, mouse, drawing state ------------------------------------------

extern "C" {

// Sizes lose their fraction in the cast, and a null output is simply skipped, as in the other
// callbacks that return values through pointers.
void AVGetScreenSize(int32_t* w, int32_t* h)
{
    if (!plg_on_main(__func__)) return;
    if (w) *w = (int)mnw.win_dx;
    if (h) *h = (int)mnw.win_dy;
}

void AVGetMouseLocation(int32_t* x, int32_t* y, int32_t unclamped)
{
    if (!plg_on_main(__func__)) return;
    if (x) *x = (int)mnw.mx;
    if (y) {
        // Unless unclamped is set, y stops at 750 units above the window offset: with an offset of
        // 0, a mouse at 760 reads 750. There is no lower limit.
        const float band = mnw.y_off + 750.0f;
        *y = (!unclamped && mnw.my > band) ? (int)band : (int)mnw.my;
    }
}

// Translates the plug-in's flags into one OGL_setstate call, so the whole state is set each time
// and nothing can be left as it was.
void AVSetGraphicsState(int32_t fog, int32_t texUnits, int32_t lighting, int32_t alphaTesting,
                        int32_t alphaBlending, int32_t depthTesting, int32_t depthWriting)
{
    if (!plg_on_main(__func__)) return;
    // Two independent flags become one of four alpha modes; blending without testing, for example,
    // gives OGL_AL_BLEND.
    const int al = alphaTesting ? (alphaBlending ? OGL_AL_BOTH : OGL_AL_TEST)
                                : (alphaBlending ? OGL_AL_BLEND : OGL_AL_NONE);
    // A unit count below 0 counts as 0 and one above 4 as 4, in line with the units 0 to 3 that
    // AVBindTexture2d accepts.
    OGL_setstate(fog ? OGL_FOG_ON : OGL_FOG_OFF, texUnits < 0 ? 0 : (texUnits > 4 ? 4 : texUnits),
                 lighting ? OGL_LIT_ON : OGL_LIT_OFF, al,
                 depthTesting ? OGL_DEPTH_TEST_ON : OGL_DEPTH_TEST_OFF,
                 depthWriting ? OGL_DEPTH_WRITE_ON : OGL_DEPTH_WRITE_OFF);
}

void AVBindTexture2d(int32_t textureId, int32_t unit)
{
    if (!plg_on_main(__func__) || unit < 0 || unit > 3) return;
    OGL_bind(textureId, unit);
}

// Finds names by probing upward from 9142 with glIsTexture. Counting id on after each find keeps
// the names of one call distinct, since OpenGL reports a name as a texture only once it has been
// bound. A count of 0 or less writes nothing, and 65536 is the most one call fills.
void AVGenerateTextureIDs(int32_t* ids, int32_t count)
{
    if (!plg_on_main(__func__) || !ids) return;
    GLuint id = 9142;
    for (int i = 0; i < count && i < 65536; i++) {
        while (glIsTexture(id)) id++;
        ids[i] = (int32_t)id++;
    }
}

int32_t AVGetTexture(int32_t which)
{
    if (!plg_on_main(__func__) || which < 0 || which > 2) return 0;
    return av_Textures[which];
}

// Places a point on a sphere into a flat frame that touches it at the reference point, with x to
// the east, y up and z to the south. A point straight above the origin at alt 100 comes out as 0,
// 100, 0; distant ground gets a negative y because of the curvature.
void AVWorldToLocal(double lat, double lon, double alt, double* x, double* y, double* z)
{
    if (!plg_on_main(__func__)) return;
    const double a = plg_ref_lat() * PLG_DEG, R0 = con.planet_rad, R = R0 + alt;
    const double f = lat * PLG_DEG;
    // The longitude difference is brought into -180 to 180 degrees, so the date line does no harm:
    // from reference 179 to longitude -179 it goes from -358 to 2 degrees.
    double d = (lon - plg_ref_lon()) * PLG_DEG;
    if (d < -M_PI) d += 2 * M_PI;
    if (d >= M_PI) d -= 2 * M_PI;
    // t and u are the offsets from the origin measured away from the planet's axis and southward
    // along it. The lines for y and z then turn them by the reference latitude into up and south.
    const double t = std::cos(d) * std::cos(f) * R - R0 * std::cos(a);
    const double u = R0 * std::sin(a) - std::sin(f) * R;
    if (x) *x = std::sin(d) * std::cos(f) * R;
    if (y) *y = t * std::cos(a) - u * std::sin(a);
    if (z) *z = u * std::cos(a) + t * std::sin(a);
}

// Undoes AVWorldToLocal and must use the same origin and radius, or a round trip would shift the
// point.
void AVLocalToWorld(double x, double y, double z, double* lat, double* lon, double* alt)
{
    if (!plg_on_main(__func__)) return;
    const double a = plg_ref_lat() * PLG_DEG, R0 = con.planet_rad;
    // q and s turn the local offsets back into planet axes: q is the distance from the axis in the
    // reference meridian's plane, s the southward distance from the equator. With x they give the
    // distance r from the centre, and so the altitude.
    const double q = R0 * std::cos(a) + y * std::cos(a) + z * std::sin(a);
    const double s = z * std::cos(a) - y * std::sin(a) - R0 * std::sin(a);
    const double r = std::sqrt(s * s + x * x + q * q);
    const double la = std::asin(-s / r);
    // The arcsine gives at most 90 degrees either way, so the longitude found lies within 90
    // degrees of the reference. The loops below bring the sum back into -180 to 180.
    double lo = plg_ref_lon() + std::asin(x / (std::cos(la) * r)) / PLG_DEG;
    while (lo < -180.0) lo += 360.0;
    while (lo > 180.0) lo -= 360.0;
    if (alt) *alt = r - R0;
    if (lat) *lat = la / PLG_DEG;
    if (lon) *lon = lo;
}

void AVDrawTranslucentDarkBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!plg_on_main(__func__)) return;
    // The plug-in names top before bottom, while this call passes bottom before top.
    OGL_grayrect((float)left, (float)bottom, (float)right, (float)top, 0.5f);
}

void AVDrawString(float* rgb, int32_t x, int32_t y, const char* text, int32_t* wrap, int32_t font)
{
    if (!plg_on_main(__func__) || font < 0 || font >= PLG_FONTS || !text) return;
    plg_set_color(rgb);
    // The width is only read through the pointer, never written back; null gives a width of 10000.
    const float width = wrap ? (float)*wrap : 10000.0f;
    // Fonts 0 to 4 use the current text drawing, and the rest go to the older routine behind
    // net_imports. AVDrawNumber splits them at the same number.
    if (font < 5)
        OGL_string(93, (float)x, (float)y, plg_text(text), width, plg_charset(font));
    else
        net_imports.old_ogl_string(93, (float)x, (float)y, plg_text(text), width, plg_charset(font));
}

void AVDrawNumber(float* rgb, int32_t x, int32_t y, double value, int32_t digits, int32_t decimals,
                  int32_t showSign, int32_t font)
{
    if (!plg_on_main(__func__) || font < 0 || font >= PLG_FONTS) return;
    plg_set_color(rgb);
    // The double is narrowed to a float, which keeps about seven significant digits. showSign has
    // an effect for fonts 5 and up only, as OGL_number is not given it.
    if (font < 5)
        OGL_number(93, (float)x, (float)y, (float)value, digits, decimals, plg_charset(font));
    else
        net_imports.old_ogl_number(93, (float)x, (float)y, (float)value, digits, decimals, showSign,
                                   plg_charset(font));
}

void AVGetFontDimensions(int32_t font, int32_t* width, int32_t* height, int32_t* digitsOnly)
{
    if (!plg_on_main(__func__)) return;
    // An unknown font writes zeros instead of leaving the outputs alone, so a plug-in can tell it
    // from a real one.
    const bool ok = font >= 0 && font < PLG_FONTS;
    if (width) *width = ok ? av_FontProperties[font].width : 0;
    if (height) *height = ok ? av_FontProperties[font].height : 0;
    if (digitsOnly) *digitsOnly = ok ? av_FontProperties[font].digitsOnly : 0;
}

float AVGetElapsedTime()
{
    if (!plg_on_main(__func__)) return 0.0f;
    return mnw.real_time;
}

// Angles map as pitch from the, heading from psi and roll from phi, the same pairing AVDrawPlane
// uses when it fills a slot.
void AVReadCameraPosition(float* x, float* y, float* z, float* pitch, float* heading, float* roll,
                          float* zoom)
{
    if (!plg_on_main(__func__)) return;
    if (x) *x = ren.view_xyz[0];
    if (y) *y = ren.view_xyz[1];
    if (z) *z = ren.view_xyz[2];
    if (pitch) *pitch = ren.final_the;
    if (heading) *heading = ren.final_psi;
    if (roll) *roll = ren.final_phi;
    if (zoom) *zoom = ren.zoom_req;
}

// ---- aircraft -------------------------------------------------------------

void AVDrawPlane(int32_t p, float x, float y, float z, float pitch, float roll, float heading,
                 int32_t mode, AVPMPlaneDrawState_t* state)
{
    // The slot must exist in both tables, as fields of flt[p] and of veh[p] are overwritten below.
    if (!plg_on_main(__func__) || p < 0 || p >= FLT_SLOTS || p >= VEH_SLOTS) return;
    AVPMPlaneDrawState_t s{};
    s.structSize = (int32_t)sizeof s;
    s.thrust = 0.3f;
    if (state) {
        // Copies no more than the plug-in's record holds and no more than this one does, so fields
        // missing from a shorter record keep their defaults and the surplus of a longer one is
        // ignored.
        const int32_t n = state->structSize;
        if (n > 0) std::memcpy(&s, state, std::min<size_t>((size_t)n, sizeof s));
    }
    static ad_slot_lent saved;  // main thread only; kept off the stack
    // The slot is borrowed for this one drawing: from here on its fields hold the plug-in's values
    // until ad_slot_give_back. Any new early return in between would leave them in the slot. As
    // saved is a single static, the calls must not nest.
    ad_slot_lend(&saved, p);
    flt_struct& f = flt[p];
    f.dat_x = x;
    f.dat_y = y;
    f.dat_z = z;
    f.dob_x = x;
    f.dob_y = y;
    f.dob_z = z;
    f.the = pitch;
    f.phi = roll;
    f.psi = heading;
    for (int g = 67; g <= 71; g++) veh[p].gear_deploy[g] = s.gearPosition;
    f.flap_rat = s.flapRatio;
    veh[p].spo1_up = s.spoilerRatio;
    f.sbrk_rat = s.speedBrakeRatio;
    f.slat_rat = s.slatRatio;
    f.swdi_rat = s.wingSweep;
    f.FC_ptch = s.yolkPitch;
    f.FC_roll = s.yolkRoll;
    f.FC_hdng = s.yolkHeading;
    for (int e = 0; e < FLT_ENGINES; e++) {
        f.CONT_thro_ref[e] = s.thrust;
        f.POINT_tac_rad[e] = 20.0f;
    }
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = 1;
    // Must come after the ratios are set and before the plot, so that it works on the state to be
    // drawn and not on the slot's former one.
    update_def_angles(p);
    // In mode 0 the matrix moves the aircraft's position to the origin and turns its axes upright.
    // OpenGL applies the last call first, so points are shifted, then turned by heading, pitch and
    // roll; another order would give a different attitude. Other modes draw under the matrix
    // already in force.
    if (mode == 0) {
        glPushMatrix();
        glRotatef(roll, 0, 0, 1);
        glRotatef(pitch, -1, 0, 0);
        glRotatef(heading, 0, 1, 0);
        glTranslated(-f.dob_x, -f.dob_y, -f.dob_z);
        plot_plane_3D(p, 0);
        glPopMatrix();
    } else {
        plot_plane_3D(p, 2);
    }
    ad_slot_give_back(&saved, p);
}

void AVLoadPlane(int32_t p, const char* path, const char* name)
{
    if (!plg_on_main(__func__) || p < 0 || p >= VEH_SLOTS || p > 9 || !path) return;
    // read on trial first: a file that cannot be flown leaves the slot's
    // aircraft as it is (loading it would put the default in its place, or
    // end the program without one)
    char file[sizeof veh[p].path], title[sizeof veh[p].name];
    // Cutting the texts to the size of the slot's own fields means the trial reads exactly the
    // path that is later stored, and the copies below fit.
    plg_copy_in(file, sizeof file, path);
    plg_copy_in(title, sizeof title, name ? name : "");
    const std::string why = ACF_trial_read(p, title, file);
    // An empty string means the trial succeeded; otherwise it holds the reason, which goes to the
    // log.
    if (!why.empty()) {
        if (plg_line_due(__func__))
            xer << "AVLoadPlane: a plug-in asked for the aircraft \"" << net_log_text(file) << "\" in slot " << p
                << ", which I did not load: " << net_log_text(why) << " The aircraft in the slot stays.\n";
        return;
    }
    // Only the user's aircraft is flown by the full simulation: another slot
    // needs a peer, the computer or a plug-in (update kinds 1 ... 3) to move
    // it, or the frame could not step it.
    if (p != 0 && flt[p].update_type == 0) {
        if (plg_line_due(__func__))
            xer << "AVLoadPlane: a plug-in asked for an aircraft in slot " << p
                << ", which nothing flies (its update kind is 0), refused.\n";
        return;
    }
    // The slot is written only here, after all refusals, and load_plane follows because it is
    // given just the slot number.
    C_to_C(file, veh[p].path);
    C_to_C(title, veh[p].name);
    load_plane(p);
    // Slot 0 is the user's own aircraft, so the background textures are renewed for it as well.
    if (p == 0) MACIBM_update_back_texes();
}

void AVGetPlaneName(int32_t p, char* path, char* name)
{
    if (!plg_on_main(__func__) || p < 0 || p >= VEH_SLOTS || p > 9) return;
    // The limit is the smaller of the slot's field and the promised buffer size, so neither the
    // read nor the write can overrun.
    plg_copy_out(path, veh[p].path, std::min<size_t>(sizeof veh[p].path, AVPM_PLANE_PATH_BYTES));
    plg_copy_out(name, veh[p].name, std::min<size_t>(sizeof veh[p].name, AVPM_PLANE_PATH_BYTES));
}

int32_t AVCountPlanes()
{
    if (!plg_on_main(__func__)) return 0;
    return stg.numacf;
}

void AVLoadAirport(const char* id)
{
    if (!plg_on_main(__func__) || !id) return;
    // The search stores its find in msc.loc_apt_wrl through the pointer, so that index must be set
    // before the start window call below. The position passed along is that of the user's
    // aircraft.
    if (!get_index_from_id(plg_text(id), 1, &msc.loc_apt_wrl, (float)flt[0].dob_lat,
                           (float)flt[0].dob_lon))
        return;  // no such airport: the flight goes on where it is
    mnw.top_win = 2;
    MACIBM_startwind(0, "select airport");
}

// ---- keys, joystick commands, speech -----------------------------------------

void AVSimulateKeyPress(int32_t a, int32_t b)
{
    if (!plg_on_main(__func__)) return;
    platform_imports.handlekey(a, b);
}

void AVCommandKeyStroke(int32_t id)
{
    if (!plg_on_main(__func__) || id < 0 || id >= PLG_COMMANDS) return;
    // Goes from command to key index to the key held in mnw.key, so a command follows whatever key
    // is assigned there at the moment. The lower bound drops the -1 entries.
    const int k = av_CommandKeys[id];
    if (k >= 0 && k < MNW_KEYS) platform_imports.handlekey(0, mnw.key[k]);
}

void AVCommandButtonPress(int32_t* ids, int32_t release, int32_t always)
{
    if (!plg_on_main(__func__) || !ids) return;
    // The list ends at the first 0, so command 0 cannot be sent this way; the limit of 1024 stops
    // a list without an end. An id out of range is skipped and the rest are still carried out.
    for (int i = 0; i < 1024 && ids[i] != 0; i++) {
        const int id = ids[i];
        if (id <= 0 || id >= PLG_COMMANDS) continue;
        const int code = av_JoyButtons[id];
        // The two flags select one of four calls; release 1 with always 0, for example, runs
        // JOY_release_one.
        if (!release && !always) JOY_press_one(code);
        else if (!release) JOY_press_always(code);
        else if (!always) JOY_release_one(code);
        else JOY_release_always(code);
    }
}

void AVSpeakString(const char* text)
{
    if (!plg_on_main(__func__) || !text) return;
    SPEECH_speakstring(plg_text(text), 1);
}

// ---- paths, versions, language, log -----------------------------------------

void AVGetSystemPath(char* out)
{
    if (!plg_on_main(__func__)) return;
    plg_copy_out(out, app_path.c_str(), AVPM_PATH_BYTES);
}

void AVGetPrefsPath(char* out)
{
    if (!plg_on_main(__func__)) return;
    plg_copy_out(out, gen_path.c_str(), AVPM_PATH_BYTES);
}

// Reads the version from the banner text, starting at its first digit. A banner with 7.15 gives 7
// * 100 + 15 = 715, and one with 7.5 gives 705, since the part after the point is read as a whole
// number. Without digits the result is 0.
void AVGetVersions(int32_t* simVersion, int32_t* avpmVersion)
{
    if (!plg_on_main(__func__)) return;
    const char* b = SHELL_version_banner();
    while (*b && (*b < '0' || *b > '9')) b++;
    int major = 0, minor = 0;
    std::sscanf(b, "%d.%d", &major, &minor);
    if (simVersion) *simVersion = major * 100 + minor;
    if (avpmVersion) *avpmVersion = 1;
}

int32_t AVGetLanguage()
{
    if (!plg_on_main(__func__)) return 0;
    // Searches the table backwards from the program's language to the plug-in's number: a mnw.lang
    // of 3 is found at index 4.
    for (int i = 0; i < 7; i++)
        if (av_Language_Table[i] == mnw.lang) return i;
    return 0;
}

void AVDebugString(const char* text)
{
    if (!plg_on_main(__func__) || !text) return;
    // No line end is added, so the plug-in must send its own. Flushing at once gets the text out
    // even if the plug-in crashes right after.
    xer << plg_text(text) << std::flush;
}

// ---- menus -------------------------------------------------------------------

int32_t AVCreateMenu(int32_t parentMenu, int32_t parentItem, const char* name)
{
    if (!plg_on_main(__func__)) return -1;
    // a parent that is no menu item would end the program in the menu bar
    if (parentMenu > 0 && (parentMenu >= MNW_MENUS || parentItem < 0 || parentItem >= MNW_ITEMS)) {
        if (plg_line_due(__func__))
            xer << "AVCreateMenu: a plug-in asked for a menu under menu " << parentMenu << ", item " << parentItem
                << ", which is no menu item, refused.\n";
        return -1;
    }
    // Takes the lowest free number; an empty entry in stl.menu_name is what marks a number as
    // free.
    for (int m = PLG_FIRST_MENU; m <= PLG_LAST_MENU && m < MNW_MENUS; m++) {
        if (!stl.menu_name[m].empty()) continue;
        // A parent is packed as menu times MNW_ITEMS plus item, unlike the command codes of
        // plg_menu_item, which multiply by 100. 0 stands for no parent.
        const int parent = parentMenu <= 0 ? 0 : parentMenu * MNW_ITEMS + parentItem;
        std::string title = plg_text(name);
        if (title.empty()) title.assign(1, ' ');  // an empty name would leave the number free
        MACIBM_create_menu(m, parent, title);
        // Makes sure the entry is taken even if the creating call left the name empty, or the next
        // search would hand out the same number again.
        if (stl.menu_name[m].empty()) stl.menu_name[m] = title;
        plg_menu_made[m - PLG_FIRST_MENU] = true;
        return m;
    }
    // Reached when each number in the range is taken; a number becomes free again through
    // AVDestroyMenu.
    return -1;
}

int32_t AVAppendMenu(int32_t menu, int32_t item, const char* name, int32_t check)
{
    // Passes its own name on, so that the thread check and a refusal in the log name the callback
    // the plug-in called.
    return plg_menu_item(__func__, menu, item, name, check);
}

void AVSetMenuTitle(int32_t menu, int32_t item, const char* name, int32_t check)
{
    // Runs the same path as AVAppendMenu, with the same limits, and drops the returned code.
    plg_menu_item(__func__, menu, item, name, check);
}

void AVDestroyMenu(int32_t menu)
{
    if (!plg_on_main(__func__)) return;
    // a menu the program has since cleared is no longer the plug-in's
    if (menu < PLG_FIRST_MENU || menu > PLG_LAST_MENU || menu >= MNW_MENUS || !plg_menu_made[menu - PLG_FIRST_MENU] ||
        stl.menu_name[menu].empty()) {
        if (plg_line_due(__func__))
            xer << "AVDestroyMenu: a plug-in asked to remove menu " << menu << ", which no plug-in made, refused.\n";
        return;
    }
    // Both steps are needed: the flag ends the plug-ins' claim to the number, and the empty name
    // lets AVCreateMenu find it free.
    plg_menu_made[menu - PLG_FIRST_MENU] = false;
    stl.menu_name[menu].clear();
}

// ---- flight and scenery --------------------------------------------------------

void AVReinitFlight(int32_t situation, int32_t start)
{
    if (!plg_on_main(__func__)) return;
    // The pair is checked as a whole before anything is reset, so a refused request leaves the
    // current flight running.
    if (!net_imports.start_is_known(situation, start)) {
        if (plg_line_due(__func__))
            xer << "AVReinitFlight: a plug-in asked for start " << situation << ", " << start
                << ", which no start has, refused.\n";
        return;
    }
    net_imports.init_flt_0(situation, start);
}

void AVShiftScenery()
{
    if (!plg_on_main(__func__)) return;
    load_region(1);
}

}  // extern "C"
