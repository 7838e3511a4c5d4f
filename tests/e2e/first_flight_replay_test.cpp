// A flight recorded and played back, and the flight meeting bad input: a
// damaged aircraft file chosen by the user, a NaN in the flight state. The
// simulator is started as a user starts it and driven by its keys, the
// replay through the replay switch and the transport codes of the replay
// bar. The replay draws the flight's pictures again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_path.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"
#include "tests/support/whole_file.h"

namespace first_flight_replay_test {

namespace fs = std::filesystem;

namespace {

constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr unsigned VK_PAD2 = 0x62;          // yoke aft a step
constexpr unsigned VK_B = 0x42;             // the brakes on and off
constexpr unsigned VK_R = 0x52;             // with shift: replay on and off
constexpr float KT = 0.514444f;             // m/s per knot

const char* const airliner = "Aircraft/Heavy Metal/B747-400 United/United-Air.acf";

// One frame with the checks every frame gets.
void frame(float dt = 0.02f)
{
    fh_frame(dt);
    ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
    ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

void shifted_key(unsigned vk)
{
    HOST_set_key_held(HOST_VK_SHIFT, 1);
    fh_key(vk);
    HOST_set_key_held(HOST_VK_SHIFT, 0);
}

// A first start in calm air (as the weather screen sets it), settled for
// two seconds.
class FlightRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        // the checks read the flight, never a picture: the passes leave their
        // drawing out (the surface under the wheels is still found)
        fh_draw_passes(false);
        fh_calm_air();
        for (int i = 0; i < 100; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
    }
    // A replay left running ends with its test.
    void TearDown() override
    {
        if (mnw.replay_mode != 0) {
            shifted_key(VK_R);
            fh_frame();
        }
        fh_alerts.clear();
    }
};

// Where the aircraft was at one moment of the flight, and what the GPS
// showed there: the distance and bearing to its destination.
struct fix {
    float t;
    double x, y, z;
    float psi, the, phi;
    float gps_nm, gps_brg;
};

constexpr int gps_slot = 4;

// The flown path at time t, between the two frames around it.
fix path_at(const std::vector<fix>& path, float t)
{
    std::size_t k = 1;
    while (k + 1 < path.size() && path[k].t < t) k++;
    const fix& a = path[k - 1];
    const fix& b = path[k];
    const double r = b.t > a.t ? (t - a.t) / double(b.t - a.t) : 0.0;
    // angles the short way round
    auto turn = [r](float from, float to) {
        const float d = std::remainder(to - from, 360.0f);
        return from + float(r) * d;
    };
    return {t,
            a.x + r * (b.x - a.x),
            a.y + r * (b.y - a.y),
            a.z + r * (b.z - a.z),
            turn(a.psi, b.psi),
            turn(a.the, b.the),
            turn(a.phi, b.phi),
            a.gps_nm + float(r) * (b.gps_nm - a.gps_nm),
            turn(a.gps_brg, b.gps_brg)};
}

fix here()
{
    const flt_struct& f = flt[0];
    return {mnw.totl_time, f.dob_x, f.dob_y, f.dob_z, f.psi, f.the, f.phi,
            nav.dme_dist_nm[gps_slot], nav.act_crs_mag[gps_slot]};
}

double distance(const fix& a, const fix& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

float angle_apart(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// The replay bar's jump to the start of the recording and forward play to
// its end: at every frame the replay stands where the flight was at the
// replay's time. Between two snapshots the replay blends them: along these
// flights' gentle curves that stays within centimetres of the flown path.
// The whole window at one moment of the flight.
struct Shot {
    float t;
    std::vector<unsigned char> px;
};

std::vector<unsigned char> whole_window()
{
    const FhFullFrame whole;
    return fh_grab();
}

// Whether the recorder took a snapshot in the frame just run: the replay
// stands where the flight stood from that snapshot on.
bool snapshot_now()
{
    static int newest = -1;
    const bool fresh = pat.cntr_record != newest;
    newest = pat.cntr_record;
    return fresh;
}

constexpr int W = FH_SCREEN_W, H = FH_SCREEN_H;

// Pixels the comparison leaves out. The replay draws its bar across the top
// of the window: its clock, transport buttons and time line. The radar
// altimeter's lamp flashes at a pace of its own from the start until the
// pilot clicks it, and the recording does not hold the flash: its square on
// each radar altimeter of the panel. The recording keeps the Mach number to
// a 128th, most of a digit on a Mach drum, whose last drum rolls with it:
// the drum window of each Mach meter. The replay sets the gyros to the
// recorded attitude and the compass to the recorded heading (in flight the
// gyros carry their own small errors and the compass card swings and lags),
// the flight-director bars settle anew from where it starts, and it keeps
// the vertical speed to a 127th of 5,000 ft/min, degrees on a climb
// needle: the faces of the attitude indicators, compasses and
// vertical-speed indicators. A transponder's reply lamp winks at random
// interrogations, and a DME's ground speed and time come from the range's
// rate, which the recorded positions give to a few knots: the transponder
// and DME heads. A mechanical HSI shows the DME's range cut to a tenth,
// whose last digit the recorded positions may turn: its range window.
bool replay_unlike_flight(int type)
{
    static const int ranges[][2] = {{90, 93}, {448, 448}, {460, 460}, {477, 477}, {520, 524}, {532, 532}, {106, 108}, {122, 130}, {529, 529}};
    for (const auto& r : ranges)
        if (type >= r[0] && type <= r[1]) return true;
    return false;
}

std::vector<char> replay_mask()
{
    std::vector<char> m((size_t)W * H, 0);
    auto box = [&](float x0, float y0, float x1, float y1) {
        for (int y = std::max(0, (int)std::floor(y0)); y < std::min(H, (int)std::ceil(y1)); y++)
            for (int x = std::max(0, (int)std::floor(x0)); x < std::min(W, (int)std::ceil(x1)); x++)
                m[(size_t)y * W + (size_t)x] = 1;
    };
    box(0.0f, H - 66.0f, (float)W, H - 22.0f);
    const float s = mnw.xy_scale;
    for (int i = 0; i < VEH_INS; i++) {
        const int type = veh[0].ins_type[i];
        const float size = veh[0].ins_size[i] * s;
        float cx = mnw.x_off + veh[0].ins_x[i] * s;
        float cy = mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s;
        float hw, hh;  // half the box's sides, pixels
        if (type == 334) {
            // the lamp's square, layer 1, up and left of the centre
            const int tex = PANEL_OVERLAY_TEX + i;
            cx -= 41.0f * size;
            cy += 42.0f * size;
            hw = 0.5f * ren.tex_dx_vis[tex] * size;
            hh = 0.5f * ren.tex_dy_vis[tex] * size;
        } else if (type == 134 || type == 135) {
            // the Mach display's face, 64 x 24 pixels
            hw = 32.0f * size;
            hh = 12.0f * size;
        } else if ((type >= 235 && type <= 241) || type == 454 || type == 475) {
            // a DME or transponder head, at most 160 x 80 pixels
            hw = 80.0f * size;
            hh = 40.0f * size;
        } else if (replay_unlike_flight(type)) {
            // a round face of 128 pixels, the panel's largest
            hw = hh = 64.0f * size;
        } else if (type == 111 || type == 112 || type == 114 || type == 115 || type == 117 || type == 118) {
            // the range's four cells from (-dx - 8, 52): dx 39 for BC, 46 for HM
            const float dx = (type == 111 || type == 114 || type == 117) ? 39.0f : 46.0f;
            cx += (-dx - 8.0f + 16.0f) * size;
            cy += 52.0f * size;
            hw = 16.0f * size;
            hh = 6.0f * size;
        } else {
            continue;
        }
        box(cx - hw - 2.0f, cy - hh - 2.0f, cx + hw + 2.0f, cy + hh + 2.0f);
    }
    return m;
}

// The replay's picture of a moment against the flight's, outside the mask.
// The recording keeps the engines' readings to a 255th of their range and
// the replay draws from it: a needle or an edge may lie a fraction of a
// pixel apart, which changes a line of pixels one wide. A difference wider
// than that, one whose pixels and all their neighbours differ, is a
// different picture.
void same_picture(const Shot& flown, const std::vector<unsigned char>& played)
{
    const std::vector<char> mask = replay_mask();
    std::vector<char> apart((size_t)W * H, 0);
    double sum = 0.0;
    int n = 0, edges = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const size_t k = (size_t)y * W + (size_t)x;
            if (mask[k]) continue;
            int most = 0;
            for (int c = 0; c < 3; c++) {
                const int d = std::abs((int)flown.px[k * 3 + (size_t)c] - (int)played[k * 3 + (size_t)c]);
                most = std::max(most, d);
                sum += d;
            }
            n++;
            apart[k] = most > 24;
            edges += apart[k];
        }
    int solid = 0, first_x = -1, first_y = -1;
    for (int y = 1; y < H - 1; y++)
        for (int x = 1; x < W - 1; x++) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; dy++)
                for (int dx = -1; dx <= 1 && all; dx++) all = apart[(size_t)(y + dy) * W + (size_t)(x + dx)] != 0;
            if (all && solid++ == 0) first_x = x, first_y = y;
        }
    // a spot of a few pixels, a distant thing of the scene that the replay
    // does not yet place where the flight saw it, is let pass; a gauge or a
    // stretch of ground apart is not
    EXPECT_LE(solid, 4) << "at " << flown.t << " s the replay's picture differs from the flight's over " << solid
                        << " pixels, the first at (" << first_x << ", " << first_y << ")";
    EXPECT_LT(sum / (3.0 * n), 1.0) << "at " << flown.t << " s: mean difference";
    EXPECT_LT(edges, n / 100) << "at " << flown.t << " s: pixels apart";
}

// The passes draw only in the seconds before a picture is taken, in the
// flight as in its replay, and the rest of either reads no picture. The
// panel's needles move as they are drawn: the slowest, an RMI's or ADF's,
// swings at up to 45 degrees a second and closes the rest with a second's
// lag, so that ten seconds bring it onto its bearing from any angle.
constexpr float draw_lead_s = 10.0f;

bool drawing_before(float t, float shot_t) { return t > shot_t - draw_lead_s && t <= shot_t + 0.25f; }

void play_from_the_start(const std::vector<fix>& flown, const std::vector<Shot>* shots = nullptr)
{
    mnw.replay_mode = 1;
    frame();
    frame();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_LE(mnw.totl_time, flown.front().t + 0.25f) << "the recording does not reach back to the start";
    mnw.replay_mode = 7;
    std::size_t next_shot = 0;
    int compared = 0;
    double worst = 0.0;
    float worst_angle = 0.0f, worst_t = 0.0f, worst_gps_nm = 0.0f, worst_gps_brg = 0.0f;
    for (;;) {
        if (shots) fh_draw_passes(next_shot < shots->size() && drawing_before(mnw.totl_time, (*shots)[next_shot].t));
        frame();
        if (::testing::Test::HasFatalFailure()) return;
        // the frame that runs off the end holds the clock at the end
        if (mnw.replay_mode != 7) break;
        if (shots && next_shot < shots->size() && mnw.totl_time + mnw.prd_FM > (*shots)[next_shot].t) {
            // held at the moment of the picture, as the replay bar holds it
            const Shot& shot = (*shots)[next_shot++];
            mnw.replay_mode = 5;
            mnw.totl_time = shot.t;
            frame();
            if (::testing::Test::HasFatalFailure()) return;
            same_picture(shot, whole_window());
            mnw.replay_mode = 7;
            continue;
        }
        const float t = mnw.totl_time;
        if (t < flown.front().t || t > flown.back().t) continue;
        const fix played = here();
        const fix recorded = path_at(flown, t);
        const double d = distance(played, recorded);
        if (d > worst) {
            worst = d;
            worst_t = t;
        }
        worst_angle = std::fmax(worst_angle, angle_apart(played.psi, recorded.psi));
        worst_angle = std::fmax(worst_angle, angle_apart(played.the, recorded.the));
        worst_angle = std::fmax(worst_angle, angle_apart(played.phi, recorded.phi));
        worst_gps_nm = std::fmax(worst_gps_nm, std::fabs(played.gps_nm - recorded.gps_nm));
        worst_gps_brg = std::fmax(worst_gps_brg, angle_apart(played.gps_brg, recorded.gps_brg));
        compared++;
    }
    const float flown_s = flown.back().t - flown.front().t;
    EXPECT_EQ(mnw.replay_mode, 5) << "the replay did not stop at the end of the recording";
    EXPECT_GT(compared, int(50.0f * (flown_s - 5.0f))) << "the replay did not play the whole flight";
    EXPECT_LT(worst, 0.1) << "the replay strayed " << worst << " m from the path at " << worst_t << " s";
    EXPECT_LT(worst_angle, 0.5f) << "the replay's attitude strayed " << worst_angle << " degrees";
    // the GPS works out its distance and bearing from where the replay
    // stands, as it did from where the flight was (its great-circle
    // distance, in single precision, moves in steps of 0.013 nm at these
    // 94 nm; a GPS held at the replay's start is 0.6 nm and 1.3 degrees off)
    EXPECT_LT(worst_gps_nm, 0.03f) << "the replay's GPS distance strayed " << worst_gps_nm << " nm";
    EXPECT_LT(worst_gps_brg, 0.1f) << "the replay's GPS bearing strayed " << worst_gps_brg << " degrees";
    if (shots) {
        EXPECT_EQ(next_shot, shots->size()) << "pictures compared";
    }
}

// Full throttle, the brakes off and a gentle pull at the rotation speed,
// for `seconds`; the path flown, frame by frame. With `shots`, the whole
// window at the first snapshot from each of `shot_at` seconds into the run.
std::vector<fix> take_off_run(float seconds, std::vector<Shot>* shots = nullptr,
                              const std::vector<float>& shot_at = {})
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const float vr = 1.1f * v.Vs_kts * KT * std::sqrt(f.m_total / v.m_max);
    for (int i = 0; i < 20; i++) fh_key(VK_F2);
    fh_key(VK_B);
    std::vector<fix> flown;
    int pulls = 0;
    const float t0 = mnw.totl_time;
    for (int i = 0; i < int(50.0f * seconds); i++) {
        if (shots)
            fh_draw_passes(shots->size() < shot_at.size() &&
                           drawing_before(mnw.totl_time - t0, shot_at[shots->size()]));
        frame();
        if (::testing::Test::HasFatalFailure()) return flown;
        if (f.AV_msc >= vr && pulls < 5) {
            fh_key(VK_PAD2);
            pulls++;
        }
        flown.push_back(here());
        const bool snapped = snapshot_now();
        if (shots && shots->size() < shot_at.size() && i >= int(50.0f * shot_at[shots->size()]) && snapped)
            shots->push_back({mnw.totl_time, whole_window()});
    }
    if (shots) {
        fh_draw_passes(false);
        EXPECT_EQ(shots->size(), shot_at.size()) << "pictures taken";
    }
    return flown;
}

// Two minutes of the airliner's take-off, recorded as the simulator records
// every flight; the replay switch and the replay bar's jump to the start and
// forward play then put it on the same path at the same times, drawing the
// pictures of the flight (on the runway, at lift-off, in the climb), and
// switching the replay off puts it back where the replay began.
TEST_F(FlightRecord, ReplayRetracesTheRecordedFlight)
{
    const flt_struct& f = flt[0];
    std::vector<Shot> shots;
    const std::vector<fix> flown = take_off_run(120.0f, &shots, {15.0f, 45.0f, 100.0f});
    if (HasFatalFailure()) return;
    const float speed_at_switch = f.V_msc;
    ASSERT_GT(speed_at_switch, 30.0f) << "the flight went nowhere";
    const fix at_switch = here();

    // the recorder's own times: about five snapshots a second
    std::vector<float> snapshot_times;
    for (const snap_struct& s : pat.snap)
        if (s.chr_dat[0] != 0) snapshot_times.push_back(s.lcl_tot_time[1]);
    ASSERT_GT(snapshot_times.size(), 4u * 115u) << "the flight was not recorded";

    // Switched on, the replay holds at the end of the recording, on the
    // recorded path.
    shifted_key(VK_R);
    for (int i = 0; i < 2; i++) frame();
    if (HasFatalFailure()) return;
    ASSERT_EQ(mnw.replay_mode, 5) << "the replay switch did not stop the flight for its replay";
    const float t_held = mnw.totl_time;
    EXPECT_NEAR(t_held, flown.back().t, 0.25f) << "the held replay is not at the end of the flight";
    for (int i = 0; i < 10; i++) frame();
    EXPECT_EQ(mnw.totl_time, t_held) << "a held replay moved its clock";
    EXPECT_LT(distance(here(), path_at(flown, t_held)), 0.05) << "the held replay left the path";

    play_from_the_start(flown, &shots);
    if (HasFatalFailure()) return;

    shifted_key(VK_R);
    frame();
    if (HasFatalFailure()) return;
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_LT(distance(here(), at_switch), 0.05 + 2.0 * f.V_msc * mnw.prd_FM)
        << "switching the replay off did not put the aircraft back where it was";
    for (int i = 0; i < 100; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(f.V_msc, 0.5f * speed_at_switch) << "the flight did not go on after the replay";
}

// A minute of the take-off saved as a replay file (the save-replay menu
// command) and opened again later in the flight (the open-replay command):
// the file brings the whole recording back, and it plays the saved path.
TEST_F(FlightRecord, ReplayFilePlaysTheSavedFlight)
{
    const std::vector<fix> flown = take_off_run(60.0f);
    if (HasFatalFailure()) return;
    static std::string file;
    file = (fs::current_path() / "take-off.smo").string();
    fs::remove(file);
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = file;
        *name = fs::path(file).filename().string();
        return 1;
    };
    APPLICATION_handlemenu(305);
    ASSERT_TRUE(fs::exists(file)) << "no replay file";
    // the flight goes on and its recording with it
    for (int i = 0; i < 50 * 10; i++) {
        frame();
        if (HasFatalFailure()) return;
    }

    APPLICATION_handlemenu(306);
    frame();
    if (HasFatalFailure()) return;
    ASSERT_NE(mnw.replay_mode, 0) << "opening the replay did not start it";
    EXPECT_NE(std::string(veh[0].path).find("United-Air.acf"), std::string::npos) << veh[0].path;
    EXPECT_LE(pat.hitime, flown.back().t + 0.25f) << "the replay holds more than the file";
    play_from_the_start(flown);
}

// A situation saved in a climb, turned off the runway's heading, and opened
// again while the aircraft stands on the runway, at the 0.02 s frame and at
// a slow machine's 0.08 s: the next seconds fly as the saved flight flew on
// from the save, never from the runway's attitude.
TEST_F(FlightRecord, SituationOpenedOnTheRunwayGoesOnFromItsSavedAttitude)
{
    const flt_struct& f = flt[0];
    static std::string file;
    file = (fs::current_path() / "climb.sit").string();
    // the light single, hand-flown from the start
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
    struct attitude {
        float the, phi, psi;
    };
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        const float runway_psi = f.psi;
        // the start is trimmed for its approach; the pilot rolls the trim
        // wheel to neutral, pulls into a climb and turns 40 degrees off, then
        // levels the wings, trims the pull away and lets go: it climbs on
        flt[0].elev_trim = 0.0f;
        float pull = 0.0f;
        for (int i = 0; i < int(16.0f / dt); i++) {
            const float want_phi = std::clamp(std::remainder(runway_psi + 40.0f - f.psi, 360.0f), -20.0f, 20.0f);
            pull = std::clamp(0.2f + 0.05f * (12.0f - f.the) - 0.02f * f.Q, -1.0f, 1.0f);
            fh_axis(1, pull);
            fh_axis(2, std::clamp(0.03f * (want_phi - f.phi) - 0.02f * f.P, -1.0f, 1.0f));
            frame(dt);
            if (HasFatalFailure()) return;
        }
        flt[0].elev_trim = std::min(pull, veh[0].max_trim_elev);
        fh_hands_off();
        for (int i = 0; i < int(1.5f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
        }
        ASSERT_GT(f.the, 5.0f) << "not climbing";
        ASSERT_GT(angle_apart(f.psi, runway_psi), 25.0f) << "not turned off the runway's heading";
        fh_situation kept;
        ASSERT_TRUE(fh_save_situation(file, &kept));
        std::vector<attitude> flown;
        for (int i = 0; i < int(2.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
            flown.push_back({f.the, f.phi, f.psi});
        }

        ASSERT_TRUE(fh_start_airport(START_RUNWAY));
        for (int i = 0; i < int(1.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
        }
        ASSERT_LT(std::fabs(f.the), 5.0f) << "not standing on the runway";

        auto* const dialog = platform_imports.opensave;
        platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
            *path = file;
            *name = fs::path(file).filename().string();
            return 1;
        };
        const bool picked = fh_menu_pick(303);
        platform_imports.opensave = dialog;
        ASSERT_TRUE(picked) << "no Open situation item";
        float worst_the = 0.0f, worst_phi = 0.0f, worst_psi = 0.0f;
        for (const attitude& a : flown) {
            frame(dt);
            if (HasFatalFailure()) return;
            worst_the = std::max(worst_the, std::fabs(f.the - a.the));
            worst_phi = std::max(worst_phi, std::fabs(f.phi - a.phi));
            worst_psi = std::max(worst_psi, angle_apart(f.psi, a.psi));
        }
        // the saved moment lies a few menu passes before the flight it is
        // compared with
        EXPECT_LT(worst_the, 4.0f) << "pitch " << f.the << ", flown on from the save " << flown.back().the;
        EXPECT_LT(worst_phi, 5.0f) << "bank " << f.phi << ", flown on from the save " << flown.back().phi;
        EXPECT_LT(worst_psi, 5.0f) << "heading " << f.psi << ", flown on from the save " << flown.back().psi;
        EXPECT_GT(f.y_agl_mtr, 100.0f) << "back on the ground";

        // the replay of what was flown since: it holds at its end, in the air
        const fix at_switch = here();
        shifted_key(VK_R);
        for (int i = 0; i < 3; i++) {
            frame(dt);
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(mnw.replay_mode, 5) << "the replay switch did not stop the flight for its replay";
        EXPECT_LT(distance(here(), at_switch), 2.0 * f.V_msc * 0.2 + 5.0) << "the held replay is elsewhere";
        EXPECT_GT(f.y_agl_mtr, 100.0f) << "the held replay shows another flight";
        shifted_key(VK_R);
        frame(dt);
        if (HasFatalFailure()) return;
    }

    // With German chosen, a file of random bytes picked as a situation is
    // refused in German, naming the file, and the flight goes on as it was.
    file = (fs::current_path() / "noise.sit").string();
    {
        std::string noise;
        unsigned state = 12345;  // the same bytes on every run
        for (int i = 0; i < 8192; i++) noise += char((state = state * 1103515245u + 12345u) >> 16);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << noise;
    }
    const int lang = mnw.lang;
    mnw.lang = 2;
    MACIBM_load_lang(MACIBM_lang_file_name(0));
    fh_alerts.clear();
    const double x0 = f.dob_x, z0 = f.dob_z;
    auto* const dialog = platform_imports.opensave;
    platform_imports.opensave = [](int, int, std::string* name, std::string* path) {
        *path = file;
        *name = fs::path(file).filename().string();
        return 1;
    };
    const bool picked = fh_menu_pick(303);
    platform_imports.opensave = dialog;
    mnw.lang = lang;
    MACIBM_load_lang(MACIBM_lang_file_name(0));
    ASSERT_TRUE(picked) << "no Open situation item";
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    const std::string& told = fh_alerts.front();
    EXPECT_NE(told.find("Dieser Film oder diese Situation hat das falsche Dateiformat"), std::string::npos) << told;
    EXPECT_NE(told.find("kann nicht geoeffnet werden"), std::string::npos) << told;
    EXPECT_EQ(told.find("wrong file format"), std::string::npos) << told;
    EXPECT_NE(told.find(file), std::string::npos) << told;
    fh_alerts.clear();
    // the menu's passes fly on: the aircraft is where that flight took it,
    // not at another place or start
    EXPECT_LT(std::hypot(f.dob_x - x0, f.dob_z - z0), 2.0 * f.V_msc + 5.0);
    EXPECT_GT(f.y_agl_mtr, 100.0f) << "the flight was restarted";
    frame(0.02f);
    fh_fast_again();
}

}  // namespace

namespace {

// The default aircraft's file, damaged the way a broken download or disc
// leaves one.
std::string damaged_airliner(int keep, int garbage_from, int unset_from = -1, int unset_to = -1)
{
    std::string bytes = read_whole_file(app_path + airliner);
    if (keep >= 0 && keep < (int)bytes.size()) bytes.resize(keep);
    if (garbage_from >= 0) {
        unsigned state = 12345;  // the same garbage on every run
        for (std::size_t i = garbage_from; i < bytes.size(); i++) {
            state = state * 1103515245u + 12345u;
            bytes[i] = char(state >> 16);
        }
    }
    // numbers that are no numbers: every bit set
    for (int i = unset_from; i >= 0 && i < unset_to && i < (int)bytes.size(); i++) bytes[i] = char(0xFF);
    return bytes;
}

// A damaged aircraft file chosen as the user's aircraft is refused with one
// message that names it and says what is wrong with it; the aircraft flying
// before stays and flies on without a NaN.
TEST_F(FlightRecord, DamagedAircraftFileIsRefusedAndTheAircraftStays)
{
    const int header = 5;  // the origin mark and the version
    const struct {
        const char* name;
        int keep, garbage_from, unset_from, unset_to;
        const char* why;  // what the message says of the file
    } cases[] = {
        {"empty", 0, -1, -1, -1, "It ends inside its header."},
        {"garbage from its first byte", -1, 0, -1, -1, "It is not an aircraft file."},
        {"cut in its header", 3, -1, -1, -1, "It ends inside its header."},
        {"cut before its tail number", header + 1004, -1, -1, -1, "It is cut short: 1009 of its 647101 bytes"},
        {"cut halfway", header + 323548, -1, -1, -1, "It is cut short: 323553 of its 647101 bytes"},
        {"garbage behind its description", -1, header + 2044, -1, -1, "is not a number."},
        {"no numbers for its weights", -1, -1, header + 625212, header + 625260, "is not a number."},
    };
    const fs::path folder = fs::path(app_path) / "Aircraft" / "Damaged";
    fs::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".acf";
        const std::string bytes = damaged_airliner(c.keep, c.garbage_from, c.unset_from, c.unset_to);
        {
            std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), (std::streamsize)bytes.size());
        }
        fh_alerts.clear();
        const double x0 = flt[0].dob_x;
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Damaged/" + file));
        ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
        const std::string& only = fh_alerts.front();
        EXPECT_EQ(only.rfind(std::to_string(ALERT_MESSAGE) + " ", 0), 0u) << only;
        EXPECT_NE(only.find("damaged or cannot be flown"), std::string::npos) << only;
        EXPECT_NE(only.find(file), std::string::npos) << only;
        EXPECT_NE(only.find(c.why), std::string::npos) << only;
        fh_alerts.clear();

        // the airliner flies on where it was, and the file is left as it was
        EXPECT_NE(std::string(veh[0].path).find("United-Air.acf"), std::string::npos) << veh[0].path;
        EXPECT_EQ(flt[0].dob_x, x0);
        for (int i = 0; i < 100; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(flt[0].onground_all, 1);
        EXPECT_EQ(read_whole_file(folder / file), bytes);
    }
}

// A NaN that reaches the flight state, on the runway or in the air, is
// taken as a crash: the flight starts again as it was started (on the
// runway, on short final) with a finite state, and flies on from there; the
// aircraft neither freezes nor leaves.
TEST_F(FlightRecord, NaNInTheFlightStateRestartsTheFlight)
{
    flt_struct& f = flt[0];
    const double x0 = f.dob_x, y0 = f.dob_y, z0 = f.dob_z;
    const struct {
        const char* where;
        bool on_final;  // started in the air on short final, else rolling at full throttle
        int frames_before;
        float* field;
    } cases[] = {
        {"speed east, at rest", false, 0, &f.vx},
        {"climb speed, rolling", false, 50 * 10, &f.vy},
        {"roll rate, rolling", false, 50 * 5, &f.P},
        {"pitch rate, on final", true, 50 * 2, &f.Q},
        {"attitude, on final", true, 50 * 2, &f.q[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(fh_start());
        fh_draw_passes(false);  // a start draws again
        for (int i = 0; i < 50; i++) frame();
        if (HasFatalFailure()) return;
        if (c.on_final) {
            ASSERT_TRUE(fh_start_airport(START_SHORT_FINAL));
        } else {
            for (int i = 0; i < 20; i++) fh_key(VK_F2);
            fh_key(VK_B);
        }
        // where the start put the aircraft, and how fast
        const double xs = c.on_final ? f.dob_x : x0, ys = c.on_final ? f.dob_y : y0,
                     zs = c.on_final ? f.dob_z : z0;
        const float vs = c.on_final ? f.V_msc : 0.0f;
        for (int i = 0; i < c.frames_before; i++) frame();
        if (HasFatalFailure()) return;
        if (c.on_final) {
            ASSERT_GT(f.y_agl_mtr, 20.0f) << "not in the air";
        }

        *c.field = std::numeric_limits<float>::quiet_NaN();
        // the restarted flight has flown one frame from its start when it is seen
        const double reach = 1.0 + vs * 0.03;
        int restarted_after = -1;
        for (int i = 0; i < 10 && restarted_after < 0; i++) {
            fh_frame();
            if (fh_nan_field() == "" && std::fabs(f.dob_x - xs) < reach && std::fabs(f.dob_z - zs) < reach)
                restarted_after = i + 1;
        }
        ASSERT_GT(restarted_after, 0) << "no restart; " << fh_nan_field() << ", at " << f.dob_x - xs << ", "
                                      << f.dob_z - zs << " m from the start";
        EXPECT_NEAR(f.dob_y, ys, 1.5) << "not back where it started";
        EXPECT_NEAR(f.V_msc, vs, 0.5f);
        fh_alerts.clear();
        // and it rolls again once its engines spool up
        for (int i = 0; i < 20; i++) fh_key(VK_F2);
        fh_key(VK_B);
        for (int i = 0; i < 50 * 15; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(std::hypot(f.dob_x - xs, f.dob_z - zs), 10.0) << "the restarted aircraft does not move";
    }
}

}  // namespace

}  // namespace first_flight_replay_test
