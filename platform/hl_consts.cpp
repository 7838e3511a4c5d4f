// Unit constants, palette defaults, lookup tables and the random generator.
#include "platform/hl_consts.h"
#include "platform/gl/gl.h"             // OGL_assigncolor
#include "platform/gl/gl_font_table.h"  // hl_swatches
#include "platform/hl_types.h"          // ins_size
#include "records/rec_render.h"

#include <cmath>
#include <initializer_list>

// Fills the global tables at start-up and supplies the repeatable random numbers. CON_init_tables
// works out the unit factors first, since the sine and cosine tables are built on con.degtorad,
// then sets the fixed palette; CON_init_interface_colors later adds the entries sampled from the
// interface image. CON_init_randrat and CON_advance_rand draw from the same generator state, so
// swapping them would change the contents of randrat. That state is per thread, while the tables
// are plain globals shared by all threads.
con_struct con;
float col_rgb[col_rgb_dim][3];
float lookup_sin[361];
float lookup_cos[361];
float randrat[randrat_dim];
uint8_t win_gamma[256];
float flt_seed;
int int_seed;

// ------------------------------------------------------ random generator

namespace {
thread_local uint32_t rand_state = 1;
}

// The state steps modulo 2^32 by unsigned overflow, and bits 16 to 30 are handed out because the
// low bits of such a generator repeat with short periods. From state 1 the next state is
// 1103527590 and the draw 16838.
int hl_rand()
{
    rand_state = rand_state * 1103515245u + 12345u;
    return int((rand_state >> 16) & 0x7fffu);
}

void hl_rand_set_state(uint32_t state) { rand_state = state; }
// Save this value and hand it back to hl_rand_set_state to replay a sequence; a draw shows only 15
// bits of the state and cannot stand in for it.
uint32_t hl_rand_get_state() { return rand_state; }

int int_rand(int lo, int hi)
{
    // Dividing by 32768, one more than the largest draw, keeps the quotient below the span: for 1
    // to 6 the draw 32767 gives 196602 / 32768 = 5, hence 6. The product is formed in 64 bits
    // because a wide span would overflow an int.
    return lo + int((long long)hl_rand() * (hi - lo + 1) / 32768);
}

float flt_rand(float lo, float hi)
{
    return lo + (hi - lo) * float(hl_rand()) / 32767.0f;
}

void CON_init_randrat()
{
    // The factor 0.9999 keeps each ratio below 1, so a ratio scaled by a count and truncated stays
    // a valid index.
    for (int i = 0; i < randrat_dim; i++) randrat[i] = float(hl_rand() * 0.9999 / 32767.0);
}

void CON_advance_rand(float seconds)
{
    flt_seed = seconds;
    int_seed = int(flt_seed);
    int n = int_seed % 100;
    // The remainder takes the sign of int_seed, so a reading of -5 becomes 95 draws instead of
    // none.
    if (n < 0) n += 100;
    for (int i = 0; i < n; i++) hl_rand();
}

// ------------------------------------------------------------- tables

namespace {

// Reciprocal of a stored factor, formed in double and stored as a float.
// Products and quotients are formed in double from the stored operands.
float recip(float v) { return float(1.0 / double(v)); }

void set_color(int index, float r, float g, float b) { OGL_assigncolor(index, r, g, b); }

// The order matters: each reciprocal or product reads factors already stored above it, such as
// lbstontn, which needs g and is itself used by ftlbtonm and enptomep.
void init_con_factors()
{
    con.pi = float(M_PI);
    con.pim2 = float(2.0 * double(con.pi));
    con.pid2 = float(double(con.pi) / 2.0);
    con.R = 287.0f;
    con.c = 299792458.0f;
    const float earth_rad = 6378145.0f;
    const float earth_rad_sqr = earth_rad * earth_rad;  // single precision on purpose
    // Comes to about 9.798 m/s2, not the standard 9.80665, and carries into every force, pressure
    // and density factor below.
    con.g = float(398601200000000.0 / double(earth_rad_sqr));
    con.lb_per_gallon_gas = 6.25f;
    con.lbstokgs = 0.4535925f;
    con.kgstolbs = recip(con.lbstokgs);
    con.fttomtrs = 0.3048f;
    con.mtrstoft = recip(con.fttomtrs);
    con.hptowatt = 745.7f;
    con.watttohp = recip(con.hptowatt);
    con.radtodeg = float(180.0 / double(con.pi));
    con.degtorad = recip(con.radtodeg);
    con.ktstofps = 1.6878098f;
    con.fpstokts = recip(con.ktstofps);
    con.ktstomsc = float(double(con.ktstofps) * double(con.fttomtrs));
    // Three reciprocals are taken of their partner's product before it is
    // rounded to single precision: msctokts, ntntolbs and mtltoenl.
    con.msctokts = float(1.0 / (double(con.ktstofps) * double(con.fttomtrs)));
    // One turn per minute is 360 / 60 = 6 degrees per second, about 0.1047 radians per second.
    con.rpmtorsc = float(double(con.degtorad) * 6.0);
    con.rsctorpm = recip(con.rpmtorsc);
    con.fpmtomsc = float(double(con.fttomtrs) / 60.0);
    con.msctofpm = recip(con.fpmtomsc);
    con.nmtomtrs = float(double(con.fttomtrs) * 6076.1155);
    con.mtrstonm = recip(con.nmtomtrs);
    con.sftosmtr = float(double(con.fttomtrs) * double(con.fttomtrs));
    con.smtrtosf = recip(con.sftosmtr);
    con.lbstontn = float(double(con.lbstokgs) * double(con.g));
    con.ntntolbs = float(1.0 / (double(con.lbstokgs) * double(con.g)));
    con.ftlbtonm = float(double(con.lbstontn) * double(con.fttomtrs));
    con.nmtoftlb = recip(con.ftlbtonm);
    const double ft = con.fttomtrs;
    // Three powers of the foot come from the volume and the fourth from the slug, a pound-force
    // second squared per foot; the result is about 515 kg/m3 for one slug/ft3.
    con.endtomed = float(double(con.g) * double(con.lbstokgs) / (ft * ft * ft * ft));
    con.medtoend = recip(con.endtomed);
    con.enptomep = float(double(con.lbstontn) / double(con.sftosmtr));
    con.meptoenp = recip(con.enptomep);
    con.enItomtI = float(double(con.sftosmtr) * double(con.lbstokgs));
    con.mtltoenl = float(1.0 / (double(con.sftosmtr) * double(con.lbstokgs)));
    con.nm_to_sm = 1.1507795f;
    con.sm_to_nm = recip(con.nm_to_sm);
    con.pasto_hg = 0.00029528743f;
    con.hg_topas = recip(con.pasto_hg);
    con.milto_hg = 0.029528745f;
    con.hg_tomil = recip(con.milto_hg);
    con.lbhtokgs = float(double(con.lbstokgs) / 3600.0);
    con.kgstolbh = recip(con.lbhtokgs);
}

// Entries 28 to 42, 69 to 72, 75 to 86, 92 and 93 are not set here.
void init_palette()
{
    set_color(0, 1.0f, 1.0f, 1.0f);
    set_color(1, 0.8f, 0.0f, 0.0f);
    set_color(2, 1.0f, 1.0f, 0.2f);
    set_color(3, 0.9f, 0.9f, 0.9f);
    set_color(4, 0.7f, 0.7f, 0.7f);
    set_color(5, 0.4f, 0.0f, 0.0f);
    set_color(6, 1.0f, 1.0f, 0.0f);
    set_color(7, 0.9f, 0.9f, 1.0f);
    set_color(8, 0.3f, 0.3f, 0.3f);
    set_color(9, 0.2f, 0.0f, 0.0f);
    set_color(10, 1.0f, 0.8f, 0.2f);
    set_color(11, 0.9f, 0.9f, 0.9f);
    set_color(12, 0.1f, 0.1f, 0.1f);
    set_color(13, 0.0f, 0.8f, 0.0f);
    set_color(14, 0.1f, 0.1f, 0.1f);
    set_color(15, 0.0f, 0.0f, 0.0f);
    set_color(16, 0.4f, 0.4f, 1.0f);
    set_color(17, 0.0f, 0.0f, 0.6f);
    for (int i : {18, 19, 23, 24}) set_color(i, 0.0f, 0.0f, 0.0f);
    for (int i : {20, 21, 22, 25, 26, 27}) set_color(i, 1.0f, 1.0f, 1.0f);
    set_color(43, 1.0f, 1.0f, 1.0f);
    set_color(44, 0.1f, 1.0f, 0.1f);
    set_color(45, 1.0f, 0.4f, 0.4f);
    set_color(46, 1.0f, 1.0f, 0.6f);
    set_color(47, 0.6f, 0.6f, 1.0f);
    set_color(48, 1.0f, 0.5f, 0.0f);
    set_color(49, 0.8f, 0.8f, 0.8f);
    set_color(50, 0.0f, 0.8f, 0.0f);
    set_color(51, 1.0f, 0.2f, 0.2f);
    set_color(52, 1.0f, 1.0f, 0.2f);
    set_color(53, 0.4f, 0.4f, 1.0f);
    set_color(54, 0.5f, 0.3f, 0.0f);
    set_color(55, 0.5f, 0.5f, 0.5f);
    set_color(56, 0.0f, 0.6f, 0.0f);
    set_color(57, 0.6f, 0.2f, 0.0f);
    set_color(58, 1.0f, 1.0f, 0.0f);
    set_color(59, 0.2f, 0.2f, 0.8f);
    set_color(60, 0.8f, 0.0f, 0.8f);
    set_color(61, 0.2f, 0.2f, 0.2f);
    set_color(62, 0.0f, 0.2f, 0.0f);
    set_color(63, 0.6f, 0.6f, 0.0f);
    set_color(64, 0.15f, 0.15f, 0.6f);
    set_color(65, 1.0f, 0.2f, 1.0f);
    set_color(66, 0.0f, 0.0f, 0.0f);
    set_color(67, 0.0f, 0.1f, 0.0f);
    set_color(68, 0.49f, 0.43f, 0.24f);
    set_color(73, 1.0f, 1.0f, 1.0f);
    set_color(74, 1.0f, 0.2f, 0.2f);
    set_color(87, 0.5f, 0.5f, 0.4f);
    set_color(88, 1.0f, 0.3f, 0.0f);
    set_color(89, 0.5f, 0.5f, 0.4f);
    set_color(90, 0.8f, 0.8f, 0.7f);
    set_color(91, 1.0f, 1.0f, 0.9f);
}

}  // namespace

void CON_init_tables()
{
    ins_size = 1.0f;
    init_con_factors();
    for (int i = 0; i <= 360; i++) {
        // Uses the stored, rounded degtorad, so entries such as the sine of 180 come out tiny
        // rather than exactly zero.
        const long double a = (long double)i * (long double)con.degtorad;
        lookup_sin[i] = float(sinl(a));
        lookup_cos[i] = float(cosl(a));
    }
    ren.current_alpha = 1.0f;
    init_palette();
    // The exponent 9/11 lifts the middle tones and leaves both ends fixed: 0 stays 0, 128 becomes
    // 145 and 255 stays 255.
    for (int i = 0; i < 256; i++)
        win_gamma[i] = uint8_t(int(255.0 * std::pow(i / 255.0, 9.0 / 11.0) + 0.5));
}

void CON_init_interface_colors(const uint8_t* rgba512)
{
    for (const hl_swatch& w : hl_swatches) {
        // Rows are 512 texels of 4 bytes, so s = 10, t = 2 lies at byte (1024 + 10) * 4 = 4136.
        const uint8_t* texel = rgba512 + (size_t(w.t) * 512 + size_t(w.s)) * 4;
        set_color(w.entry, float(texel[0] / 255.0), float(texel[1] / 255.0), float(texel[2] / 255.0));
    }
    // Entry 33 is the mean of 29 and 32 read back from the palette, so it has to follow the loop.
    set_color(33, (col_rgb[29][0] + col_rgb[32][0]) * 0.5f, (col_rgb[29][1] + col_rgb[32][1]) * 0.5f,
              (col_rgb[29][2] + col_rgb[32][2]) * 0.5f);
}
