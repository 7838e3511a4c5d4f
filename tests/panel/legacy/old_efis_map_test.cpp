// The legacy moving map and its geometry helpers: rotation, window and
// wedge, range table, the small map's buttons, symbols at the window's
// edge, route legs, the GPS destination, traffic colours and the alert,
// the failures and the heading read-out; the flat projection against
// geodesic reference values.
#include <cmath>
#include <cstring>

#include "panel/legacy/legacy_local.h"
#include "panel/map/map.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_stg.h"
#include "tests/panel/legacy/old_gauge_support.h"
#include "tests/panel/legacy/old_heads_fixture.h"

extern "C" {
void __real__Z19OLD_update_EFIS_mapv();
}

namespace {

// ---------------------------------------------------------------------------
// Geometry helpers
// ---------------------------------------------------------------------------

TEST(LegacyEfisGeometry, RotationsTurnTheOffset)
{
    const float x = 3.0f, z = -7.0f;
    EXPECT_FLOAT_EQ(rz3d(x, z, 0.0f), z);
    EXPECT_FLOAT_EQ(rx3d(x, z, 0.0f), x);
    EXPECT_NEAR(rz3d(x, z, 90.0f), x, 1e-5f);
    EXPECT_NEAR(rx3d(x, z, 90.0f), -z, 1e-5f);
    EXPECT_NEAR(rx3d(x, z, -90.0f), rx3d(x, z, 270.0f), 1e-5f);
    EXPECT_NEAR(rx3d(x, z, -90.0f), z, 1e-5f);
    EXPECT_NEAR(rx3d(x, z, 360.0f), rx3d(x, z, 0.0f), 1e-5f);
}

TEST(LegacyEfisGeometry, WindowAndWedge)
{
    struct Case {
        int type;
        float x, y;
        int in;
    };
    const Case cases[] = {
        {185, 0, -115, 0},
        {185, 0, -114, 1},
        {185, 50, -65, 0},
        {185, 50, -64, 1},
        {185, 95, 115, 1},
        {185, 96, 0, 0},
        {185, -50, -65, 0},
        {185, -95, -116, 0},
        {331, 0, -115, 1},
        {331, 95, -115, 1},
        {331, 96, 0, 0},
    };
    for (const Case& c : cases) {
        ins_type = c.type;
        EXPECT_EQ(OLD_in_efis(-95, -115, 95, 115, c.x, c.y), c.in) << c.type << " at " << c.x << ", " << c.y;
    }
    // a window off the origin keeps the apex below the origin
    ins_type = 185;
    EXPECT_EQ(OLD_in_efis(-20, -100, 200, 100, 0, -99), 1);
    EXPECT_EQ(OLD_in_efis(-20, -100, 200, 100, 100, -50), 0);
}

// The flat projection against geodesics from 34 N, 0 E (GeographicLib's
// GeodSolve, WGS84): distance within 1 %, bearing within 0.5 degrees.
TEST(LegacyEfisGeometry, FlatProjectionAgreesWithGeodesics)
{
    struct Case {
        float az, nm;
        double lat, lon;
    };
    const Case cases[] = {
        {0, 5, 34.08348123, 0.0},
        {0, 30, 34.50087030, 0.0},
        {0, 60, 35.00169947, 0.0},
        {45, 5, 34.05900982, 0.07092448},
        {45, 30, 34.35343276, 0.42702766},
        {45, 60, 34.70534313, 0.85764717},
        {135, 5, 33.94094878, 0.07082642},
        {135, 30, 33.64507677, 0.42349771},
        {135, 60, 33.28869440, 0.84352685},
        {200, 5, 33.92154750, -0.03425022},
        {200, 30, 33.52912830, -0.20456616},
        {200, 60, 33.05788648, -0.40692579},
        {300, 5, 34.04171011, -0.08684676},
        {300, 30, 34.24933220, -0.52235746},
        {300, 60, 34.49641559, -1.04779121},
    };
    const con_struct kept = con;
    con.planet_deg_mtrs = con.nmtomtrs * 60.0f;
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -1.0f;
    flt[0].dob_x = flt[0].dob_z = 0.0;
    float x0, z0;
    map_flat_offset(34.0, 0.0, &x0, &z0);
    flt[0].dob_x = x0;
    flt[0].dob_z = z0;
    for (const Case& c : cases) {
        float dx, dz;
        map_flat_offset(c.lat, c.lon, &dx, &dz);
        const float nm = std::sqrt(dx * dx + dz * dz) / con.nmtomtrs;
        const float az = fltwrap(std::atan2(dx, -dz) / con.degtorad, 0.0f, 360.0f);
        EXPECT_NEAR(nm, c.nm, 0.01f * c.nm) << c.az << " deg " << c.nm << " nm";
        EXPECT_NEAR(fltwrap(az - c.az, -180.0f, 180.0f), 0.0f, 0.5f) << c.az << " deg " << c.nm << " nm";
    }
    con = kept;
}

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

class LegacyEfisMap : public oh::Heads {
protected:
    void SetUp() override
    {
        oh::Heads::SetUp();
        if (IsSkipped()) return;
        kept_con = con;
        con.planet_deg_mtrs = con.nmtomtrs * 60.0f;
        // the region's reference point at 0, 0
        env.planet = 0;
        env.lat_sou = -lat_secs_os[0];
        env.lon_wes = -lon_secs_os[0];
        env.mag_var = 0.0f;
        nav.map_range_sel = 0;
        nav.arg_mode = 8;
        nav.EFIS_1_sel = nav.EFIS_2_sel = 1;
        nav.EFIS_wxr = 0;
        nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
        nav.gps_type = 0;
        stg.drawboats = 0;
        stg.numacf = 1;
        mnw.tex_res = 2;
        ndb_lcl_max = vor_lcl_max = fix_lcl_max = apt_lcl_max = -1;
        kept_nav_db = vec_nav;
        vec_nav.clear();
        for (int p = 1; p < FLT_SLOTS; p++) flt[p].dob_x = flt[p].dob_y = flt[p].dob_z = 1.0e7;
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            vec_nav = kept_nav_db;
            con = kept_con;
            ndb_lcl_max = vor_lcl_max = fix_lcl_max = apt_lcl_max = -1;
            for (int p = 1; p < FLT_SLOTS; p++) flt[p] = flt_struct{};
        }
        oh::Heads::TearDown();
    }
    con_struct kept_con;
    std::vector<vec_nav_struct> kept_nav_db;

    std::vector<fb_prim> map(int type, float dx = 300, float dy = 300, int click = 0)
    {
        return frame(type, dx, dy, click, [] { __real__Z19OLD_update_EFIS_mapv(); });
    }

    // An NDB at lat, lon in the local list.
    void ndb(double lat, double lon, const char* id)
    {
        vec_nav_struct n{};
        n.lat = lat;
        n.lon = lon;
        std::strncpy(n.nav_id, id, sizeof n.nav_id - 1);
        vec_nav.push_back(n);
        ndb_lcl_to_wrl[++ndb_lcl_max] = (int)vec_nav.size() - 1;
    }

    // Other aircraft p dx east, dz_nm nm ahead and dy_ft above.
    static void traffic(int p, float dx_nm, float dz_nm, float dy_ft)
    {
        stg.numacf = p + 1;
        flt[p].dob_x = dx_nm * con.nmtomtrs;
        flt[p].dob_z = -dz_nm * con.nmtomtrs;
        // the height difference the map works out reaches dy_ft
        double y = dy_ft / con.mtrstoft;
        while (std::fabs((float)y * con.mtrstoft) < std::fabs(dy_ft)) y = std::nextafter(y, dy_ft < 0 ? -1e9 : 1e9);
        flt[p].dob_y = y;
    }

    // The recorded numbers drawn at x, as their values.
    static std::vector<float> numbers_at(float x)
    {
        std::vector<float> out;
        for (const pc_call& c : panel_calls.named("OLD_OGL_number"))
            if (std::fabs(c.args[1] - x) < 1e-3f) out.push_back(c.args[3]);
        return out;
    }
    // The colours of the drawn traffic marks.
    static std::vector<int> traffic_colours()
    {
        std::vector<int> out;
        for (const pc_call& c : panel_calls.named("OLD_OGL_string"))
            if (og_text(c, 5) == "o") out.push_back((int)c.args[0]);
        return out;
    }
    static int sounds(int slot)
    {
        int n = 0;
        for (const pc_call& c : panel_calls.named("SOUND_play_buffer")) n += (int)c.args[0] == slot;
        return n;
    }
    // The centres (slot pixels) of the NDB symbols drawn.
    static std::vector<std::pair<float, float>> ndb_symbols(const std::vector<fb_prim>& prims)
    {
        std::vector<std::pair<float, float>> out;
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
            // a quad may come back as two triangles spanning the same box
            float s0 = 1e9f, t0 = 1e9f, x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (const fb_vertex& v : p.v) {
                s0 = std::min(s0, v.s), t0 = std::min(t0, v.t);
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            if (std::fabs(s0 - 56.0f / 512.0f) > 1e-4f || std::fabs(t0 - 231.0f / 512.0f) > 1e-4f) continue;
            const std::pair<float, float> c{(x0 + x1) / 2.0f - oh::OX, (y0 + y1) / 2.0f - oh::OY};
            if (out.empty() || std::fabs(out.back().first - c.first) > 0.5f || std::fabs(out.back().second - c.second) > 0.5f)
                out.push_back(c);
        }
        return out;
    }
};

TEST_F(LegacyEfisMap, RangeTableAndTheSmallMapsButtons)
{
    // the half-range mark of the compass layer shows the range in use
    const struct {
        int sel;
        float half;
    } ranges[] = {{0, 5}, {3, 40}, {6, 320}, {7, 5}, {-1, 5}};
    for (const auto& r : ranges) {
        nav.map_range_sel = r.sel;
        map(185);
        EXPECT_EQ(numbers_at(4.0f), std::vector<float>{r.half}) << "selector " << r.sel;
    }
    // a click on the line regions 4 and 5 share steps down, then up
    const struct {
        int before, after;
        float y;
    } steps[] = {{0, 1, -25}, {6, 6, -25}, {3, 3, -25}, {7, 6, -18}, {7, 6, -25}, {6, 6, -30}, {0, 0, -18}};
    for (const auto& s : steps) {
        nav.map_range_sel = s.before;
        map(331, 38, s.y, 1);
        EXPECT_EQ(nav.map_range_sel, s.after) << s.before << " at y " << s.y;
    }
    map(331, 38, 30, 1);
    EXPECT_EQ(nav.arg_mode, 7);
    map(331, 45, -8, 1);
    EXPECT_EQ(nav.arg_mode, 9);
    // the lit box shows the new mode in the click's frame
    std::vector<std::string> labels;
    for (const pc_call& c : panel_calls.named("OLD_OGL_string")) labels.push_back(og_text(c, 5) + ":" + std::to_string((int)c.args[0]));
    EXPECT_EQ(labels, (std::vector<std::string>{"DP:56", "EN:56", "AR:44"}));
}

TEST_F(LegacyEfisMap, SymbolsAtTheWindowEdgeAndTheGpsDestination)
{
    // north-up small map: no wedge, x straight from the offset east
    nav.arg_mode = 9;
    const float ppm = 40.0f / (10.0f * con.nmtomtrs);
    const float x_ac = -40.0f + 31.5f;
    // the offset whose symbol lands exactly on the window's left edge
    float dx = -31.5f / ppm;
    for (int k = 0; k < 8 && x_ac + ppm * rx3d(dx, 0.0f, 360.0f) != -40.0f; k++)
        dx = std::nextafter(dx, x_ac + ppm * rx3d(dx, 0.0f, 360.0f) < -40.0f ? 0.0f : -1e9f);
    ASSERT_EQ(x_ac + ppm * rx3d(dx, 0.0f, 360.0f), -40.0f);
    flt[0].dob_x = -dx;
    ndb(0.0, 0.0, "EDGE");
    auto syms = ndb_symbols(map(331));
    ASSERT_EQ(syms.size(), 1u);
    EXPECT_NEAR(syms[0].first, -40.0f, 0.6f);
    flt[0].dob_x = -dx * 1.0001;
    EXPECT_TRUE(ndb_symbols(map(331)).empty()) << "just past the edge";

    // the GPS destination is drawn whatever the switches say, and only
    // when the index it draws is in the database; the aircraft 2 nm south
    // of it, so that its symbol stands clear of the aircraft's
    flt[0].dob_x = 0.0;
    flt[0].dob_z = 2.0 * con.nmtomtrs;
    nav.arg_mode = 8;
    ndb_lcl_max = -1;
    nav.EFIS_ndb = 0;
    nav.gps_type = 2;
    nav.gps_ndb_index = 0;
    nav.gps_use_index = 5;
    EXPECT_EQ(ndb_symbols(map(185)).size(), 1u);
    nav.gps_ndb_index = 1;
    nav.gps_use_index = 0;
    EXPECT_TRUE(ndb_symbols(map(185)).empty());
    nav.gps_ndb_index = -3;
    EXPECT_TRUE(ndb_symbols(map(185)).empty());
    // on the aircraft's symbol it stays out, as every symbol does
    flt[0].dob_z = 0.0;
    nav.gps_ndb_index = 0;
    nav.gps_use_index = 5;
    EXPECT_TRUE(ndb_symbols(map(185)).empty()) << "on the aircraft's symbol";
}

TEST_F(LegacyEfisMap, RouteLegsFromTheNextEntryAndNoneFromABlankOne)
{
    // entries 2, 3 and 4 filled, a little north of the aircraft
    for (int e = 2; e <= 4; e++) {
        nav.fms_lat[e] = 0.02f * (float)e;
        nav.fms_lon[e] = 0.02f;
    }
    auto legs = [&] {
        int n = 0;
        for (const fb_prim& p : map(185))
            if (p.kind == fb_prim::LINE && p.v[0].r > 0.9f && p.v[0].g < 0.3f && p.v[0].a > 0.9f) n++;
        return n;
    };
    nav.fms_next_index = 3;
    EXPECT_EQ(legs(), 2) << "2 -> 3 and 3 -> 4";
    nav.fms_next_index = 0;
    EXPECT_EQ(legs(), 2) << "nothing from blank entry 1";
    nav.fms_lat[0] = 0.01f;
    nav.fms_lon[0] = 0.02f;
    EXPECT_EQ(legs(), 3) << "the aircraft to entry 0 as well";
    nav.fms_next_index = 250;
    EXPECT_EQ(legs(), 0);
}

TEST_F(LegacyEfisMap, TrafficColoursAndTheAlertAsItStarts)
{
    const struct {
        float ahead_nm, above_ft;
        int colour;
    } marks[] = {{3, 1000, 43}, {3, 999, 52}, {3, -400, 51}, {7.9f, 0, 52}, {3, 499, 51}};
    for (const auto& m : marks) {
        traffic(1, 0.0f, m.ahead_nm, m.above_ft);
        map(185);
        EXPECT_EQ(traffic_colours(), std::vector<int>{m.colour}) << m.ahead_nm << " nm " << m.above_ft << " ft";
    }
    // close below, airborne: the sound once as the alert starts
    traffic(1, 0.0f, 0.9f, -90.0f);
    map(185);
    EXPECT_EQ(sounds(70), 1);
    map(185);
    EXPECT_EQ(sounds(70), 0) << "not again while it lasts";
    flt[0].onground_any = 1;
    map(185);
    EXPECT_EQ(traffic_colours(), std::vector<int>{51});
    map(185);
    EXPECT_EQ(sounds(70), 0) << "on the ground";
    flt[0].onground_any = 0;
    map(185);
    EXPECT_EQ(sounds(70), 1) << "again after a frame without";
    // traffic switched off clears the memory; the small map has none
    nav.EFIS_tcas = 0;
    map(185);
    nav.EFIS_tcas = 1;
    map(331);
    EXPECT_TRUE(traffic_colours().empty());
    map(185);
    EXPECT_EQ(sounds(70), 1);
    // outside the wedge: not drawn
    traffic(1, 4.0f, 0.5f, 0.0f);
    map(185);
    EXPECT_TRUE(traffic_colours().empty());
    // a plug-in's count is held to the slots there are
    stg.numacf = 1000;
    map(185);
    SUCCEED();
}

TEST_F(LegacyEfisMap, FailuresDiversionAndTheRadarScreen)
{
    traffic(1, 0.0f, 3.0f, 0.0f);
    auto drew = [] { return !panel_calls.named("OLD_plot_INS_needle").empty(); };
    flt[0].fail_stat[8] = 6;
    for (int t : {185, 186, 187, 371, 372, 373}) {
        map(t);
        EXPECT_FALSE(drew()) << t;
    }
    for (int t : {191, 331, 333}) {
        map(t);
        EXPECT_TRUE(drew()) << t;
    }
    flt[0].fail_stat[8] = 0;
    nav.map_mode_is_HSI = 1;
    for (int t : {185, 373, 191, 331, 333}) {
        map(t);
        const bool hsi = t == 185 || t == 373;
        EXPECT_EQ(panel_calls.named("OLD_update_DG_HSI").size(), hsi ? 1u : 0u) << t;
    }
    nav.map_mode_is_HSI = 0;
    // the radar screen: the own aircraft and nothing of the symbol layer
    map(333);
    EXPECT_TRUE(panel_calls.named("OLD_OGL_string").empty());
    EXPECT_TRUE(panel_calls.named("OLD_OGL_number").empty());
    ASSERT_EQ(og_needles(45).size(), 1u);
    // supply at 0.1: nothing
    og_supply(0.1f);
    map(185);
    EXPECT_TRUE(panel_calls.calls.empty());
}

TEST_F(LegacyEfisMap, HeadingReadOutBlendsTowardTheTrack)
{
    const struct {
        float psi, track, v, var, shown;
    } cases[] = {
        {350, 10, 5, 0, 360},  // the short way round, not through south
        {350, 10, 10, 0, 10},
        {350, 10, 0, 0, 350},
        {350, 10, 20, 0, 10},
        {90, 100, 5, -5, 90},
        {10, 350, 5, 0, 0},
    };
    for (const auto& c : cases) {
        flt[0].psi = c.psi;
        flt[0].h_path = c.track;
        flt[0].V_msc = c.v;
        env.mag_var = c.var;
        map(185);
        EXPECT_EQ(numbers_at(-8.0f), std::vector<float>{c.shown}) << c.psi << " " << c.track << " " << c.v;
    }
}

}  // namespace

namespace {

struct map_quad {
    float x0, y0, x1, y1;
};
bool overlap(const map_quad& a, const map_quad& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The airport symbols (14 x 14 from the airport's atlas cell) and the glyph
// quads (6 x 11) a frame drew, slot pixels.
void airport_quads(const std::vector<fb_prim>& prims, std::vector<map_quad>* syms, std::vector<map_quad>* glyphs)
{
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
        map_quad q{1e9f, 1e9f, -1e9f, -1e9f};
        float s0 = 1e9f, t0 = 1e9f;
        for (const fb_vertex& v : p.v) {
            s0 = std::min(s0, v.s), t0 = std::min(t0, v.t);
            q.x0 = std::min(q.x0, v.x - oh::OX), q.x1 = std::max(q.x1, v.x - oh::OX);
            q.y0 = std::min(q.y0, v.y - oh::OY), q.y1 = std::max(q.y1, v.y - oh::OY);
        }
        const float w = q.x1 - q.x0, h = q.y1 - q.y0;
        std::vector<map_quad>* to = nullptr;
        if (std::fabs(w - 14.0f) < 0.01f && std::fabs(h - 14.0f) < 0.01f &&
            std::fabs(s0 - 56.0f / 512.0f) < 1e-4f && std::fabs(t0 - 215.0f / 512.0f) < 1e-4f)
            to = syms;
        else if (std::fabs(w - 6.0f) < 0.01f && std::fabs(h - 11.0f) < 0.01f)
            to = glyphs;
        // a quad may come back as two triangles spanning the same box
        if (to && (to->empty() || std::fabs(to->back().x0 - q.x0) > 0.01f || std::fabs(to->back().y0 - q.y0) > 0.01f))
            to->push_back(q);
    }
}

}  // namespace

// A dense region: 300 airports two and two and a half miles apart, each
// with a four-letter identifier, and the GPS destination among them. At 320
// and 640 nm no airport symbol or label lies over another (the
// destination's runway and identifier included) and the destination is
// drawn; at 10 nm every airport clear inside the window keeps its symbol
// and its label.
TEST_F(LegacyEfisMap, DenseRegionsDrawNoSymbolOrLabelOverAnother)
{
    const std::vector<vec_apt_struct> kept_apt = vec_apt;
    vec_apt.clear();
    nav.EFIS_ndb = nav.EFIS_vor = nav.EFIS_fix = nav.EFIS_tcas = 0;
    for (int k = 0; k < 300; k++) {
        vec_apt_struct a{};
        std::snprintf(a.apt_id, sizeof a.apt_id, "A%03d", k);
        vec_rwy_struct r{};
        r.lat = (-10.0f + 2.5f * (float)(k / 20)) / 60.0f;  // miles north, a degree being 60
        r.lon = (-19.0f + 2.0f * (float)(k % 20)) / 60.0f;  // miles east, at the equator
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        apt_lcl_to_wrl[k] = k;
    }
    apt_lcl_max = 299;
    const int dest = 150;  // 1 mile east of the aircraft, 7.5 north
    nav.gps_type = 1;
    nav.gps_apt_index = dest;

    // the 185's window: x -95 ... 95, y -115 ... 115; the aircraft 15 % up
    // from the bottom, the range on a radius of 85 % of the height
    const float x_ac = 0.0f, y_ac = -115.0f + 0.15f * 230.0f, radius = 0.85f * 230.0f;
    // what the map prints at fixed places: the aircraft's symbol (19 x 32
    // about its pivot) and the range marks up the lubber line ("-   nm" at
    // half the radius, "-" at a quarter and three quarters; 11 high)
    const map_quad fixed[] = {{x_ac - 9.5f, y_ac - 16.0f, x_ac + 9.5f, y_ac + 16.0f},
                              {x_ac - 2.0f, y_ac + 0.5f * radius - 3.0f, x_ac + 34.0f, y_ac + 0.5f * radius + 8.0f},
                              {x_ac - 2.0f, y_ac + 0.25f * radius - 3.0f, x_ac + 4.0f, y_ac + 0.25f * radius + 8.0f},
                              {x_ac - 2.0f, y_ac + 0.75f * radius - 3.0f, x_ac + 4.0f, y_ac + 0.75f * radius + 8.0f}};
    const auto on_fixed_print = [&](const map_quad& q, bool aircraft = true) {
        for (const map_quad& f : fixed)
            if ((aircraft || &f != &fixed[0]) && overlap(q, f)) return true;
        return false;
    };
    const struct {
        int sel;
        float nm;
    } ranges[] = {{6, 640.0f}, {5, 320.0f}, {0, 10.0f}};
    for (const auto& r : ranges) {
        nav.map_range_sel = r.sel;
        const auto prims = map(185);
        std::vector<map_quad> syms, glyphs;
        airport_quads(prims, &syms, &glyphs);
        // the destination (here the field under the aircraft): its
        // identifier drawn beside the aircraft's symbol, never over it; its
        // runway piece, which would lie on the aircraft's symbol, left out
        float dpx = 1e9f, dpy = 1e9f, dlx = 1e9f, dly = 1e9f;
        for (const pc_call& c : panel_calls.named("OLD_plot_INS_needle"))
            if (c.args[3] == 47.0f) dpx = c.args[0], dpy = c.args[1];
        for (const pc_call& c : panel_calls.named("OLD_OGL_string"))
            if (og_text(c, 5) == "A150") dlx = c.args[1], dly = c.args[2];
        EXPECT_GT(dpx, 1e8f) << r.nm << " nm: the destination's runway piece on the aircraft's symbol";
        ASSERT_LT(dlx, 1e8f) << r.nm << " nm: the destination's identifier";
        const map_quad dest_piece{dpx - 7.0f, dpy - 7.0f, dpx + 7.0f, dpy + 7.0f};
        const map_quad dest_label{dlx, dly, dlx + 24.0f, dly + 11.0f};
        EXPECT_FALSE(overlap(dest_label, fixed[0])) << r.nm << " nm: the destination's identifier on the aircraft";
        const auto on_dest = [&](const map_quad& q) { return overlap(q, dest_piece) || overlap(q, dest_label); };

        // each glyph's symbol: the one whose label it is (four glyphs from
        // 12 left of the centre, 15 below it)
        const auto owns = [](const map_quad& s, const map_quad& g) {
            const float cx = (s.x0 + s.x1) / 2.0f, cy = (s.y0 + s.y1) / 2.0f;
            const float k = (g.x0 - (cx - 12.0f)) / 6.0f;
            return std::fabs(g.y0 - (cy - 15.0f)) < 0.01f && k > -0.01f && k < 3.01f &&
                   std::fabs(k - std::round(k)) < 0.01f;
        };
        // what lies over what, counted: symbols on symbols or on the
        // destination, labels on another item's symbol or label
        int sym_on_sym = 0, on_destination = 0, label_on_sym = 0, label_on_label = 0;
        for (size_t i = 0; i < syms.size(); i++) {
            on_destination += on_dest(syms[i]);
            for (size_t j = i + 1; j < syms.size(); j++) sym_on_sym += overlap(syms[i], syms[j]);
        }
        std::vector<int> owner(glyphs.size(), -1);
        for (size_t g = 0; g < glyphs.size(); g++)
            for (size_t i = 0; i < syms.size(); i++)
                if (owns(syms[i], glyphs[g])) owner[g] = (int)i;
        for (size_t g = 0; g < glyphs.size(); g++) {
            if (owner[g] < 0) continue;  // the compass layer's marks
            on_destination += on_dest(glyphs[g]);
            for (size_t i = 0; i < syms.size(); i++) label_on_sym += (int)i != owner[g] && overlap(glyphs[g], syms[i]);
            for (size_t h = g + 1; h < glyphs.size(); h++)
                label_on_label += owner[h] >= 0 && owner[h] != owner[g] && overlap(glyphs[g], glyphs[h]);
        }
        EXPECT_EQ(sym_on_sym, 0) << r.nm << " nm: symbols over one another";
        EXPECT_EQ(on_destination, 0) << r.nm << " nm: symbols or labels on the destination";
        EXPECT_EQ(label_on_sym, 0) << r.nm << " nm: labels over another symbol";
        EXPECT_EQ(label_on_label, 0) << r.nm << " nm: labels over one another";
        int on_fixed = 0;
        // (a symbol may lie under the aircraft's: the field it stands on)
        for (const map_quad& q : syms) on_fixed += on_fixed_print(q, false);
        for (size_t g = 0; g < glyphs.size(); g++) on_fixed += owner[g] >= 0 && on_fixed_print(glyphs[g]);
        EXPECT_EQ(on_fixed, 0) << r.nm << " nm: labels on the aircraft, symbols or labels on the range marks";
        if (r.nm > 10.0f) {
            EXPECT_LT(syms.size(), 60u) << r.nm << " nm: a blob of symbols";
            continue;
        }

        // at 10 nm: each airport 10 pixels clear inside the window and its
        // wedge has its symbol and its four glyphs
        const float ppm = radius / (r.nm * con.nmtomtrs);
        int inside = 0;
        for (int k = 0; k < 300; k++) {
            if (k == dest) continue;
            float dx, dz;
            map_flat_offset(vec_apt[k].rwy[0].lat, vec_apt[k].rwy[0].lon, &dx, &dz);
            const float px = std::round(x_ac + ppm * dx), py = std::round(y_ac - ppm * dz);
            if (px < -85.0f || px > 85.0f || py > 105.0f || py + 115.0f < std::fabs(px) + 10.0f) continue;
            // a symbol or label that would reach a fixed print (the grid's
            // cells to spare) gives way to it
            if (on_fixed_print({px - 16.0f, py - 19.0f, px + 16.0f, py + 11.0f})) continue;
            inside++;
            int found = -1;
            for (size_t i = 0; i < syms.size(); i++)
                if (std::fabs((syms[i].x0 + syms[i].x1) / 2.0f - px) < 1.01f &&
                    std::fabs((syms[i].y0 + syms[i].y1) / 2.0f - py) < 1.01f)
                    found = (int)i;
            ASSERT_GE(found, 0) << "airport " << k << " at " << px << ", " << py << " not drawn";
            // a label that would reach the destination's (a few pixels to
            // spare for the grid's cells) gives way to it
            const map_quad label{px - 16.0f, py - 19.0f, px + 16.0f, py};
            if (!on_dest(label)) {
                EXPECT_EQ(std::count(owner.begin(), owner.end(), found), 4) << "airport " << k << "'s label";
            }
        }
        EXPECT_GE(inside, 10) << "the region lies off the window";
    }
    vec_apt = kept_apt;
    apt_lcl_max = -1;
}
