// A flight as it is heard. The test program runs itself again with OpenAL
// Soft's wave-file output and flies the light single through the harness:
// the engine at idle and full throttle on the runway, then from a long
// final across KSBD's outer marker and into a stall and out of it. The wave
// output writes at the pace of the wall clock, so at each moment to be heard
// the flight stands still until the file has grown by the stretch to be
// heard (the sounds run on at the state of its last pass), and the child
// notes where the file stood before and after. The marker's dash is a short
// sound started within a frame: its stretch starts where the file stood as
// the dash started, however long the rest of that frame took. The parent
// measures those stretches of the file: the level of the whole mix, and the
// strength of the stall horn's and the marker's own tones in it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_nav.h"
#include "records/rec_navdb.h"
#include "records/rec_render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/e2e/flight_sounds.h"
#include "world/world.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;

namespace {

const char* const heard_child = "AVIORA_FLIGHT_HEARD_CHILD";  // the parent's folder, in the child
constexpr int heard_rate = 44100;
constexpr const char* kSingle = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
constexpr const char* kTwin = "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf";
constexpr const char* kAirliner = "Aircraft/Heavy Metal/B747-400 United/United-Air.acf";
constexpr unsigned VK_F1 = HOST_VK_F1;      // all throttles down a step
constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr float DT = 0.02f;

// The stall horn's reed and the outer marker's tone, Hz.
constexpr double horn_hz = 1600.0, outer_marker_hz = 400.0;
// The sound slot of the outer marker's dash.
constexpr int outer_marker_dash = 66;

// A picture of one pixel: read, but no instrument can cut it.
std::string one_pixel_png()
{
    return std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
        "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
        "\x70\x38\xe0\xf0\x1f\x00\x04\xc4\x02\x40\x29\x43\x1c\xca\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
        "\x42\x60\x82",
        70);
}
const char* const size_words = "Its size does not fit the frames its instrument cuts from it.";
// Put in before the program starts, with the airliner it starts with: two
// of its systems page buttons' pictures, and the airliner's own copy of a
// third (for which the bundled picture stands in).
const char* const start_pixel_pictures[] = {"Resources/bitmaps/cockpit/ECAM/mode_ENG-1.png",
                                            "Resources/bitmaps/cockpit/ECAM/mode_FUEL-1.png",
                                            "Aircraft/Heavy Metal/B747-400 United/cockpit/ECAM/mode_HYD-1.png"};
constexpr int start_own_copy_code = 209;  // the third's button

// ---- the child: the flight --------------------------------------------------------

std::ofstream notes;  // "name value" lines for the parent
fs::path child_wav;

void note(const std::string& name, double value)
{
    notes << name << " " << std::setprecision(12) << value << std::endl;
}

// Where the file stands now, in bytes (-1 when it cannot be read).
double wav_size()
{
    std::error_code ec;
    const auto size = fs::file_size(child_wav, ec);
    return ec ? -1.0 : (double)size;
}

// The flight stands still while its sound plays on, until the file holds
// `seconds` of sound past `from` (the file's size in bytes where the
// stretch begins): on a loaded machine the output's writer may fall behind
// the clock and catch up later. The stretch is noted as name.from and
// name.to.
void listen_from(const std::string& name, double from, double seconds)
{
    note(name + ".from", from);
    const double until = from + seconds * heard_rate * 2.0;  // 16-bit mono
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    double now = wav_size();
    while (from >= 0.0 && now < until && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = wav_size();
    }
    note(name + ".to", now);
}

void listen(const std::string& name, double seconds) { listen_from(name, wav_size(), seconds); }

[[noreturn]] void child_fail(const std::string& why)
{
    std::fprintf(stderr, "flight heard: %s\n", why.c_str());
    notes.close();
    std::exit(20);
}

// Holds a pitch attitude and the wings level on the harness's stick.
struct Hands {
    float the_tgt = 0.0f, trim = 0.0f;
    void fly()
    {
        const flt_struct& f = flt[0];
        const float e = the_tgt - f.the;
        trim = std::clamp(trim + 0.03f * e * DT, -1.0f, 1.0f);
        fh_axis(1, std::clamp(trim + 0.08f * e - 0.03f * f.Q, -1.0f, 1.0f));
        fh_axis(2, std::clamp(-0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f));
        fh_axis(3, 0.0f);
    }
};

void frame()
{
    fh_frame(DT);
    if (!fh_nan_field().empty()) child_fail("not a number in " + fh_nan_field());
    if (!fh_alerts.empty()) child_fail("alert: " + fh_alerts[0]);
}

// KSBD's outer marker, as the world's navaids have it.
const vec_nav_struct* outer_marker()
{
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == NAV_OM && n.inreg && n.nav_name.rfind("KSBD", 0) == 0) return &n;
    return nullptr;
}

void fly_heard_flight()
{
    if (!fh_start()) child_fail("no window");
    if (!mnw.sound_avail) child_fail("no sound output");
    fh_calm_air();
    if (!fh_choose_aircraft(kSingle)) child_fail("no light single");
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!v.has_stallwarn) child_fail("the light single has no stall warning");

    // On the runway, brakes held: the engine at idle and at full throttle.
    f.parkbrake = 1.0f;
    for (const auto& [name, thr] : {std::pair<const char*, float>{"idle", 0.0f}, {"full", 1.0f}}) {
        fh_throttle_to(thr);
        for (int i = 0; i < int(6.0f / DT); i++) frame();
        note(std::string(name) + ".rpm", f.ENGN_tacrad[0] * con.rsctorpm);
        listen(name, 1.5);
    }

    // A long final, moved on to a little before the outer marker.
    if (!fh_start_airport(START_LONG_FINAL)) child_fail("no long-final start");
    fh_calm_air();
    const vec_nav_struct* om = outer_marker();
    if (!om) child_fail("KSBD has no outer marker");
    double ox, oy, oz;
    xdob_xyz_with_latlonel(&ox, &oy, &oz, om->lat, om->lon, f.dob_ele);
    const double s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    const double along = (ox - f.dob_x) * s - (oz - f.dob_z) * c;
    const double across = (ox - f.dob_x) * c + (oz - f.dob_z) * s;
    note("om.along", along);
    note("om.across", across);
    if (along < 2000.0 || std::fabs(across) > 300.0) child_fail("the long final does not lead over the outer marker");
    f.dob_x += (along - 1500.0) * s;
    f.dob_z -= (along - 1500.0) * c;
    fh_throttle_to(0.6f);
    Hands h;
    for (int i = 0; i < int(3.0f / DT); i++) {
        h.fly();
        frame();
    }
    if (nav.ovr_OM) child_fail("over the outer marker too soon");
    note("before.om_lit", nav.OM_lit);
    listen("before", 1.2);
    // on to the marker: its lamp lights and its dash starts, where the file
    // stands at that moment
    static double dash_at;
    dash_at = -1.0;
    fh_sound_hook = [](int slot) {
        if (slot == outer_marker_dash && dash_at < 0.0) dash_at = wav_size();
    };
    int lit = 0;
    for (int i = 0; i < int(60.0f / DT) && !lit; i++) {
        h.fly();
        frame();
        lit = nav.OM_lit;
    }
    fh_sound_hook = nullptr;
    if (!lit) child_fail("the outer marker's lamp never lit");
    if (dash_at < 0.0) child_fail("the outer marker's lamp lit without its dash");
    note("marker.frame_end", wav_size());
    listen_from("marker", dash_at, 0.8);

    // The stall: power off, the nose raised until the warning, held there.
    fh_throttle_to(0.0f);
    h.the_tgt = f.the;
    bool warned = false;
    for (int i = 0; i < int(90.0f / DT) && !warned; i++) {
        h.the_tgt = std::min(h.the_tgt + 1.0f * DT, 25.0f);
        h.fly();
        frame();
        warned = f.stall_warning != 0;
    }
    if (!warned) child_fail("no stall warning");
    note("stall.alpha", f.alpha);
    listen("stall", 1.5);
    // the recovery: nose down, full power, until the warning has been off a while
    fh_throttle_to(1.0f);
    h.the_tgt = -5.0f;
    int quiet = 0;
    for (int i = 0; i < int(30.0f / DT) && quiet < int(3.0f / DT); i++) {
        h.fly();
        frame();
        quiet = f.stall_warning ? 0 : quiet + 1;
    }
    if (quiet < int(3.0f / DT)) child_fail("the stall warning stayed on");
    note("recovered.alpha", f.alpha);
    listen("recovered", 1.5);
    SOUND_close();
}

TEST(FlightHeardChild, FliesWhileTheWaveOutputListens)
{
    const char* parent = std::getenv(heard_child);
    if (!parent) GTEST_SKIP() << "runs in the child only";
    child_wav = fs::path(parent) / "flight.wav";
    notes.open(fs::path(parent) / "notes.txt");
    fly_heard_flight();
    notes.close();
    std::exit(0);
}

// ---- the parent: what the file holds ------------------------------------------------

struct Heard {
    std::vector<double> s;  // the samples, -1 ... 1
    size_t data_at = 0;     // byte offset of the first sample in the file
    std::map<std::string, double> notes;

    // The sample at which the file stood at the mark.
    double at(const std::string& mark) const
    {
        const auto it = notes.find(mark);
        return it == notes.end() ? -1.0 : (it->second - (double)data_at) / 2.0;
    }
};

// Runs the child with the wave-file output; its exit status.
int run_child(const fs::path& dir)
{
    const fs::path conf = dir / "heard.conf";
    std::ofstream(conf) << "drivers = wave\nchannels = mono\nsample-type = int16\nfrequency = " << heard_rate
                        << "\n\n[wave]\nfile = " << (dir / "flight.wav").string() << "\n";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv(heard_child, dir.c_str(), 1);
        const std::string exe = fs::read_symlink("/proc/self/exe").string();
        execl(exe.c_str(), exe.c_str(), "--gtest_filter=FlightHeardChild.*", (char*)nullptr);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The 16-bit mono file: its data run to the end of the file whatever the
// data chunk's size says (a file still being written says 0).
Heard read_heard(const fs::path& dir)
{
    Heard h;
    const std::vector<unsigned char> b = read_whole_file<std::vector<unsigned char>>(dir / "flight.wav");
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | ((uint32_t)b[at + 7] << 24);
        if (std::equal(b.begin() + (long)at, b.begin() + (long)at + 4, "data")) {
            h.data_at = at + 8;
            for (size_t i = h.data_at; i + 1 < b.size(); i += 2)
                h.s.push_back((int16_t)(b[i] | (b[i + 1] << 8)) / 32768.0);
            break;
        }
        at += 8 + size;
    }
    std::ifstream nin(dir / "notes.txt");
    std::string name;
    double value;
    while (nin >> name >> value) h.notes[name] = value;
    return h;
}

// A stretch of the file in samples.
struct Span {
    size_t from = 0, to = 0;
    size_t size() const { return to > from ? to - from : 0; }
};

// The stretch heard under a mark pair, trimmed by `lead` seconds at its
// start (the file lags behind the mixer by its write buffer) and `tail` at
// its end.
Span heard_span(const Heard& h, const std::string& name, double lead, double tail)
{
    const double a = h.at(name + ".from") + lead * heard_rate, b = h.at(name + ".to") - tail * heard_rate;
    Span sp;
    if (a < 0.0 || b <= a) return sp;
    sp.from = std::min(h.s.size(), (size_t)a);
    sp.to = std::min(h.s.size(), (size_t)b);
    return sp;
}

double rms(const Heard& h, Span sp)
{
    double sum = 0.0;
    for (size_t i = sp.from; i < sp.to; i++) sum += h.s[i] * h.s[i];
    return sp.size() ? std::sqrt(sum / (double)sp.size()) : 0.0;
}

// Mean power of the stretch at one frequency (Goertzel), per sample.
double tone_power(const Heard& h, Span sp, double hz)
{
    const double w = 2.0 * M_PI * hz / heard_rate, k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = sp.from; i < sp.to; i++) {
        const double s0 = h.s[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double p = s1 * s1 + s2 * s2 - k * s1 * s2;
    return sp.size() ? p / ((double)sp.size() * (double)sp.size()) : 0.0;
}

// The strongest power over hz ± 10 Hz in 1-Hz steps: the tone wherever the
// resampling put it.
double band_power(const Heard& h, Span sp, double hz)
{
    double best = 0.0;
    for (double f = hz - 10.0; f <= hz + 10.0; f += 1.0) best = std::max(best, tone_power(h, sp, f));
    return best;
}

double db(double ratio) { return 10.0 * std::log10(std::max(ratio, 1e-30)); }

// The engine and propeller loops grow louder with the throttle, as the
// engine speeds up: the whole mix's level over each still stretch. (Only
// idle and full: in between, where the two loops share a pitch, their
// chance phase moves the mix's level by several dB from run to run.)
void check_engine(const Heard& heard)
{
    const double idle = rms(heard, heard_span(heard, "idle", 0.3, 0.1));
    const double full = rms(heard, heard_span(heard, "full", 0.3, 0.1));
    const double idle_rpm = heard.notes.at("idle.rpm"), full_rpm = heard.notes.at("full.rpm");
    std::printf("idle: %.0f rpm, level %.1f dBFS; full throttle: %.0f rpm, %.1f dBFS\n", idle_rpm,
                2.0 * db(idle), full_rpm, 2.0 * db(full));
    ASSERT_GT(idle, 1e-3) << "the idling engine is not heard";
    EXPECT_GT(full_rpm, idle_rpm + 1000.0) << "the engine did not speed up";
    EXPECT_GT(2.0 * db(full / idle), 6.0) << "full throttle is not louder than idle";
}

// The stall horn sounds from the warning on and is gone once the wing flies
// again: its tone stands well out of the mix at the stall, against the
// approach before it and against the climb-out after the recovery.
void check_stall_horn(const Heard& heard)
{
    const Span stall = heard_span(heard, "stall", 0.3, 0.1), recovered = heard_span(heard, "recovered", 0.3, 0.1);
    const Span before = heard_span(heard, "before", 0.3, 0.1);
    ASSERT_GT(stall.size(), (size_t)heard_rate / 2);
    const double p_stall = band_power(heard, stall, horn_hz);
    const double p_rec = band_power(heard, recovered, horn_hz);
    const double p_before = band_power(heard, before, horn_hz);
    std::printf("horn tone: stall %.1f dB, recovered %.1f dB, approach %.1f dB (alpha %.1f, then %.1f)\n",
                db(p_stall), db(p_rec), db(p_before), heard.notes.at("stall.alpha"),
                heard.notes.at("recovered.alpha"));
    EXPECT_GT(db(p_stall / p_before), 20.0) << "the horn is not heard at the stall";
    EXPECT_GT(db(p_stall / p_rec), 20.0) << "the horn still sounds after the recovery";
}

// Crossing the outer marker: its lamp lights and a 400 Hz dash is heard,
// the strongest tone the mix gained against the approach just before.
void check_outer_marker(const Heard& heard)
{
    EXPECT_EQ(heard.notes.at("before.om_lit"), 0.0);
    // the file stands a little behind the mixer when the dash starts
    const Span marker = heard_span(heard, "marker", -0.15, 0.2), before = heard_span(heard, "before", 0.0, 0.0);
    ASSERT_GT(marker.size(), (size_t)heard_rate * 6 / 10);
    ASSERT_GE(before.size(), marker.size());
    const Span same{before.from, before.from + marker.size()};
    const double p_marker = band_power(heard, marker, outer_marker_hz);
    const double p_before = band_power(heard, same, outer_marker_hz);
    std::printf(
        "marker tone: %.1f dB over the marker, %.1f dB before it (the dash's frame ran on %.2f s after it "
        "started)\n",
        db(p_marker), db(p_before), (heard.at("marker.frame_end") - heard.at("marker.from")) / heard_rate);
    EXPECT_GT(db(p_marker / p_before), 10.0) << "no marker tone over the outer marker";
    // the tone gained most lies at the outer marker's pitch
    double best_gain = 0.0, best_hz = 0.0;
    for (double hz = 150.0; hz <= 3500.0; hz += 5.0) {
        const double gain = tone_power(heard, marker, hz) - tone_power(heard, same, hz);
        if (gain > best_gain) best_gain = gain, best_hz = hz;
    }
    EXPECT_NEAR(best_hz, outer_marker_hz, 10.0) << "the tone heard over the marker is not the outer marker's";
}

// One flight (a few minutes under the sanitizers) serves the three checks.
TEST(FlightHeard, EngineStallHornAndOuterMarkerAreHeardInTheWaveOutput)
{
    if (std::getenv(heard_child)) GTEST_SKIP();
    const fs::path dir = fs::absolute("heard");
    fs::create_directories(dir);
    ASSERT_EQ(run_child(dir), 0) << "the child's flight failed (its output above)";
    const Heard heard = read_heard(dir);
    ASSERT_GT(heard.s.size(), (size_t)heard_rate) << "the wave output wrote no file";
    for (const char* n : {"idle.from", "full.to", "before.from", "marker.to", "stall.from", "recovered.to"})
        ASSERT_EQ(heard.notes.count(n), 1u) << n;
    {
        SCOPED_TRACE("engine");
        check_engine(heard);
    }
    {
        SCOPED_TRACE("stall horn");
        check_stall_horn(heard);
    }
    {
        SCOPED_TRACE("outer marker");
        check_outer_marker(heard);
    }
}

// A bundled sound file gone or damaged in the program folder, an
// instrument picture cut short or no picture at all, the aircraft's own
// damaged copy of a calibration table, a calibration file of binary
// garbage: loading the aircraft shows one message with the file's name in
// plain words, and the flight goes on, frame after frame, without that
// file. With the file back, the next load takes it without a word. The
// sound loader shows each message once in a process (every load of the
// aircraft tries the file again): a second run of the case in the same
// process sees no second message for a sound.
// The light single's altimeter's needles against its dial, read from the
// frame: the dial's centre is the middle of its dark face in the frame
// without the instrument's overlays. `share`: of the points along the
// hundreds needle's ray out of that centre (where the altitude turns it),
// the share at which the frame differs from that frame, near 1 where a
// needle shows there, 0 where the dial has none. `stray`: the pixels close
// about the centre that differ without lying on any needle's ray out of it
// (a needle turning about another point, or reaching back past the
// centre). `off`: how far the dial's centre lies from the slot's origin.
struct AltNeedles {
    float share = -1.0f;
    int stray = -1;
    float off_x = 0.0f, off_y = 0.0f;
};

AltNeedles altimeter_needles()
{
    AltNeedles out;
    const FhFullFrame whole_window;
    fh_panel_view();
    const int slot = fh_slot_of(94);
    if (slot < 0) return out;
    const auto with = fh_grab();
    const float keep = veh[0].ins_size[slot];
    veh[0].ins_size[slot] = 0.0f;
    const auto without = fh_grab();
    veh[0].ins_size[slot] = keep;
    float ox, oy;
    fh_slot_origin(slot, &ox, &oy);
    const float s = mnw.xy_scale * keep;
    auto lum = [](const std::vector<unsigned char>& f, int x, int y) {
        const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
        return 0.299 * f[o] + 0.587 * f[o + 1] + 0.114 * f[o + 2];
    };
    // the dial's centre from its major ticks: midway between those at 12 and
    // 6 o'clock along the origin's column, and between those at 72 and 288
    // degrees along their row (ticks from 48 to 58 texels out)
    const double black = lum(without, (int)ox, (int)oy);
    auto mid = [&](bool across, int at, float from, float to) {
        double sum = 0.0, n = 0.0;
        for (int k = (int)std::floor(from); k <= (int)std::ceil(to); k++) {
            const int x = across ? k : at, y = across ? at : k;
            if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            const double w = std::max(0.0, lum(without, x, y) - black - 6.0);
            sum += w * ((double)k + 0.5);
            n += w;
        }
        return n > 0.0 ? (float)(sum / n) : NAN;
    };
    const int row = (int)std::floor(oy + 53.0f * s * std::cos(72.0f * (float)(M_PI / 180.0)));
    const float cx = 0.5f * (mid(true, row, ox + 44.0f * s, ox + 60.0f * s) + mid(true, row, ox - 60.0f * s, ox - 44.0f * s));
    const float cy = 0.5f * (mid(false, (int)ox, oy + 47.0f * s, oy + 60.0f * s) +
                             mid(false, (int)ox, oy - 60.0f * s, oy - 47.0f * s));
    if (!std::isfinite(cx) || !std::isfinite(cy)) return out;
    out.off_x = cx - ox;
    out.off_y = cy - oy;
    auto differs = [&](int x, int y) {
        const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
        return std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                   std::abs(with[o + 2] - without[o + 2]) >
               60;
    };
    float n_ang[3];
    alt_needle_angles(flt[0].h_ind_ft, n_ang);
    const float a = n_ang[0] * (float)(M_PI / 180.0);
    int seen = 0, n = 0;
    for (float r = 12.0f; r <= 34.0f; r += 1.0f, n++)
        seen += differs((int)std::floor(cx + r * s * std::sin(a)), (int)std::floor(cy + r * s * std::cos(a)));
    out.share = (float)seen / (float)n;
    // 3 to 5.5 pixels out: past a hub, short of the setting windows
    out.stray = 0;
    for (int y = (int)cy - 6; y <= (int)cy + 6; y++)
        for (int x = (int)cx - 6; x <= (int)cx + 6; x++) {
            const float dx = (float)x + 0.5f - cx, dy = (float)y + 0.5f - cy, d = std::hypot(dx, dy);
            if (d < 3.0f || d > 5.5f || !differs(x, y)) continue;
            bool on_ray = false;
            for (float ang : n_ang) {
                const float u = std::sin(ang * (float)(M_PI / 180.0)), v = std::cos(ang * (float)(M_PI / 180.0));
                if (dx * u + dy * v >= -1.0f && std::fabs(dx * v - dy * u) <= 4.0f) on_ray = true;
            }
            out.stray += !on_ray;
        }
    return out;
}

TEST(FlightHeard, AMissingOrDamagedFileIsShownAndTheFlightGoesOn)
{
    if (std::getenv(heard_child)) GTEST_SKIP();
    static int runs = 0;
    const bool first_run = runs++ == 0;
    // The program's own start, with pictures of one pixel on the airliner's
    // panel: that load's pictures are uploaded only once the whole start is
    // done, after they were refused.
    static bool damaged_at_start = false;
    fh_before_start = [](const std::string& app) {
        for (const char* sub : start_pixel_pictures) {
            fs::remove(fs::path(app) / sub);
            fs::create_directories((fs::path(app) / sub).parent_path());
            std::ofstream(fs::path(app) / sub, std::ios::binary) << one_pixel_png();
        }
        damaged_at_start = true;
    };
    ASSERT_TRUE(fh_start()) << "no window";
    fh_before_start = nullptr;
    if (first_run) {
        SCOPED_TRACE("the program's start");
        ASSERT_TRUE(damaged_at_start) << "the simulator started earlier in this process";
        EXPECT_NE(std::string(veh[0].path).find(fs::path(kAirliner).filename().string()), std::string::npos)
            << veh[0].path;
        // each named once, and nothing more: no alert of an upload after the start
        ASSERT_EQ(fh_alerts.size(), std::size(start_pixel_pictures)) << fh_alerts_text();
        for (const std::string& a : fh_alerts) {
            EXPECT_EQ(a.rfind(std::to_string(ALERT_MESSAGE) + " ", 0), 0u) << a;
            EXPECT_NE(a.find(size_words), std::string::npos) << a;
        }
        for (const char* sub : start_pixel_pictures) {
            const std::string name = fs::path(sub).filename().string();
            EXPECT_EQ(std::count_if(fh_alerts.begin(), fh_alerts.end(),
                                    [&](const std::string& a) { return a.find(name) != std::string::npos; }),
                      1)
                << name << ": " << fh_alerts_text();
        }
        fh_alerts.clear();
        // the bundled picture in place of the aircraft's own copy
        const int own_slot = fh_slot_of(start_own_copy_code);
        ASSERT_GE(own_slot, 0);
        EXPECT_GT(ren.tex_dx_vis[PANEL_OVERLAY_TEX + own_slot], 1.0f) << "the bundled button picture";
        EXPECT_GT(ren.tex_dy_vis[PANEL_OVERLAY_TEX + own_slot], 1.0f) << "the bundled button picture";
        // the systems display and its buttons drawn, powered, frame after frame
        fh_panel_view();
        stg.battery = stg.avionics = 1;
        const long frames_before = fh_frames_shown;
        for (int i = 0; i < 20; i++) fh_frame(DT);
        EXPECT_EQ(fh_frames_shown - frames_before, 20) << "frames shown after the messages";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        for (const char* sub : start_pixel_pictures) {
            fs::remove(fs::path(app_path) / sub);
            if (fs::exists(fs::path(AVIORA_APP_DIR) / sub))
                fs::create_symlink(fs::path(AVIORA_APP_DIR) / sub, fs::path(app_path) / sub);
        }
        fh_alerts.clear();
    }
    // a PCM file at 22050 samples a second of so many channels and bits
    auto wave = [](uint16_t channels, uint16_t bits) {
        std::string w = "RIFF";
        auto put = [&w](uint32_t v, int bytes) {
            for (int k = 0; k < bytes; k++) w += (char)((v >> (8 * k)) & 0xff);
        };
        put(36 + 4, 4);
        w += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(channels, 2);
        put(22050, 4);
        put(22050 * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        w += "data";
        put(4, 4);
        put(0, 4);
        return w;
    };
    // the bundled file's first bytes
    auto head = [](const char* sub, size_t n) {
        const std::string b = read_whole_file(fs::path(AVIORA_APP_DIR) / sub);
        return b.substr(0, std::min(n, b.size()));
    };
    const char* shape = "This sound file is not 1 or 2 channels of 8 or 16 bits, so it cannot play:";
    const std::string pixel = one_pixel_png();
    const char* size = size_words;
    const std::string own_folder = fs::path(kSingle).parent_path().string() + "/";
    const char* picture = "Resources/bitmaps/cockpit/fuel/fuel_round_GA.png";
    struct Case {
        std::string file;                   // within the program folder
        std::optional<std::string> damage;  // what stands in its place; none: nothing
        const char* message;
        bool once_a_process;  // named at the first load only
        const char* plane = kSingle;
        const char* instead = nullptr;  // what the message says stands in, when it says
        bool needles = false;           // the altimeter's needles still read
    } cases[] = {
        {"Resources/sounds/systems/stall.wav", std::nullopt, "Cannot open a certain sound file!", true},
        {"Resources/sounds/engine/ENGINE_RECIPROCATING.wav", "RIFX, but no sound", "This is not a RIFF file.", true},
        // no output plays these: each is named, not a buffer the output refused
        {"Resources/sounds/systems/climb.wav", wave(0, 16), shape, true},
        {"Resources/sounds/systems/descend.wav", wave(1, 12), shape, true},
        {picture, head(picture, 1500), "An instrument picture could not be read", false, kSingle,
         "The instrument is drawn without it."},
        // a face that is no picture at all, named in plain words
        {picture, "not a picture, just words\n", "It is not a PNG picture.", false},
        // the aircraft's own copy of the altimeter's tape, cut inside its numbers
        {own_folder + "cockpit/standard six/altimeters/alt_GA.txt", "I\n750\n\n1 2\n",
         "This instrument calibration file is damaged, so the bundled one is used:", false},
        // the turn coordinator's calibration as binary garbage, the
        // aircraft's own copy and the bundled file
        {own_folder + "cockpit/standard six/turn slip/turn.txt", std::string("\x89\x01\xfe\x00\x7f\xff", 6),
         "This instrument calibration file is damaged, so the bundled one is used:", false},
        {"Resources/bitmaps/cockpit/standard six/turn slip/turn.txt", std::string("\x00\x9c\xffZ\x01", 5),
         "This instrument calibration file is damaged, so the instrument is drawn without it:", false},
        // pictures of one pixel: the primary display's bezel and the map's
        // atlas on the twin, a systems page button on the airliner
        {"Resources/bitmaps/cockpit/EFIS/Avidyne/Avidyne_PFD-3.png", pixel, size, false, kTwin},
        {"Resources/bitmaps/cockpit/EFIS/Avidyne/Avidyne_MFD-3.png", pixel, size, false, kTwin},
        {"Resources/bitmaps/cockpit/ECAM/mode_ENG-1.png", pixel, size, false, kAirliner},
        // a needle picture of no bytes at all: there, so damaged, not missing;
        // it is the bundled one, so no other stands in: plain needles do
        {"Resources/bitmaps/cockpit/standard six/altimeters/alt_GA-2.png", "", "It is empty, or not a file.", false,
         kSingle, "The instrument draws plain needles in its place.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = fs::path(app_path) / c.file;
        const fs::path bundled = fs::path(AVIORA_APP_DIR) / c.file;
        const bool own_copy = !fs::exists(bundled);
        if (!own_copy) {
            ASSERT_TRUE(fs::is_symlink(file)) << "not the program folder copy's link";
            fs::remove(file);
        }
        fs::create_directories(file.parent_path());
        if (c.damage) std::ofstream(file, std::ios::binary) << *c.damage;
        // the file comes back however the case ends, for the cases after it
        struct Restore {
            fs::path file, bundled;
            bool own_copy;
            void operator()() const
            {
                fs::remove(file);
                if (!own_copy) fs::create_symlink(bundled, file);
            }
            ~Restore() { (*this)(); }
        } restore{file, bundled, own_copy};
        const size_t alerts_due = first_run || !c.once_a_process ? 1u : 0u;
        fh_alerts.clear();
        ASSERT_TRUE(fh_choose_aircraft(c.plane));
        ASSERT_EQ(fh_alerts.size(), alerts_due) << fh_alerts_text();
        if (alerts_due) {
            EXPECT_EQ(fh_alerts[0].rfind(std::to_string(ALERT_MESSAGE) + " ", 0), 0u) << fh_alerts[0];
            EXPECT_NE(fh_alerts[0].find(c.message), std::string::npos) << fh_alerts[0];
            EXPECT_NE(fh_alerts[0].find(file.filename().string()), std::string::npos) << fh_alerts[0];
            EXPECT_EQ(fh_alerts[0].find("PING-FILE"), std::string::npos) << "plain words: " << fh_alerts[0];
            if (c.instead) {
                EXPECT_NE(fh_alerts[0].find(c.instead), std::string::npos) << fh_alerts[0];
            }
            if (!own_copy) {
                EXPECT_EQ(fh_alerts[0].find("bundled picture instead"), std::string::npos)
                    << "the damaged picture is the bundled one: " << fh_alerts[0];
            }
        }
        fh_alerts.clear();
        if (c.needles) {
            stg.battery = stg.avionics = 1;
            const AltNeedles a = altimeter_needles();
            EXPECT_GE(a.share, 0.8f) << "the altimeter without its needles";
            EXPECT_EQ(a.stray, 0) << "needles not turning about the dial's centre, " << a.off_x << ", " << a.off_y
                                  << " off the slot's origin";
            fh_alerts.clear();
        }

        // the flight goes on: a start on short final flies, its engine
        // running, its frames drawn
        ASSERT_TRUE(fh_start_airport(START_SHORT_FINAL));
        fh_calm_air();
        fh_throttle_to(0.7f);
        const long frames_before = fh_frames_shown;
        for (int i = 0; i < 150; i++) {
            fh_frame(DT);
            ASSERT_EQ(fh_nan_field(), "");
        }
        EXPECT_EQ(fh_frames_shown - frames_before, 150) << "frames shown after the message";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts[0];
        EXPECT_EQ(flt[0].onground_any, 0);
        // a propeller turning, or a jet's fan (in per cent)
        EXPECT_TRUE(flt[0].ENGN_tacrad[0] * con.rsctorpm > 1000.0f || flt[0].ENGN_N1_[0] > 20.0f) << "the engine stopped";

        restore();
        ASSERT_TRUE(fh_choose_aircraft(c.plane));
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts[0];
    }

    // The altimeter's needle picture or the primary display's text strip
    // deleted from the program folder: the load takes the aircraft as it
    // is, the panel draws the instrument without it, and before the next
    // frame one message names the picture (once a process); the frames go on.
    const struct {
        const char* sub;
        const char* plane;
        const char* instead;  // what the message says stands in
    } deleted[] = {
        {"Resources/bitmaps/cockpit/standard six/altimeters/alt_GA-2.png", kSingle,
         "The instrument draws plain needles in its place."},
        {"Resources/bitmaps/cockpit/EFIS/Avidyne/Avidyne_PFD-4.png", kTwin, "The instrument is drawn without it."},
    };
    for (const auto& d : deleted) {
        SCOPED_TRACE(d.sub);
        const fs::path file = fs::path(app_path) / d.sub;
        const fs::path bundled = fs::path(AVIORA_APP_DIR) / d.sub;
        ASSERT_TRUE(fs::is_symlink(file)) << "not the program folder copy's link";
        fs::remove(file);
        struct Restore {
            fs::path file, bundled;
            ~Restore() { fs::create_symlink(bundled, file); }
        } restore{file, bundled};
        fh_alerts.clear();
        ASSERT_TRUE(fh_choose_aircraft(d.plane));
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts[0];
        fh_panel_view();
        // the displays powered, so that their text is drawn
        stg.battery = stg.avionics = 1;
        for (int i = 0; i < 20; i++) fh_frame(DT);
        ASSERT_EQ(fh_alerts.size(), first_run ? 1u : 0u) << fh_alerts_text();
        if (first_run) {
            EXPECT_EQ(fh_alerts[0].rfind(std::to_string(ALERT_MESSAGE) + " ", 0), 0u) << fh_alerts[0];
            EXPECT_NE(fh_alerts[0].find("An instrument picture is missing"), std::string::npos) << fh_alerts[0];
            EXPECT_NE(fh_alerts[0].find(file.filename().string()), std::string::npos) << fh_alerts[0];
            EXPECT_NE(fh_alerts[0].find(d.instead), std::string::npos) << fh_alerts[0];
        }
        if (d.plane == kSingle) {
            const AltNeedles a = altimeter_needles();
            EXPECT_GE(a.share, 0.8f) << "the altimeter without its needles";
            EXPECT_EQ(a.stray, 0) << "needles not turning about the dial's centre, " << a.off_x << ", " << a.off_y
                                  << " off the slot's origin";
        }
        fh_alerts.clear();
        const long frames_before = fh_frames_shown;
        for (int i = 0; i < 20; i++) fh_frame(DT);
        EXPECT_EQ(fh_frames_shown - frames_before, 20) << "frames shown after the message";
        EXPECT_TRUE(fh_alerts.empty()) << "named once: " << fh_alerts[0];
    }
    ASSERT_TRUE(fh_choose_aircraft(kSingle));
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts[0];
}

}  // namespace
