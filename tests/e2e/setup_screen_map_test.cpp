// The local map windows end to end, from one start of the simulator at its
// first airport: window 16 from the menu bar with its chart tabs, zoom,
// follow button and arrow keys, the user's aircraft on the map and a
// placement by a click; window 23 from the airport-chart item with its
// approach profile; the instructor station commanding a copy behind a
// loopback socket (runway starts, placements, quit), the 3-D region view
// turned by the arrow keys and starts from the planet map. Pictures of the
// chart kinds are kept in the test program's folder under "SetupScreen/".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/map/map_local.h"
#include "screens/screens.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/platform/ink_frame.h"
#include "tests/support/udp_peer.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

fs::path map_shot_folder()
{
    fs::path base = fs::current_path();
    if (std::getenv("AVIORA_CASE_DIR")) base = fs::path(std::getenv("AVIORA_CASE_DIR")).parent_path();
    const fs::path dir = base.parent_path() / "SetupScreen";
    fs::create_directories(dir);
    return dir;
}

// The map projection of world point (x, z), window units.
float proj_x(float x) { return mnw.map_x1_pix + (x - mnw.map_os_x) * mnw.map_pix_per_meter; }
float proj_y(float z) { return mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter; }

// A frame's pixel at window position (x, y).
const unsigned char* pixel(const std::vector<unsigned char>& f, float x, float y)
{
    const int px = (int)std::lround(mnw.win_x + x), py = (int)std::lround(mnw.win_y + y);
    return &f[((size_t)py * FH_SCREEN_W + (size_t)px) * 3];
}

// How many pixels of the square of half size r about window point (x, y)
// differ between two frames.
int pixels_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x, float y, int r)
{
    int n = 0;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++)
            n += std::memcmp(pixel(a, x + (float)dx, y + (float)dy), pixel(b, x + (float)dx, y + (float)dy), 3) != 0;
    return n;
}

// A number field's cell clicked `times` on its upper half (adds its place
// value each time), or on its lower half for a negative count.
void step_cell(float field_x, float field_y, int cell, int times)
{
    const float y = times > 0 ? field_y + 10.0f : field_y - 5.0f;
    for (int k = 0; k < std::abs(times); k++) fh_win_click(field_x + 10.0f * (float)cell + 5.0f, y);
}

// One main-loop pass and its picture, drawn into the whole window.
// The window keeps the viewport its opening set: it is set again for the
// whole window, and shrunk again afterwards.
std::vector<unsigned char> whole_pass()
{
    std::vector<unsigned char> f;
    {
        FhFullFrame whole;
        glViewport(0, 0, FH_SCREEN_W, FH_SCREEN_H);
        f = fh_grab_pass();
    }
    glViewport(0, 0, FH_SCREEN_W, FH_SCREEN_H);
    return f;
}


// Whether each channel of a pixel lies within `tol` of palette colour c.
bool within_color(const unsigned char* p, int c, int tol)
{
    for (int k = 0; k < 3; k++)
        if (std::abs((int)p[k] - (int)std::lround(col_rgb[c][k] * 255.0f)) > tol) return false;
    return true;
}

// The faults of the navaid label boxes in a picture of the map, within r
// of window point (cx, cy): each box is a frame of 63 x 20 in colour c, so
// a run of that colour along a row that is longer than a glyph but shorter
// than a box's edge is a box cut by another's fill drawn over it. (Longer
// runs are edges with a symbol's ink beside them.)
std::vector<std::string> label_box_faults(const std::vector<unsigned char>& f, int c, float cx, float cy, float r)
{
    std::vector<std::string> faults;
    // an airway's faint line across an edge still leaves it whole; a box's
    // half-transparent fill over it does not
    auto exact = [&](float x, float y) { return within_color(pixel(f, x, y), c, 60); };
    int whole = 0;
    const float x0 = std::fmax(mnw.map_x1_pix + 12.0f, cx - r), x1 = std::fmin(mnw.map_x2_pix, cx + r);
    for (float y = std::fmax(mnw.map_y1_pix + 12.0f, cy - r); y < std::fmin(mnw.map_y2_pix, cy + r); y += 1.0f) {
        float x = x0;
        while (x < x1) {
            if (!exact(x, y)) {
                x += 1.0f;
                continue;
            }
            float run = 0.0f;
            while (x + run < x1 && exact(x + run, y)) run += 1.0f;
            if (run >= 61.0f && run <= 65.0f) whole++;
            else if (run >= 30.0f && run < 61.0f)
                faults.push_back("a run of " + std::to_string((int)run) + " at " + std::to_string((int)x) + ", " +
                                 std::to_string((int)y));
            x += run;
        }
    }
    if (whole < 8) faults.push_back("only " + std::to_string(whole) + " whole box edges");
    return faults;
}

// The labels that touch or leave their box, in a picture of the map within r
// of window point (cx, cy): each whole box (a frame 63 wide in colour c, its
// top and bottom edges found as runs of that colour) holds its text with a
// clear pixel to the frame all round, so the ring just inside the frame
// shows nothing of colour c. `boxes` counts those seen.
std::vector<std::string> label_text_faults(const std::vector<unsigned char>& f, int c, float cx, float cy, float r,
                                           int* boxes, std::vector<std::pair<float, float>>* corners = nullptr)
{
    std::vector<std::string> faults;
    auto exact = [&](float x, float y) { return within_color(pixel(f, x, y), c, 60); };
    auto edge = [&](float x, float y) {
        for (float u = 0.0f; u < 63.0f; u += 1.0f)
            if (!exact(x + u, y)) return false;
        return !exact(x - 1.0f, y) && !exact(x + 63.0f, y);
    };
    *boxes = 0;
    const float x0 = std::fmax(mnw.map_x1_pix + 12.0f, cx - r), x1 = std::fmin(mnw.map_x2_pix - 64.0f, cx + r);
    for (float y = std::fmax(mnw.map_y1_pix + 24.0f, cy - r); y < std::fmin(mnw.map_y2_pix, cy + r); y += 1.0f)
        for (float x = x0; x < x1; x += 1.0f) {
            if (!edge(x, y)) continue;
            float h = 16.0f;  // rows from the top edge down to the bottom one
            while (h <= 26.0f && !edge(x, y - h)) h += 1.0f;
            if (h > 26.0f) continue;
            ++*boxes;
            if (corners) corners->push_back({x, y - h});
            int inked = 0;
            for (float u = 1.0f; u <= 61.0f; u += 1.0f) inked += exact(x + u, y - 1.0f) + exact(x + u, y - h + 1.0f);
            for (float v = 2.0f; v <= h - 2.0f; v += 1.0f) inked += exact(x + 1.0f, y - v) + exact(x + 61.0f, y - v);
            if (inked > 0)
                faults.push_back("the label in the box at " + std::to_string((int)x) + ", " + std::to_string((int)y) +
                                 " touches its frame (" + std::to_string(inked) + " pixels)");
        }
    return faults;
}

// Whether a pixel shows palette colour c.
bool near_color(const unsigned char* p, int c) { return within_color(p, c, 39); }

// The datagrams of one label.
std::vector<std::string> labelled(const std::vector<std::string>& got, const char* label)
{
    std::vector<std::string> out;
    for (const std::string& d : got)
        if (d.compare(0, 4, label) == 0) out.push_back(d);
    return out;
}

std::string be_word(uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return std::string(b, 4);
}

float wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// The airport with runways nearest (lat, lon) in plain degrees, the first
// of equals; its distance.
float apt_degrees(int k, float lat, float lon)
{
    return std::hypot(vec_apt[(size_t)k].rwy[0].lat - lat, vec_apt[(size_t)k].rwy[0].lon - lon);
}
int nearest_airport(float lat, float lon)
{
    int best = -1;
    for (int k = 0; k < (int)vec_apt.size(); k++)
        if (!vec_apt[(size_t)k].rwy.empty() && (best < 0 || apt_degrees(k, lat, lon) < apt_degrees(best, lat, lon)))
            best = k;
    return best;
}

// Window 17's model along one row (window units, y up) of its view area: the
// pixels that are not the sky's fill, their middle brightness (r + g + b)
// and that of their brightest tenth, and the runs of pixels darker than half
// the brightest tenth. Land lit by the view's own light shows a few such runs
// where it meets the sea; a layer repeating over the model breaks a row into
// dozens.
struct region_row {
    int land = 0, median = 0, bright = 0, dark_runs = 0;
};
region_row region_row_of(const std::vector<unsigned char>& f, float y)
{
    const unsigned char* c = ren.raw_sky_256[0][8][32][8];
    region_row r;
    std::vector<int> sums;
    std::vector<int> row;
    for (float x = 12.0f; x <= mnw.win_dx - 12.0f; x += 1.0f) {
        const unsigned char* p = pixel(f, x, y);
        int off = 0;
        for (int k = 0; k < 3; k++) off = std::max(off, std::abs((int)p[k] - (int)c[k]));
        const int sum = p[0] + p[1] + p[2];
        row.push_back(off > 12 ? sum : -1);
        if (off > 12) sums.push_back(sum);
    }
    r.land = (int)sums.size();
    if (sums.empty()) return r;
    std::sort(sums.begin(), sums.end());
    r.median = sums[sums.size() / 2];
    r.bright = sums[sums.size() * 9 / 10];
    bool dark = false;
    for (int s : row) {
        const bool d = s >= 0 && 2 * s < r.bright;
        r.dark_runs += d && !dark;
        dark = d;
    }
    return r;
}
}  // namespace

TEST(SetupScreen, Window16ChartsZoomFollowAndPlacementByClick)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_TRUE(fh_menu_pick(1200));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 16);
    EXPECT_EQ(mnw.map_x1_pix, 15.0f);
    EXPECT_EQ(mnw.map_y2_pix, 701.0f);
    // the whole region as the map opens on the low airways: around the
    // aircraft at San Bernardino, where the navaids of a city's airports
    // stand close, no label box over another
    ASSERT_EQ(stg.mapW_tab, 0);
    {
        const std::vector<unsigned char> region = whole_pass();
        EXPECT_TRUE(fh_write_png((map_shot_folder() / "window16_map_region.png").string(), region));
        for (const std::string& fault : label_box_faults(region, 66, proj_x(flt[0].dob_x), proj_y(flt[0].dob_z), 120.0f))
            ADD_FAILURE() << fault;
        // each label's name, identifier and frequency inside its box
        int boxes = 0;
        std::vector<std::pair<float, float>> corners;
        for (const std::string& fault :
             label_text_faults(region, 66, proj_x(flt[0].dob_x), proj_y(flt[0].dob_z), 200.0f, &boxes, &corners))
            ADD_FAILURE() << fault;
        EXPECT_GE(boxes, 4) << "whole label boxes around the field";
        // a frequency of five cells with two decimals (a VOR's, a
        // localizer's: ink in its last two cells) shows its point; an
        // NDB's three cells none
        int points = 0;
        for (const auto& [bx, by] : corners) {
            const int px = (int)std::lround(mnw.win_x + bx + 32.0f), py = (int)std::lround(mnw.win_y + by + 4.0f);
            const ink_frame number = ink_from_rgb(region, FH_SCREEN_W, px - 6, py - 5, 6 * 5 + 12, 15);
            const ink_frame lit = ink_lit(number);
            bool five = false;
            for (const ink_mark& m : ink_marks(lit, ink_threshold(lit))) five = five || (m.x0 >= px + 18 && m.x1 <= px + 30 && m.y0 >= py && m.y1 <= py + 8);
            const std::vector<int> seen = ink_number_points(number, px, py, 5);
            EXPECT_EQ(seen, five ? std::vector<int>{3} : std::vector<int>{}) << "the box at " << bx << ", " << by;
            points += (int)seen.size();
        }
        EXPECT_GE(points, 1) << "frequencies with a point";
    }
    mnw.map_zoom = 10.0f;                     // the airport's surroundings: few cells a frame
    fh_win_click(mnw.win_dx - 60.0f, 18.0f);  // centred on the aircraft

    // each chart tab, and its picture
    for (int t = 0; t < 6; t++) {
        fh_win_click(62.0f + 88.0f * (float)t, mnw.win_dy - 38.0f);
        EXPECT_EQ(stg.mapW_tab, t);
        EXPECT_TRUE(fh_write_png((map_shot_folder() / ("window16_map_kind" + std::to_string(t) + ".png")).string(),
                                 whole_pass()));
    }
    fh_win_click(62.0f, mnw.win_dy - 38.0f);
    ASSERT_EQ(stg.mapW_tab, 0);

    // the zoom-in button: 1.1 times the zoom
    fh_win_click(mnw.win_dx - 58.0f + 15.0f, 85.0f - 45.0f);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 11.0f);

    // the follow button: the aircraft in the middle of the map from then on
    fh_win_click(mnw.win_dx - 60.0f, 18.0f);
    fh_frame();
    EXPECT_NEAR(proj_x(flt[0].dob_x), (mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, 1.0f);
    EXPECT_NEAR(proj_y(flt[0].dob_z), (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f, 1.0f);

    // a right arrow: a tenth of the region's extent at this zoom
    const float os_x = mnw.map_os_x;
    fh_key(HOST_VK_RIGHT);
    fh_frame();
    EXPECT_NEAR(mnw.map_os_x, os_x + 0.1f * (env.hi_z - env.lo_z) / mnw.map_zoom, 0.5f);
    fh_key(HOST_VK_LEFT);
    fh_frame();

    // the aircraft's icon covers its point: the pixels there change when
    // the aircraft is drawn 5 km off
    const float ax = proj_x(flt[0].dob_x), ay = proj_y(flt[0].dob_z);
    const std::vector<unsigned char> here = whole_pass();
    const float dob_x = flt[0].dob_x;
    flt[0].dob_x += 5000.0f;
    const std::vector<unsigned char> away = whole_pass();
    flt[0].dob_x = dob_x;
    EXPECT_GT(pixels_differing(here, away, ax, ay, 3), 10);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window16_map_aircraft.png").string(), here));

    // slot 0, 1000 m (3281 ft) and 100 kt entered; a click 100 units east
    // of the aircraft restarts the flight there and returns to it
    stg.cus_acf_to_place = 0;
    stg.cus_alt = 0.0f;
    stg.cus_v = 0.0f;
    const float alt_x = mnw.win_dx - 77.0f, alt_y = mnw.win_dy - 135.0f;
    step_cell(alt_x, alt_y, 2, 3);
    step_cell(alt_x, alt_y, 3, 3);
    step_cell(alt_x, alt_y, 4, -2);
    step_cell(alt_x, alt_y, 5, 1);
    step_cell(mnw.win_dx - 67.0f, mnw.win_dy - 185.0f, 2, 1);
    EXPECT_NEAR(stg.cus_alt, 1000.0f, 0.1f);
    EXPECT_NEAR(stg.cus_v, 100.0f * con.ktstomsc, 1e-3f);
    const float cx = proj_x(flt[0].dob_x) + 100.0f, cy = proj_y(flt[0].dob_z);
    const float want_x = mnw.map_os_x + (cx - mnw.map_x1_pix) / mnw.map_pix_per_meter;
    const float want_z = mnw.map_os_z - (cy - mnw.map_y1_pix) / mnw.map_pix_per_meter;
    fh_win_click(cx, cy);
    EXPECT_EQ(mnw.top_win, 0);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, want_x, 0.0, want_z);
    const double m_per_deg = 111195.0;
    EXPECT_NEAR(stg.cus_lat, lat, 1.0 / m_per_deg);
    EXPECT_NEAR(stg.cus_lon, lon, 1.0 / (m_per_deg * std::cos(lat * M_PI / 180.0)));
    // within a metre, and the one frame of flight at the placement speed
    // that the pass of the click may already have flown
    const double flown = 1.0 + stg.cus_v * 0.02;
    EXPECT_NEAR(flt[0].dob_lat, stg.cus_lat, flown / m_per_deg);
    EXPECT_NEAR(flt[0].dob_lon, stg.cus_lon, flown / (m_per_deg * std::cos(lat * M_PI / 180.0)));
    EXPECT_NEAR(flt[0].dob_ele, 1000.0, 1.0);

    // the map again, then the airport window and the map once more: it
    // opens where it was, whatever the airport diagram drew
    ASSERT_TRUE(fh_menu_pick(1200));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 16);
    const float os0_x = mnw.map_os_x, os0_z = mnw.map_os_z, ppm0 = mnw.map_pix_per_meter, zoom0 = mnw.map_zoom;
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(608));
    for (int i = 0; i < 3; i++) fh_frame();
    ASSERT_EQ(mnw.top_win, 2);
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1200));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 16);
    EXPECT_EQ(mnw.map_zoom, zoom0);
    EXPECT_NEAR(mnw.map_pix_per_meter, ppm0, ppm0 * 1e-4f);
    EXPECT_NEAR(mnw.map_os_x, os0_x, 1.0f);
    EXPECT_NEAR(mnw.map_os_z, os0_z, 1.0f);

    // an altitude clicked below sea level (about -1900 ft): the aircraft is
    // placed on the ground under the clicked point, not inside it
    step_cell(alt_x, alt_y, 2, -5);
    step_cell(alt_x, alt_y, 3, -2);
    EXPECT_LT(stg.cus_alt * con.mtrstoft, -1500.0f);
    fh_win_click(proj_x(flt[0].dob_x) + 60.0f, proj_y(flt[0].dob_z));
    EXPECT_EQ(mnw.top_win, 0);
    {
        float vx, vy, vz;
        int i = 0, j = 0;
        const float ground = find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &vx, &vy, &vz, &i, &j, 1);
        EXPECT_GE(flt[0].dob_y, ground - 0.01) << "placed " << ground - flt[0].dob_y << " m under the ground";
    }
    for (int i = 0; i < 5; i++) fh_frame();

    // the chart kind in a situation saved now (the placement fields are
    // no part of its general block)
    stg.mapW_tab = 3;
    fh_situation now;
    ASSERT_TRUE(fh_save_situation((fs::current_path() / "Map.sit").string(), &now)) << fh_alerts_text();
    EXPECT_EQ(now.stg->mapW_tab, 3);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(SetupScreen, Window23ChartThen19Instructor17RegionAnd18PlanetStarts)
{
    ASSERT_TRUE(fh_start()) << fh_alerts_text();
    for (int i = 0; i < 3; i++) fh_frame();

    // The runway sub-menus of the four start menus list each local
    // airport's runway ends, every one of them on the screen, one under
    // another from the airport's row down
    for (int k = 0; k <= apt_lcl_max && k < 300; k++) {
        const vec_apt_struct& a = vec_apt[(size_t)apt_lcl_to_wrl[k]];
        int ends = 0;
        for (const vec_rwy_struct& r : a.rwy) ends += r.num_str[0] == 'x' ? 0 : 2;
        for (int base : {320, 620, 920}) {
            const int m = base + k;
            SCOPED_TRACE(std::string(a.apt_id) + " menu " + std::to_string(m));
            int shown = 0;
            float last_y = mnw.menuy2[m] + 1.0f;
            for (int i = 0; i < 300; i++) {
                if (stl.item_name[m][i].empty()) continue;
                shown++;
                EXPECT_GE(mnw.itemy1[m][i], 0.0f) << i;
                EXPECT_LE(mnw.itemy2[m][i], 768.0f) << i;
                EXPECT_GE(mnw.itemx1[m][i], 0.0f) << i;
                EXPECT_LE(mnw.itemx2[m][i], 1024.0f) << i;
                EXPECT_LT(mnw.itemy1[m][i], last_y) << i;
                last_y = mnw.itemy1[m][i];
            }
            EXPECT_EQ(shown, ends);
        }
    }
    int lcl = -1;
    for (int a = 0; a <= apt_lcl_max; a++)
        if (std::strcmp(vec_apt[(size_t)apt_lcl_to_wrl[a]].apt_id, "KSBD") == 0) lcl = a;
    ASSERT_GE(lcl, 0) << "KSBD is not in the loaded region";
    ASSERT_TRUE(fh_menu_pick(2100 + lcl));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 23);
    const vec_apt_struct& apt = vec_apt[(size_t)msc.plt_apt_wrl];
    EXPECT_STREQ(apt.apt_id, "KSBD");
    EXPECT_EQ(mnw.map_zoom, 5.0f);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, apt.rwy[0].lat, apt.rwy[0].lon, apt.h);
    EXPECT_NEAR(proj_x((float)x), (mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, 1.0f);
    EXPECT_NEAR(proj_y((float)z), (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f, 1.0f);

    // the frequency rows in their box at the map's upper right corner: text
    // in palette colour 40 there
    const std::vector<unsigned char> f = whole_pass();
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window23_airport_map.png").string(), f));
    int rows_with_text = 0;
    for (int k = 1; k <= 7; k++) {
        int text = 0;
        for (int dx = 0; dx < 130; dx++)
            for (int dy = 0; dy < 8; dy++) {
                const unsigned char* p = pixel(f, mnw.map_x2_pix - 136.0f + (float)dx, mnw.map_y2_pix - 10.0f * (float)k + (float)dy);
                text += near_color(p, 40);
            }
        rows_with_text += text > 3;
    }
    // and nothing of the map through the box: each pixel inside it is the
    // box's own colour, the rows' colour or a blend of the two
    {
        const float bx1 = mnw.map_x2_pix - MAP_FREQ_BOX_DX + 1.0f, by1 = mnw.map_y2_pix - MAP_FREQ_BOX_DY + 1.0f;
        const unsigned char* bg = pixel(f, bx1 + 1.0f, by1 + 1.0f);
        float ink[3], box[3];
        for (int k = 0; k < 3; k++) ink[k] = col_rgb[40][k] * 255.0f, box[k] = bg[k];
        int foreign = 0;
        for (float y = by1; y < mnw.map_y2_pix - 1.0f; y += 1.0f)
            for (float x = bx1; x < mnw.map_x2_pix - 1.0f; x += 1.0f) {
                const unsigned char* p = pixel(f, x, y);
                float d2 = 0.0f, dot = 0.0f, len2 = 0.0f;
                for (int k = 0; k < 3; k++) dot += (p[k] - box[k]) * (ink[k] - box[k]), len2 += std::pow(ink[k] - box[k], 2.0f);
                const float t = std::clamp(len2 > 0.0f ? dot / len2 : 0.0f, 0.0f, 1.0f);
                for (int k = 0; k < 3; k++) d2 += std::pow(p[k] - (box[k] + t * (ink[k] - box[k])), 2.0f);
                foreign += d2 > 30.0f * 30.0f;
            }
        EXPECT_EQ(foreign, 0);
    }
    int rows_wanted = 0;
    for (const std::string* s : {&apt.str_AWOS, &apt.str_unicom, &apt.str_clearance, &apt.str_ground, &apt.str_tower,
                                 &apt.str_approach, &apt.str_departure})
        rows_wanted += !s->empty();
    EXPECT_GT(rows_wanted, 0);
    EXPECT_GE(rows_with_text, rows_wanted);

    // the approach profile strip under the chart: its eight height lines,
    // 500 ft apart, drawn across the strip in colour 40
    for (int k = 1; k <= 8; k++) {
        SCOPED_TRACE(k);
        const float y = 15.0f + 22.86f * (float)k;
        int best = 0, span = 0;
        for (float dy : {-1.0f, 0.0f, 1.0f}) {
            int on = 0;
            span = 0;
            for (float x = mnw.map_x1_pix + 60.0f; x < mnw.map_x2_pix - 4.0f; x += 1.0f, span++)
                on += near_color(pixel(f, x, y + dy), 40);
            best = std::max(best, on);
        }
        EXPECT_GT(best, span * 8 / 10);
    }

    // back to the flight, where the menu bar is
    MACIBM_startwind(0, "from test");
    fh_frame();

    // Window 19 commanding an instructed copy in slot 17 (a socket of this
    // test): "ksbd" typed into the reference field is shown in capitals and
    // looked up within a second; "long" of the second row of the first
    // runway (24) a second later starts a 10-nm final here and sends the
    // same start
    Peer copy;
    std::snprintf(net.their_ip_str[17], NET_IP_STR_DIM, "127.0.0.1");
    std::snprintf(net.their_port_str[17], NET_PORT_STR_DIM, "%d", copy.port());
    net.use_ip[17] = 1;
    NET_re_init();
    copy.received(50);
    ASSERT_TRUE(fh_menu_pick(1203));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 19);
    const float y0 = mnw.map_y2_pix - MAP_INS_TOP_DY;
    fh_win_click(20.0f, y0 + 4.0f);
    fh_win_type("ksbd");
    for (int i = 0; i < 60; i++) fh_frame();
    EXPECT_STREQ(map_ref_apt_str, "KSBD");
    ASSERT_STREQ(vec_apt[(size_t)msc.plt_apt_wrl].apt_id, "KSBD");
    const int ksbd = msc.plt_apt_wrl;
    const vec_rwy_struct rwy = vec_apt[(size_t)ksbd].rwy[0];
    fh_win_click(136.0f, y0 + MAP_INS_ROWS_DY - 25.0f);
    fh_frame();
    EXPECT_EQ(mnw.top_win, 19);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(msc.lcl_rwy_ram, 0);
    EXPECT_EQ(msc.backwards, 1);
    const std::vector<std::string> papt = labelled(copy.received(), "PAPT");
    ASSERT_EQ(papt.size(), 1u);
    EXPECT_EQ(papt[0], std::string("PAPT\x11", 5) + std::string("KSBD\0\0\0\0", 8) + be_word(603) + be_word(0) +
                           be_word(1));
    // 10 nm out from the far threshold of runway 06, heading down 24
    {
        double cx, cy, cz;
        xdob_xyz_with_latlonel(&cx, &cy, &cz, rwy.lat, rwy.lon, vec_apt[(size_t)ksbd].h);
        const double h = (rwy.psi_true + 180.0) * M_PI / 180.0;
        const double tx = cx - std::sin(h) * rwy.len * 0.5, tz = cz + std::cos(h) * rwy.len * 0.5;
        const double out = std::hypot(flt[0].dob_x - tx, flt[0].dob_z - tz);
        EXPECT_NEAR(out, 10.0 * 1852.0, 200.0);
        // ahead of the aircraft lies the threshold
        const double ahead = (tx - flt[0].dob_x) * std::sin(h) - (tz - flt[0].dob_z) * std::cos(h);
        EXPECT_GT(ahead, 0.99 * out);
    }
    const std::vector<unsigned char> f19 = whole_pass();
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window19_instructor.png").string(), f19));
    // its column whole: the header clear of the buttons under it and
    // shown to its end; each runway end's button inside the window and left
    // of "short", its label shown to its end
    {
        const char* header = "TAKEOFF   FINAL APPROACH";
        const float hx1 = MAP_INS_HEADER_X + str_dx(header), hy = y0 + MAP_INS_HEADER_DY;
        EXPECT_LE(hx1, mnw.map_x1_pix);
        EXPECT_GT(fh_ink_pixels(f19, hx1 - 6.0f, hy - 1.0f, hx1, hy + 8.0f), 0);
        const float short_left = 91.0f - 0.5f * (str_dx("short") + 21.0f);
        float y = y0 + MAP_INS_ROWS_DY;
        EXPECT_LT(y + 12.0f, hy - 2.0f) << "the first row's top over the header";
        const vec_apt_struct& a = vec_apt[(size_t)ksbd];
        for (int r = 0; r < (int)a.rwy.size(); r++) {
            if (a.rwy[(size_t)r].num_str[0] == 'x') continue;
            std::string raw[2];
            get_rway_strings(ksbd, r, &raw[0], &raw[1]);
            for (int back = 0; back < 2; back++, y -= 25.0f) {
                const std::string label = map_ins_end_label(raw[back]);
                SCOPED_TRACE(label);
                const float xc = map_ins_end_x(label), w = str_dx(label);
                EXPECT_GE(xc - 0.5f * (w + 21.0f), 0.0f);
                EXPECT_LT(xc + 0.5f * (w + 21.0f), short_left);
                EXPECT_GT(fh_ink_pixels(f19, xc + 0.5f * w - 5.0f, y - 5.0f, xc + 0.5f * w, y + 5.0f), 0);
                EXPECT_EQ(fh_ink_pixels(f19, xc + 0.5f * w + 2.0f, y - 4.0f, xc + 0.5f * (w + 21.0f) - 4.0f, y + 4.0f), 0);
            }
        }
        // a helipad's ends fit as well as a runway's
        for (const char* pad : {"H 1 to North", "H 1 to South", "H 12to North"}) {
            const std::string label = map_ins_end_label(pad);
            EXPECT_EQ(label.substr(0, 2), "H1") << label;
            EXPECT_LT(map_ins_end_x(label) + 0.5f * (str_dx(label) + 21.0f), short_left) << label;
        }
    }

    // a click on the map with slot 0 chosen places this aircraft there and
    // sends the instructed copy the placement; the window stays
    stg.cus_acf_to_place = 0;
    stg.cus_alt = 1000.0f;
    stg.cus_v = 60.0f;
    fh_win_click((mnw.map_x1_pix + mnw.map_x2_pix) * 0.5f, (mnw.map_y1_pix + mnw.map_y2_pix) * 0.5f);
    fh_frame();
    EXPECT_EQ(mnw.top_win, 19);
    const std::vector<std::string> pmap = labelled(copy.received(), "PMAP");
    ASSERT_EQ(pmap.size(), 1u);
    ASSERT_EQ(pmap[0].size(), 5u + 30u);
    char fields[MAP_PMAP_DIM];
    map_pmap_text(fields, sizeof fields);
    EXPECT_EQ(pmap[0].substr(5), std::string(fields));
    EXPECT_NEAR(std::atof(pmap[0].substr(5, 7).c_str()) / 10000.0 - 500.0, stg.cus_lon, 1e-4);
    EXPECT_NEAR(std::atof(pmap[0].substr(12, 7).c_str()) / 10000.0 - 500.0, stg.cus_lat, 1e-4);
    EXPECT_EQ(pmap[0].substr(33), "00");

    // the 3-D region view: each arrow key press turns the view about the
    // region by 0.4 rad a second of its frame, and the picture with it
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1201));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 17);
    const std::vector<unsigned char> before = whole_pass();
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window17_region_3d.png").string(), before));
    {
        // the region's land, sea and relief as their textures show them under
        // the view's light: no lattice of dark bands over the model, and the
        // land across the middle of the view as bright as the brightest of it
        int rows = 0;
        std::string banded;
        for (float y = 40.0f; y <= mnw.win_dy * 0.6f; y += 20.0f) {
            const region_row r = region_row_of(before, y);
            if (r.land < 300) continue;
            rows++;
            if (r.dark_runs > 6) banded += " y " + std::to_string((int)y) + ": " + std::to_string(r.dark_runs);
        }
        EXPECT_GE(rows, 10);
        EXPECT_EQ(banded, "") << "rows broken into dark runs";
        const region_row mid = region_row_of(before, mnw.win_dy * 0.45f);
        ASSERT_GT(mid.land, 600);
        EXPECT_GE(mid.median, 200);
        EXPECT_GE(mid.median * 10, mid.bright * 7);
    }
    const float psi0 = ren.circ_psi_rad;
    for (int k = 0; k < 10; k++) {
        fh_key(HOST_VK_LEFT);
        fh_frame();
    }
    EXPECT_NEAR(ren.circ_psi_rad - psi0, 10.0f * 0.4f * mnw.prd_FM, 1e-4f);
    const std::vector<unsigned char> turned = whole_pass();
    EXPECT_GT(pixels_differing(before, turned, mnw.win_dx * 0.5f, mnw.win_dy * 0.5f, 100), 500);
    for (int k = 0; k < 10; k++) {
        fh_key(HOST_VK_RIGHT);
        fh_frame();
    }
    EXPECT_NEAR(ren.circ_psi_rad, psi0, 1e-4f);

    // the planet map, once the globe has eased to the circling angles: a
    // click near KSBD starts at the airport nearest the point the click
    // stands for, one far out at sea
    // 9144 m above the point its pixel stands for, heading north
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1202));
    for (int i = 0; i < 5; i++) fh_frame();
    ASSERT_EQ(mnw.top_win, 18);
    EXPECT_TRUE(fh_write_png((map_shot_folder() / "window18_planet.png").string(), whole_pass()));
    for (int i = 0; i < 120; i++) fh_frame();
    const float psi_deg = ren.circ_psi_rad * 57.29578f, the_deg = ren.circ_the_rad * 57.29578f;
    ASSERT_NEAR(wrap180(wrl_lon_angle - psi_deg), 0.0f, 0.01f);
    ASSERT_NEAR(wrl_lat_angle, the_deg, 0.01f);
    // the globe area 10 units in from the window's sides and bottom and 30
    // from its top spans 90 degrees each way from its middle
    const float gx1 = 10.0f, gy1 = 10.0f, gx2 = mnw.win_dx - 10.0f, gy2 = mnw.win_dy - 30.0f;
    auto pixel_of = [&](float lat, float lon, float* x, float* y) {
        *x = gx1 + (wrap180(lon + wrl_lon_angle + 90.0f) + 90.0f) / 180.0f * (gx2 - gx1);
        *y = gy1 + (lat - wrl_lat_angle + 90.0f) / 180.0f * (gy2 - gy1);
    };
    auto point_of = [&](float x, float y, float* lat, float* lon) {
        *lon = wrap180(-90.0f + 180.0f * (x - gx1) / (gx2 - gx1) - wrl_lon_angle - 90.0f);
        *lat = wrl_lat_angle - 90.0f + 180.0f * (y - gy1) / (gy2 - gy1);
    };
    {
        float x, y, lat, lon;
        const vec_rwy_struct& k = vec_apt[(size_t)ksbd].rwy[0];
        pixel_of(k.lat + 0.3f, k.lon - 0.4f, &x, &y);
        ASSERT_TRUE(x > gx1 && x < gx2 && y > gy1 && y < gy2) << "KSBD is not on the globe's face";
        point_of(std::round(x), std::round(y), &lat, &lon);
        const int nearest = nearest_airport(lat, lon);
        fh_win_click(std::round(x), std::round(y));
        for (int i = 0; i < 3; i++) fh_frame();
        EXPECT_EQ(msc.loc_apt_wrl, nearest);
        EXPECT_NEAR(flt[0].dob_lat, vec_apt[(size_t)nearest].rwy[0].lat, 0.05);
    }
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1202));
    for (int i = 0; i < 10; i++) fh_frame();
    ASSERT_EQ(mnw.top_win, 18);
    {
        float x, y, lat, lon;
        pixel_of(30.0f, -125.0f, &x, &y);
        point_of(std::round(x), std::round(y), &lat, &lon);
        ASSERT_GT(apt_degrees(nearest_airport(lat, lon), lat, lon), 2.0f) << "no open sea there";
        fh_win_click(std::round(x), std::round(y));
        for (int i = 0; i < 3; i++) fh_frame();
        EXPECT_NEAR(flt[0].dob_lat, lat, 0.1);
        EXPECT_NEAR(flt[0].dob_lon, lon, 0.1);
        EXPECT_NEAR(flt[0].dob_ele, 9144.0, 1.0);
        EXPECT_NEAR(wrap180((float)flt[0].psi), 0.0f, 0.5f);
    }

    // The air's density clicked down as far as window 22 goes, then the
    // open sea clicked on the planet map: a start there at a speed this
    // air can carry, and the program running
    ASSERT_TRUE(fh_menu_pick(1821));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 22);
    for (int i = 0; i < 3; i++) fh_win_click(105.0f, 65.0f - 4.0f);  // the thousands, down
    EXPECT_GT(con.sl_r_met, 0.0f);
    EXPECT_LT(con.sl_r_met, 0.001f);
    MACIBM_startwind(0, "from test");
    fh_frame();
    ASSERT_TRUE(fh_menu_pick(1202));
    for (int i = 0; i < 10; i++) fh_frame();
    ASSERT_EQ(mnw.top_win, 18);
    {
        float x, y, lat, lon;
        pixel_of(28.0f, -128.0f, &x, &y);
        point_of(std::round(x), std::round(y), &lat, &lon);
        fh_win_click(std::round(x), std::round(y));
        for (int i = 0; i < 10; i++) fh_frame();
        EXPECT_TRUE(std::isfinite(stg.cus_v) && stg.cus_v > 0.0f) << stg.cus_v;
        EXPECT_NEAR(flt[0].dob_lat, lat, 0.5);
        EXPECT_TRUE(std::isfinite(flt[0].dob_ele));
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    ASSERT_TRUE(fh_menu_pick(1821));
    fh_frame();
    fh_win_click(300.0f, 365.0f);  // Earth again
    EXPECT_EQ(con.sl_r_met, 1.225f);
    MACIBM_startwind(0, "from test");
    fh_frame();

    // Window 19's QUIT: the instructed copy is told, then this copy ends,
    // and its shutdown (the one every way out takes) writes its logbook
    ASSERT_TRUE(fh_menu_pick(1203));
    fh_frame();
    ASSERT_EQ(mnw.top_win, 19);
    std::string logbook = log_path + msc.log_pilot;
    set_dir_chars(&logbook);
    fs::remove(fs::path(logbook));
    ASSERT_FALSE(fs::exists(fs::path(logbook))) << logbook;
    copy.received(20);
    fh_win_click(79.0f, 38.0f);
    EXPECT_EQ(labelled(copy.received(), "QUIT"), std::vector<std::string>{std::string("QUIT\x11", 5)});
    EXPECT_EQ(g_done, 1);
    ASSERT_NE(platform_imports.stop_services, nullptr);
    platform_imports.stop_services(0);
    EXPECT_TRUE(fs::exists(fs::path(logbook))) << logbook;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}
