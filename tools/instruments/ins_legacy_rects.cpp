// The catalogue of the legacy atlases' rectangles, read from the legacy
// panel's own atlas table so that the pictures and the panel cannot drift
// apart.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ins_legacy.h"
#include "panel/legacy/old_atlas_table.h"

namespace ins {

namespace {

// Lower edges round down and upper edges round up, so the whole-texel rectangle covers every texel
// the fractional one touches: 10.25 to 20.5 becomes 10 to 21.
int lr_floor(float v) { return static_cast<int>(std::floor(v)); }
int lr_ceil(float v) { return static_cast<int>(std::ceil(v)); }

// Appends one rectangle unless the same atlas area is already listed. Only the atlas and the four
// rounded bounds are compared, so the first caller's kind, code, state, colour and name stay and
// later ones are dropped. The order of the calls therefore decides how a shared picture is
// labelled.
void lr_add(std::vector<LegacyRect>& out, int atlas, float s1, float t1, float s2, float t2, LegacyWhat what,
            int code, int state, int colour, const std::string& name)
{
    LegacyRect r{atlas, lr_floor(s1), lr_floor(t1), lr_ceil(s2), lr_ceil(t2), what, code, state, colour, name};
    for (const LegacyRect& o : out)
        if (o.atlas == r.atlas && o.s1 == r.s1 && o.t1 == r.t1 && o.s2 == r.s2 && o.t2 == r.t2) return;
    out.push_back(r);
}

// For table records that carry their own atlas and bounds; the state is entered as 0.
void lr_add(std::vector<LegacyRect>& out, const old_atlas_rect& r, LegacyWhat what, int code, int colour,
            const std::string& name)
{
    lr_add(out, r.atlas, r.s1, r.t1, r.s2, r.t2, what, code, 0, colour, name);
}

void lr_fonts(std::vector<LegacyRect>& out)
{
    for (const old_atlas_font& f : old_atlas_fonts) {
        const char* text = old_glyph_map_text[f.map];
        for (int i = 0; text[i] != 0; ++i) {
            // The character's place in the map text is its cell number, counted along a row and
            // then down: index OLD_GRID_COLUMNS is the first cell of the second row.
            const float s = f.s + static_cast<float>(i % OLD_GRID_COLUMNS) * f.ds;
            const float t = f.t + static_cast<float>(i / OLD_GRID_COLUMNS) * f.dt;
            char name[40];
            std::snprintf(name, sizeof name, "charset %d '%c'", f.charset, text[i]);
            // A glyph has no state of its own, so that field holds its charset. The cast keeps
            // characters above 127 from becoming negative codes.
            lr_add(out, f.atlas, s, t, s + f.ds, t + f.dt, f.charset == 118 ? LegacyWhat::big_glyph : LegacyWhat::glyph,
                   static_cast<unsigned char>(text[i]), f.charset, 43, name);
        }
    }
}

void lr_needles(std::vector<LegacyRect>& out)
{
    for (int k = 0; k < OLD_NEEDLES; ++k) {
        const old_atlas_needle& n = old_atlas_needles[k];
        lr_add(out, OLD_ATLAS_LINEAR, n.s1, n.t1, n.s2, n.t2, LegacyWhat::needle, k, 0, n.glass ? 43 : 0,
               "needle " + std::to_string(k));
    }
}

// Each tape's strip over the values its instruments show: the drum 0 to 10,
// the compass card and the heading strip 0 to 360 degrees.
void lr_tapes(std::vector<LegacyRect>& out)
{
    // Indexed by tape number, so the order must match the rows of old_atlas_tapes.
    static constexpr float lo[OLD_TAPES] = {0, 0, 0}, hi[OLD_TAPES] = {10, 360, 360};
    for (int k = 0; k < OLD_TAPES; ++k) {
        const old_atlas_tape& p = old_atlas_tapes[k];
        // per_unit may be negative, which puts the high value at the lower coordinate; hence the
        // fmin and fmax below. With c0 100, per_unit -2, values 0 to 10 and half 8, the ends are
        // 100 and 80 and the strip runs from 72 to 108.
        const float a = p.c0 + p.per_unit * lo[k], b = p.c0 + p.per_unit * hi[k];
        const float c1 = std::fmin(a, b) - p.half, c2 = std::fmax(a, b) + p.half;
        // The value runs along s here and along t otherwise; the fixed pair bounds the other axis.
        if (p.moves_s)
            lr_add(out, OLD_ATLAS_LINEAR, c1, p.fix_lo, c2, p.fix_hi, LegacyWhat::tape, k, 0, 0, "tape " + std::to_string(k));
        else
            lr_add(out, OLD_ATLAS_LINEAR, p.fix_lo, c1, p.fix_hi, c2, LegacyWhat::tape, k, 0, 0, "tape " + std::to_string(k));
    }
}

// The states whose pieces the painter draws for `kind` in row h: the
// bounds, and whether state st between them is one.
void lr_states(const old_atlas_handle& h, int kind, int* lo, int* hi)
{
    // The state chosen must be one the row accepts, or lr_handles would skip the picture at its
    // lr_row check. So it is the row's lower bound, else its upper bound, and 0 only when both
    // ends are open.
    if (h.ss == 0 && h.ts == 0) {
        // one picture whatever the state
        *lo = *hi = h.st_lo == OLD_ANY_LO ? (h.st_hi == OLD_ANY_HI ? 0 : h.st_hi) : h.st_lo;
        return;
    }
    *lo = 0;
    *hi = 0;
    // The bounds span every entry listed for the kind: 0 to 2 and 5 to 6 give 0 to 6, and
    // lr_state_shown then rejects 3 and 4. Without this flag the initial zeros would enter the
    // minimum and maximum.
    bool found = false;
    for (const old_atlas_states& s : old_atlas_handle_states)
        if (kind >= s.lo && kind <= s.hi) {
            *lo = found ? std::min(*lo, s.st_lo) : s.st_lo;
            *hi = found ? std::max(*hi, s.st_hi) : s.st_hi;
            found = true;
        }
    // Clamping to the row can leave lo above hi, as with listed states 0 to 2 and a row starting
    // at 3; the caller's loop then runs zero times.
    if (*lo < h.st_lo) *lo = h.st_lo;
    if (*hi > h.st_hi) *hi = h.st_hi;
}

bool lr_state_shown(const old_atlas_handle& h, int kind, int st)
{
    if (h.ss == 0 && h.ts == 0) return true;
    bool listed = false;
    for (const old_atlas_states& s : old_atlas_handle_states)
        if (kind >= s.lo && kind <= s.hi) {
            listed = true;
            if (st >= s.st_lo && st <= s.st_hi) return true;
        }
    // A kind with no entry in the state table shows state 0 alone, matching the 0 to 0 bounds of
    // lr_states.
    return !listed && st == 0;
}

// The first row that takes (kind, state), as the panel looks it up.
const old_atlas_handle* lr_row(int kind, int state)
{
    // Table order is the priority where rows overlap. The result points into the table itself, so
    // lr_handles can compare addresses to tell whether its row wins.
    for (const old_atlas_handle& h : old_atlas_handles)
        if (kind >= h.lo && kind <= h.hi && state >= h.st_lo && state <= h.st_hi) return &h;
    return nullptr;
}

void lr_handles(std::vector<LegacyRect>& out)
{
    for (const old_atlas_handle& h : old_atlas_handles)
        for (int kind = h.lo; kind <= h.hi; ++kind) {
            int lo, hi;
            lr_states(h, kind, &lo, &hi);
            for (int st = lo; st <= hi; ++st) {
                if (!lr_state_shown(h, kind, st)) continue;
                if (lr_row(kind, st) != &h) continue;  // an earlier row shows this state
                // The centre shifts by ss per state and sk per kind within the row; ds is half the
                // width. With s0 16, ss 32, sk 0 and ds 16, state 2 is centred at 80 and spans 64
                // to 96.
                const float s = h.s0 + h.ss * static_cast<float>(st) + h.sk * static_cast<float>(kind - h.lo);
                const float t = h.t0 + h.ts * static_cast<float>(st) + h.tk * static_cast<float>(kind - h.lo);
                lr_add(out, h.atlas, s - h.ds, t - h.dt, s + h.ds, t + h.dt, LegacyWhat::handle, kind, st, h.colour,
                       "handle " + std::to_string(kind) + " state " + std::to_string(st));
            }
        }
}

void lr_ap(std::vector<LegacyRect>& out)
{
    // Indexed by column plus one, so each group's column must lie within -1 to 14.
    int used[16] = {};  // columns -1 ... 14
    // Three successive kinds share a column: 245 to 247 give column 1, and 263 to 265 give column
    // 7.
    for (int kind = 245; kind <= 265; ++kind) used[(kind - 242) / 3 + 1] = 1;
    for (int kind = 273; kind <= 279; ++kind) used[kind - 272 + 1] = 1;
    for (const old_atlas_ap_group& g : old_atlas_ap_groups) used[g.column + 1] = 1;
    for (int c = -1; c < 15; ++c) {
        if (!used[c + 1]) continue;
        for (const old_atlas_ap_face& f : old_atlas_ap_faces) {
            const float s = 144.0f + 32.0f * static_cast<float>(c);
            // The state field packs piece and state as j * 10 + state, so piece 2 in state 3 is
            // 23; a negative state counts as 0.
            lr_add(out, OLD_ATLAS_NEAREST, s - f.ds, f.t - f.dt, s + f.ds, f.t + f.dt, LegacyWhat::ap_face, c,
                   f.j * 10 + (f.state < 0 ? 0 : f.state), f.colour,
                   "autopilot column " + std::to_string(c) + " piece " + std::to_string(f.j));
        }
    }
}

void lr_pieces(std::vector<LegacyRect>& out)
{
    // Cards are numbered from 1 in the catalogue, though the array starts at 0.
    const old_atlas_card* cards[2] = {&old_atlas_card_1, &old_atlas_card_2};
    for (int k = 0; k < 2; ++k)
        lr_add(out, OLD_ATLAS_LINEAR, cards[k]->s1, cards[k]->t1, cards[k]->s2, cards[k]->t2, LegacyWhat::card, k + 1, 0,
               0, "compass card " + std::to_string(k + 1));
    const old_atlas_card& m = old_atlas_drum_minus;
    lr_add(out, OLD_ATLAS_LINEAR, m.s1, m.t1, m.s2, m.t2, LegacyWhat::piece, kDrumMinus, 0, 0, "drum minus");

    lr_add(out, old_ah_glass_pitch, LegacyWhat::piece, kPitchGlass, 0, "glass pitch ladder");
    lr_add(out, old_ah_glass_roll, LegacyWhat::piece, kRollGlass, 0, "glass roll ring");
    lr_add(out, old_ah_glass_cover, LegacyWhat::piece, kCoverGlass, 0, "glass attitude cover");
    lr_add(out, old_ah_mech_pitch, LegacyWhat::piece, kPitchMech, 0, "mechanical pitch ladder");
    lr_add(out, old_ah_mech_roll, LegacyWhat::piece, kRollMech, 0, "mechanical roll ring");
    lr_add(out, old_ah_mech_cover, LegacyWhat::piece, kCoverMech, 0, "mechanical attitude cover");
    // The mechanical and glass director pieces share their codes; colour 0 or 43 and the name tell
    // them apart.
    lr_add(out, old_fd_mech_bars.r, LegacyWhat::piece, kFdBars, 0, "director bars");
    lr_add(out, old_fd_mech_sc_plane.r, LegacyWhat::piece, kFdScPlane, 0, "single-cue aircraft symbol");
    lr_add(out, old_fd_mech_plane.r, LegacyWhat::piece, kFdPlane, 0, "aircraft symbol");
    lr_add(out, old_fd_glass_bars.r, LegacyWhat::piece, kFdBars, 43, "glass director bars");
    lr_add(out, old_fd_glass_sc_plane.r, LegacyWhat::piece, kFdScPlane, 43, "glass single-cue aircraft symbol");
    lr_add(out, old_fd_glass_plane.r, LegacyWhat::piece, kFdPlane, 43, "glass aircraft symbol");
    lr_add(out, old_tic_piece_a, LegacyWhat::piece, kTic, 0, "tic piece");
    lr_add(out, old_tic_piece_b, LegacyWhat::piece, kTic, 0, "tic piece 2");
    lr_add(out, old_asi_label, LegacyWhat::piece, kAsiLabel, 0, "airspeed label");
    lr_add(out, old_bar_texel, LegacyWhat::piece, kBar, 43, "bar texel");
    lr_add(out, old_reply_light, LegacyWhat::piece, kReply, 43, "reply light");
    lr_add(out, old_map_ndb, LegacyWhat::piece, kNdb, 43, "map NDB");
    lr_add(out, old_map_vor, LegacyWhat::piece, kVor, 43, "map VOR");
    lr_add(out, old_map_fix, LegacyWhat::piece, kFix, 43, "map fix");
    lr_add(out, old_map_airport, LegacyWhat::piece, kAirport, 43, "map airport");
    lr_add(out, old_map_ship, LegacyWhat::piece, kShip, 43, "map ship");
}

}  // namespace

const std::vector<LegacyRect>& legacy_rects()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The fill order matters because lr_add keeps the first entry for an area.
    static const std::vector<LegacyRect> all = [] {
        std::vector<LegacyRect> out;
        lr_fonts(out);
        lr_needles(out);
        lr_tapes(out);
        lr_handles(out);
        lr_ap(out);
        lr_pieces(out);
        return out;
    }();
    return all;
}

}  // namespace ins
