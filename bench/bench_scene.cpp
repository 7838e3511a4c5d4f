// The renderer's whole frame, as the simulator draws it (run under Xvfb,
// Mesa's software renderer, LIBGL_ALWAYS_SOFTWARE=1): the simulator starts
// as the end-to-end flights start it, from a copy of the program folder, at
// KSBD in its first view at 1024 x 768.
//
// - startup_ms: from the start-up (window creation included) to the swap
//   of the first frame the 3-D scene was drawn into; goal 2000 or less.
// - fps: whole frames drawn per second in the first view, with the
//   milliseconds per frame of the scene's drawing (scene_ms) and of the rest
//   of the frame (rest_ms); goal 60 or more once the drawing is built.
//   sky_ms: the sky pass's share of scene_ms (sky and horizon bands, stars,
//   sun, moon and aurora).
// - BM_FrameWholeWorld: the same with the world drawn over the whole window,
//   behind the opaque panel picture too (as before the world was clipped).
//   BM_FrameWholePicture: with the panel's opaque picture drawn as one
//   alpha-tested quad (as before it was drawn block by block).
// - fps_heavy: the same with the heaviest settings (bench_heavy_settings.h),
//   timed once the reload they bring is over.
// - allocs_per_frame: heap allocations of a whole frame; goal 0.
// - sky_share, terrain_share: the sky and terrain passes' shares of a
//   frame, with their milliseconds per frame (sky_ms, terrain_ms), the
//   terrain cells drawn per frame (cells) and the terrain's microseconds
//   per drawn cell (us_per_cell).
// - The passes' figures come from a few frames drawn after the timed ones,
//   in which every pass waits for its drawing to finish before and after it
//   is timed (the software renderer draws long after the calls return):
//   scene_ms, rest_ms, the passes' milliseconds and shares, and px_<pass>,
//   the pixels each pass shades per frame in windows' worth (counted by the
//   renderer as the samples that pass its tests; px_frame their sum):
//   sky, terrain, cover (the ground's objects), clouds, fill_sky, screen,
//   shadow (the clouds' set-up step: their relight, rebuilds and the
//   cloud-shadow capture), background (the panel's picture)
//   and panel (its instruments), with clouds_ms, shadow_ms and panel_ms
//   (the picture and the instruments; background_ms the picture alone)
//   beside them; draws_, verts_, binds_ and states_ (frame, terrain,
//   cover, background, panel): the drawing calls, vertices, texture binds and
//   state switches of the frame and of those passes. fps and allocs_per_frame
//   come from the timed frames alone. cover_<part>_<kind>: the same counts
//   of the ground cover by the routine drawing them (surfaces: the runway
//   and taxiway surfaces, extras: the boards, snow and occupancy of each
//   runway, parked, buoys, lights, beacons: with the windsocks, scenery:
//   the auto-placed objects, explosions, fires, ships, cars, lines: the
//   roads and rivers, rest: all else, the balloons among it).
// - the camera step alone; goal under 5 microseconds.
// - cover_ms, fill_sky_ms, screen_ms: the scene passes of the scenery
//   objects (ground cover, sky, screen) per frame, with their shares of a
//   frame; airports_ms the airports' pass within the ground cover, and
//   passes_own_ms the three without it (goal under 0.5 ms with
//   allocs_per_frame 0), at the default start and at 22:00 (BM_FrameNight);
//   airports_share the airports' pass's share of a frame (goal: airports_ms
//   under 1 ms).
// - ns_per_section: one runway surface per cross-section of its strip.
// - cars_ms: the road traffic's bodies and lights per frame; at 22:00 (goal
//   under 0.3 ms), with the roads' traffic on in BM_FrameNightTraffic
//   (vehicles: those listed).
// - wash_ms: the visible engine wash with eight full rings of particles,
//   moved and drawn, per call, with its allocations (goal under 2 ms, 0
//   allocations).
// - ships_ms, ships_share: the ship pass within the ground cover (wakes,
//   ship motion, the carrier with its deck lights and landing aid), on the
//   carrier's approach start at 22:00, the carrier 2 km ahead in the forward
//   view (BM_FrameShips/0); goal 0.3 ms with allocs_per_frame 0.
//   BM_FrameShips/1 sets the frigate and the two rigs in the same view
//   beside the carrier (ships_drawn counts the boats in view): its ships_ms less
//   that of /0 is the three's deck tests, list replays and lights (goal
//   under 0.3 ms, no allocation).
// - lights_ms: the airports' runway, approach and taxiway lights with their
//   beacons and windsocks per frame, the lights they draw per frame
//   (lights) and the microseconds per light (us_per_light; goal 0.2 at
//   22:00); fence_us: the airport fence per frame (goal 100).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/bench_alloc_count.h"
#include "bench/bench_gl_count.h"
#include "bench/bench_heavy_settings.h"
#include "platform/gl/gl_background.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_msc.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "world/world.h"
#include "tests/e2e/flight_harness.h"

// What one render hands from step to step (the renderer's own record).
struct scene_pass;

namespace {

using bench_clock = std::chrono::steady_clock;

// Kept by the wrappers of the scene and of the buffer swap (bench/CMakeLists.txt).
bench_clock::time_point start_time;
double startup_ms = -1.0;
bool drew_scene = false;
double scene_seconds = 0.0;
// kept by the wrappers of the sky and terrain passes
double sky_seconds = 0.0, terrain_seconds = 0.0;
long terrain_cells = 0;
// and of the scene-object passes
double cover_seconds = 0.0, fill_sky_seconds = 0.0, screen_seconds = 0.0, airports_seconds = 0.0;
double cars_seconds = 0.0, wash_seconds = 0.0;
double ships_seconds = 0.0;
// and of the clouds, the cloud-shadow capture, the panel's picture and its
// instruments
double clouds_seconds = 0.0, shadow_seconds = 0.0, background_seconds = 0.0, panel_seconds = 0.0;
// and of the airports' lights, beacons and windsocks with the lights they
// draw, and of the fence
double lights_seconds = 0.0, fence_seconds = 0.0;
long lights_drawn = 0;
bool in_airport_lights = false;

// While the passes are measured: each timed pass waits for the drawing
// before it and for its own, and the pixels of the top passes are counted.
bool finishing = false;

// The top passes whose pixels are counted, in their drawing order.
enum bench_pass { PASS_SHADOW,
                  PASS_SKY,
                  PASS_TERRAIN,
                  PASS_COVER,
                  PASS_CLOUDS,
                  PASS_FILL_SKY,
                  PASS_SCREEN,
                  PASS_BACKGROUND,
                  PASS_PANEL,
                  PASS_COUNT };
const char* const pass_names[PASS_COUNT] = {"shadow", "sky", "terrain", "cover", "clouds", "fill_sky",
                                            "screen", "background", "panel"};
double pass_pixels[PASS_COUNT];

// What the passes ask of the renderer while they are measured, by the
// counted pass under way (the last row: outside every counted pass):
// draws (immediate-mode batches, arrays and display lists called from our
// code), vertices sent one by one, texture binds, and the switches of
// fixed-function state (enables, blend, alpha and depth functions, texture
// environments; the flights' harness keeps the disables to itself), through
// bench_gl_count.h's wraps.
const char* const gl_kind_names[GL_KINDS] = {"draws", "verts", "binds", "states"};
double gl_calls[PASS_COUNT + 1][GL_KINDS];
int gl_pass = -1;  // the row counted into; -1 while nothing is measured

// The ground cover's counts by the routine under way (wrapped below).
enum cover_part { PART_REST,
                  PART_SURFACES,
                  PART_EXTRAS,
                  PART_PARKED,
                  PART_BUOYS,
                  PART_LIGHTS,
                  PART_BEACONS,
                  PART_SCENERY,
                  PART_EXPLOSIONS,
                  PART_FIRES,
                  PART_SHIPS,
                  PART_CARS,
                  PART_LINES,
                  PART_COUNT };
const char* const part_names[PART_COUNT] = {"rest", "surfaces", "extras", "parked", "buoys", "lights", "beacons",
                                            "scenery", "explosions", "fires", "ships", "cars", "lines"};
double part_calls[PART_COUNT][GL_KINDS];
int part_now = PART_REST;

void gl_count(bench_gl_kind k, double n)
{
    if (gl_pass >= 0) gl_calls[gl_pass][k] += n;
    if (gl_pass == PASS_COVER) part_calls[part_now][k] += n;
}

// Runs one routine of the ground cover with its counts kept apart (a routine
// within another counts in the inner one).
template <class F>
void in_part(int part, F call)
{
    const int was = part_now;
    part_now = part;
    call();
    part_now = was;
}

// The renderer's count of samples passed, around one pass at a time (a pass
// within a counted one counts in it).
struct bench_pixel_query {
    GLuint id = 0;
    bool tried = false;
    bool open = false;

    bool ready()
    {
        if (!tried) {
            tried = true;
            const bench_gl_query_procs& q = bench_gl_queries();
            if (q.gen && q.begin && q.end && q.result) q.gen(1, &id);
        }
        return id != 0;
    }
} pixel_query;

// Times one pass into `seconds`.
template <class F>
void bench_timed(double& seconds, F pass)
{
    if (finishing) glFinish();
    const auto t0 = bench_clock::now();
    pass();
    if (finishing) glFinish();
    seconds += std::chrono::duration<double>(bench_clock::now() - t0).count();
}

// Times one top pass and, while the passes are measured, counts its pixels.
template <class F>
void bench_pass_timed(int which, double& seconds, F pass)
{
    const bool count = finishing && !pixel_query.open && pixel_query.ready();
    if (count) {
        pixel_query.open = true;
        bench_gl_queries().begin(GL_SAMPLES_PASSED, pixel_query.id);
        gl_pass = which;
    }
    bench_timed(seconds, pass);
    if (count) {
        gl_pass = PASS_COUNT;
        bench_gl_queries().end(GL_SAMPLES_PASSED);
        GLuint n = 0;
        bench_gl_queries().result(pixel_query.id, GL_QUERY_RESULT, &n);
        pass_pixels[which] += double(n);
        pixel_query.open = false;
    }
}

double ms_since(bench_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(bench_clock::now() - t).count();
}

bool start()
{
    static const bool ok = [] {
        start_time = bench_clock::now();
        fh_full_frame(true);  // timed as the user sees it: the whole window
        if (!fh_start()) return false;
        fh_calm_air();
        for (int i = 0; i < 10 && startup_ms < 0.0; i++) fh_frame();
        // the region's airports come with its load, the nearest airport and
        // those in view with two sweeps: the frames draw them
        for (int k = 0; k < 600 && apt_lcl_max < 0; k++) fh_frame();
        for (int k = 0; k < 2 * (apt_lcl_max / 10 + 2); k++) fh_frame();
        return true;
    }();
    return ok;
}

// A few frames more, each pass finished before and after its timing and
// its pixels counted: the passes' figures.
void pass_figures(benchmark::State& state)
{
    constexpr int frames_measured = 20;
    scene_seconds = sky_seconds = terrain_seconds = 0.0;
    terrain_cells = 0;
    cover_seconds = fill_sky_seconds = screen_seconds = airports_seconds = cars_seconds = ships_seconds = 0.0;
    clouds_seconds = shadow_seconds = background_seconds = panel_seconds = 0.0;
    lights_seconds = fence_seconds = 0.0;
    lights_drawn = 0;
    for (double& p : pass_pixels) p = 0.0;
    for (auto& row : gl_calls)
        for (double& c : row) c = 0.0;
    for (auto& row : part_calls)
        for (double& c : row) c = 0.0;
    finishing = true;
    gl_pass = PASS_COUNT;
    bench_gl_counter = gl_count;
    glFinish();
    const auto t0 = bench_clock::now();
    for (int k = 0; k < frames_measured; k++) fh_frame();
    glFinish();
    const double wall = ms_since(t0);
    finishing = false;
    gl_pass = -1;

    const double n = frames_measured;
    auto share = [&](double seconds) { return wall > 0.0 ? 1000.0 * seconds / wall : 0.0; };
    auto per_frame = [&](const char* name, double seconds) { state.counters[name] = 1000.0 * seconds / n; };
    const double scene_ms = 1000.0 * scene_seconds;
    state.counters["scene_ms"] = scene_ms / n;
    state.counters["rest_ms"] = (wall - scene_ms) / n;
    per_frame("sky_ms", sky_seconds);
    per_frame("terrain_ms", terrain_seconds);
    state.counters["sky_share"] = share(sky_seconds);
    state.counters["terrain_share"] = share(terrain_seconds);
    state.counters["cells"] = double(terrain_cells) / n;
    state.counters["us_per_cell"] = terrain_cells > 0 ? 1e6 * terrain_seconds / double(terrain_cells) : 0.0;
    per_frame("cover_ms", cover_seconds);
    per_frame("fill_sky_ms", fill_sky_seconds);
    per_frame("screen_ms", screen_seconds);
    per_frame("airports_ms", airports_seconds);
    per_frame("cars_ms", cars_seconds);
    per_frame("passes_own_ms", cover_seconds - airports_seconds + fill_sky_seconds + screen_seconds);
    per_frame("ships_ms", ships_seconds);
    state.counters["ships_share"] = share(ships_seconds);
    state.counters["cover_share"] = share(cover_seconds);
    state.counters["fill_sky_share"] = share(fill_sky_seconds);
    state.counters["screen_share"] = share(screen_seconds);
    state.counters["airports_share"] = share(airports_seconds);
    per_frame("clouds_ms", clouds_seconds);
    per_frame("shadow_ms", shadow_seconds);
    per_frame("panel_ms", background_seconds + panel_seconds);
    per_frame("background_ms", background_seconds);
    state.counters["clouds_share"] = share(clouds_seconds);
    state.counters["panel_share"] = share(background_seconds + panel_seconds);
    per_frame("lights_ms", lights_seconds);
    state.counters["lights"] = double(lights_drawn) / n;
    state.counters["us_per_light"] = lights_drawn > 0 ? 1e6 * lights_seconds / double(lights_drawn) : 0.0;
    state.counters["fence_us"] = 1e6 * fence_seconds / n;

    const double window = double(mnw.x_res_now) * double(mnw.y_res_now);
    double all = 0.0;
    for (int p = 0; p < PASS_COUNT; p++) {
        const double px = window > 0.0 ? pass_pixels[p] / window / n : 0.0;
        state.counters[std::string("px_") + pass_names[p]] = px;
        all += px;
    }
    state.counters["px_frame"] = all;

    // the renderer's work by call: the whole frame, and the passes looked at
    // one by one
    for (int k = 0; k < GL_KINDS; k++) {
        double frame = 0.0;
        for (int p = 0; p <= PASS_COUNT; p++) frame += gl_calls[p][k];
        state.counters[std::string(gl_kind_names[k]) + "_frame"] = frame / n;
        for (int p : {PASS_TERRAIN, PASS_COVER, PASS_BACKGROUND, PASS_PANEL})
            state.counters[std::string(gl_kind_names[k]) + "_" + pass_names[p]] = gl_calls[p][k] / n;
        for (int q = 0; q < PART_COUNT; q++)
            state.counters[std::string("cover_") + part_names[q] + "_" + gl_kind_names[k]] = part_calls[q][k] / n;
    }
}

void frames(benchmark::State& state)
{
    const long allocs = bench_allocations();
    long n = 0;
    for (auto _ : state) {
        fh_frame();
        n++;
    }
    if (n == 0) return;
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(n);
    pass_figures(state);
}

// The default view's frames with one of the drawing's comparison switches
// set.
void frames_switched(benchmark::State& state, int& flag)
{
    flag = 1;
    frames(state);
    flag = 0;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Startup(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(startup_ms);
    state.counters["startup_ms"] = startup_ms;
}
BENCHMARK(BM_Startup)->Iterations(1);

void BM_Frame(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    frames(state);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default view with the world drawn over the whole window, also behind
// the opaque panel picture: what drawing it only where the picture lets it
// show saves (against BM_Frame).
void BM_FrameWholeWorld(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    frames_switched(state, ogl_world_clip_off);
}
BENCHMARK(BM_FrameWholeWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default view with the panel's opaque picture drawn as one
// alpha-tested quad: what drawing it block by block saves (against
// BM_Frame).
void BM_FrameWholePicture(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    frames_switched(state, ogl_back_whole);
}
BENCHMARK(BM_FrameWholePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default view at 22:00.
void BM_FrameNight(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const float locl = mnw.locl_time, zulu = mnw.zulu_time;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    frames(state);
    mnw.locl_time = locl, mnw.zulu_time = zulu;
}
BENCHMARK(BM_FrameNight)->Unit(benchmark::kMillisecond)->UseRealTime();

// 22:00 with the roads, their traffic and the auto-placed scenery on, seen
// from 800 m over the field and 3 km off (the spot view held still): some
// two hundred vehicles listed, all lit (cars_ms).
void BM_FrameNightTraffic(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const float locl = mnw.locl_time, zulu = mnw.zulu_time;
    const int vectors = stg.drawvectors, cars = stg.drawcars, objects = stg.drawobjects;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    const int view = ren.view_menu_TYPE;
    const float vis = atm.vis_rep;
    atm.vis_rep = 40000.0f;  // the whole listing range in sight
    stg.drawvectors = stg.drawcars = stg.drawobjects = 1;
    ren.view_menu_TYPE = 1522;
    fh_frame();
    const float eye[3] = {float(flt[0].dob_x) + 2000.0f, float(flt[0].dob_y) + 800.0f, float(flt[0].dob_z) + 2000.0f};
    // the scenery's reload comes with the next frames
    for (int k = 0; k < 30; k++) {
        for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
        fh_frame();
    }
    frames(state);
    state.counters["vehicles"] = double(ren.car_size);
    stg.drawvectors = vectors, stg.drawcars = cars, stg.drawobjects = objects;
    ren.view_menu_TYPE = view;
    atm.vis_rep = vis;
    mnw.locl_time = locl, mnw.zulu_time = zulu;
}
BENCHMARK(BM_FrameNightTraffic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Eight engines' rings full of particles ahead of the camera, that live
// long: every call moves and draws 8 x 999 of them.
void BM_WashEightRings(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const int engines = veh[0].num_engines, level = scn.vis_math_level, paused = mnw.paused;
    const float prd = mnw.prd_FM;
    veh[0].num_engines = SCN_WASH_RINGS;
    mnw.paused = 0;
    mnw.prd_FM = 0.0f;  // nothing ages or drifts out between calls
    const float ahead[3] = {ren.sin_final_psi, 0.0f, -ren.cos_final_psi};
    for (int e = 0; e < SCN_WASH_RINGS; e++)
        for (int k = 0; k < SCN_WASH_PARTS; k++) {
            const float d = 20.0f + 0.2f * float(k);
            spawn_vis_wash(ren.view_xyz[0] + d * ahead[0] + 3.0f * float(e), ren.view_xyz[1],
                           ren.view_xyz[2] + d * ahead[2], 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1e6f, e);
        }
    const long allocs = bench_allocations();
    const double before = wash_seconds;
    long n = 0;
    for (auto _ : state) {
        plot_vis_wash();
        n++;
    }
    if (n > 0) {
        state.counters["wash_ms"] = 1000.0 * (wash_seconds - before) / double(n);
        state.counters["allocs_per_call"] = double(bench_allocations() - allocs) / double(n);
    }
    for (int e = 0; e < SCN_WASH_RINGS; e++) {
        scn.cont_index[e] = 0;
        for (int k = 0; k < SCN_WASH_PARTS; k++) scn.cont_inited[e][k] = 0;
    }
    veh[0].num_engines = engines, scn.vis_math_level = level, mnw.paused = paused, mnw.prd_FM = prd;
}
BENCHMARK(BM_WashEightRings)->Unit(benchmark::kMillisecond);

// The carrier's approach start at 22:00, looking ahead at the ship.
void BM_FrameShips(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const float locl = mnw.locl_time, zulu = mnw.zulu_time;
    init_flt_0(4801, 0);
    if (!ret_xz_inreg(env.boat_x[0], env.boat_z[0])) {
        state.SkipWithError("no carrier in the region");
        return;
    }
    float kept[6][3];
    for (int n = 0; n < 6; n++) kept[n][0] = env.boat_x[n], kept[n][1] = env.boat_y[n], kept[n][2] = env.boat_z[n];
    // The start lies 90 s out, beyond the 5 km haze the flights are drawn
    // in, where the ground cone leaves every ship out: the carrier comes to
    // 2 km ahead; with /1 the frigate 400 m beyond her and the rigs 300 m to
    // either side.
    const float r = flt[0].psi * con.degtorad, s = std::sin(r), c = std::cos(r);
    const float place[4][3] = {{0, 0, 2000}, {1, 0, 2400}, {3, -300, 2000}, {4, 300, 2000}};
    for (int k = 0; k < (state.range(0) ? 4 : 1); k++) {
        const int n = int(place[k][0]);
        env.boat_x[n] = float(flt[0].dob_x) + place[k][1] * c + place[k][2] * s;
        env.boat_z[n] = float(flt[0].dob_z) + place[k][1] * s - place[k][2] * c;
        env.boat_y[n] = kept[0][1];
    }
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    // the wakes settle, and the night's light comes down till the deck
    // lights are on (a few seconds of passes)
    for (int i = 0; i < 3 || (i < 500 && ren.lite_rat_on < 0.9f); i++) fh_frame();
    const float lights = ren.lite_rat_on;
    frames(state);
    state.counters["lite_rat_on"] = lights;
    int drawn = 0;
    for (int n : {0, 1, 3, 4}) drawn += cone_ground_in(env.boat_x[n], env.boat_z[n]) ? 1 : 0;
    state.counters["ships_drawn"] = drawn;
    mnw.locl_time = locl, mnw.zulu_time = zulu;
    for (int n = 0; n < 6; n++) env.boat_x[n] = kept[n][0], env.boat_y[n] = kept[n][1], env.boat_z[n] = kept[n][2];
}
BENCHMARK(BM_FrameShips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameHeavy(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    bench_heavy_settings();
    // the settings' reload (textures, scenery, clouds) comes with the next
    // frames: the steady frames after it are timed
    for (int k = 0; k < 30; k++) fh_frame();
    frames(state);
    state.counters["fps_heavy"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

// One runway surface of the nearest airport drawn as the scene draws it
// (shoulders and layers as the first view has them): ns_per_section, the
// nanoseconds per cross-section of its strip; goal under 1000 with no
// allocation.
void BM_RunwaySurface(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const int a = msc.loc_apt_wrl;
    if (a < 0 || std::size_t(a) >= vec_apt.size() || vec_apt[std::size_t(a)].rwy.empty()) {
        state.SkipWithError("no nearest airport");
        return;
    }
    const vec_rwy_struct& r = vec_apt[std::size_t(a)].rwy[0];
    if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) {
        state.SkipWithError("runway 0 has no strip");
        return;
    }
    const double sections = double(vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol.size());
    const long allocs = bench_allocations();
    const auto t0 = bench_clock::now();
    for (auto _ : state) {
        plot_runway_static(a, 0, r.geo_ind, 1);
        glFinish();
    }
    const double ns = std::chrono::duration<double, std::nano>(bench_clock::now() - t0).count();
    state.counters["sections"] = sections;
    state.counters["ns_per_section"] = sections > 0.0 ? ns / double(state.iterations()) / sections : 0.0;
    state.counters["allocs_per_runway"] = double(bench_allocations() - allocs) / double(state.iterations());
}
BENCHMARK(BM_RunwaySurface)->Unit(benchmark::kMicrosecond);

void BM_CameraStep(benchmark::State& state)
{
    if (!start()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const long allocs = bench_allocations();
    for (auto _ : state) {
        WORLD_view_per_frame();
        benchmark::DoNotOptimize(ren.final_psi);
    }
    state.counters["allocs_per_step"] = double(bench_allocations() - allocs) / double(state.iterations());
}
BENCHMARK(BM_CameraStep)->Unit(benchmark::kMicrosecond);

}  // namespace

extern "C" {
void __real__Z21WORLD_scene_all_casesv();
void __real__Z17HOST_swap_buffersv();
void __real__Z9scene_skyRK10scene_pass(const scene_pass& sp);
void __real__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders);
void __real__Z25APPLICATION_cover_terrainv();
void __real__Z20APPLICATION_fill_skyv();
void __real__Z23APPLICATION_fill_screenv();
void __real__Z13plot_airportsv();
void __real__Z9plot_carsv();
void __real__Z13plot_vis_washv();
void __real__Z12manage_shipsv();
void __real__Z18plot_runway_lightsifi(int apt_wrl, float light_offset, int plot_lites);
void __real__Z21plot_apt_beacon_socksii(int apt_wrl, int plot_lites);
void __real__Z20util_point_lite_drawffffffffiiii(float x, float y, float z, float r, float g, float b, float m,
                                                 float k, int seed, int glow, int test, int strobe);
void __real__Z10plot_fencev();
void __real__Z18plot_runway_staticiiii(int apt_wrl, int rwy_wrl, int rwy_geo, int real);
void __real__Z19plot_runway_dynamiciiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn);
void __real__Z20plot_parked_aircraftiiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn);
void __real__Z21plot_waterway_dynamiciii(int apt_wrl, int rwy_wrl, int rwy_geo);
void __real__Z13plot_cus_specv();
void __real__Z15plot_explosionsv();
void __real__Z10plot_firesv();
void __real__Z13plot_vectors1v();
void __real__Z13plot_vectors2v();


void __real__Z10cloud_plotv();
void __real__Z17cloud_update_varsv();
void __real__Z19OGL_plot_backgroundv();
void __real__Z24APPLICATION_update_panelv();

void __wrap__Z25APPLICATION_cover_terrainv()
{
    bench_pass_timed(PASS_COVER, cover_seconds, __real__Z25APPLICATION_cover_terrainv);
}
void __wrap__Z20APPLICATION_fill_skyv()
{
    bench_pass_timed(PASS_FILL_SKY, fill_sky_seconds, __real__Z20APPLICATION_fill_skyv);
}
void __wrap__Z23APPLICATION_fill_screenv()
{
    bench_pass_timed(PASS_SCREEN, screen_seconds, __real__Z23APPLICATION_fill_screenv);
}
void __wrap__Z10cloud_plotv() { bench_pass_timed(PASS_CLOUDS, clouds_seconds, __real__Z10cloud_plotv); }
void __wrap__Z17cloud_update_varsv()
{
    bench_pass_timed(PASS_SHADOW, shadow_seconds, __real__Z17cloud_update_varsv);
}
void __wrap__Z19OGL_plot_backgroundv()
{
    bench_pass_timed(PASS_BACKGROUND, background_seconds, __real__Z19OGL_plot_backgroundv);
}
void __wrap__Z24APPLICATION_update_panelv()
{
    bench_pass_timed(PASS_PANEL, panel_seconds, __real__Z24APPLICATION_update_panelv);
}
void __wrap__Z13plot_airportsv() { bench_timed(airports_seconds, __real__Z13plot_airportsv); }
void __wrap__Z9plot_carsv()
{
    in_part(PART_CARS, [] { bench_timed(cars_seconds, __real__Z9plot_carsv); });
}
void __wrap__Z13plot_vis_washv() { bench_timed(wash_seconds, __real__Z13plot_vis_washv); }
void __wrap__Z12manage_shipsv()
{
    in_part(PART_SHIPS, [] { bench_timed(ships_seconds, __real__Z12manage_shipsv); });
}
void __wrap__Z18plot_runway_staticiiii(int apt_wrl, int rwy_wrl, int rwy_geo, int real)
{
    in_part(PART_SURFACES, [=] { __real__Z18plot_runway_staticiiii(apt_wrl, rwy_wrl, rwy_geo, real); });
}
void __wrap__Z19plot_runway_dynamiciiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn)
{
    in_part(PART_EXTRAS, [=] { __real__Z19plot_runway_dynamiciiiPi(apt_wrl, rwy_wrl, rwy_geo, pln_drawn); });
}
void __wrap__Z20plot_parked_aircraftiiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn)
{
    in_part(PART_PARKED, [=] { __real__Z20plot_parked_aircraftiiiPi(apt_wrl, rwy_wrl, rwy_geo, pln_drawn); });
}
void __wrap__Z21plot_waterway_dynamiciii(int apt_wrl, int rwy_wrl, int rwy_geo)
{
    in_part(PART_BUOYS, [=] { __real__Z21plot_waterway_dynamiciii(apt_wrl, rwy_wrl, rwy_geo); });
}
void __wrap__Z13plot_cus_specv() { in_part(PART_SCENERY, __real__Z13plot_cus_specv); }
void __wrap__Z15plot_explosionsv() { in_part(PART_EXPLOSIONS, __real__Z15plot_explosionsv); }
void __wrap__Z10plot_firesv() { in_part(PART_FIRES, __real__Z10plot_firesv); }
void __wrap__Z13plot_vectors1v() { in_part(PART_LINES, __real__Z13plot_vectors1v); }
void __wrap__Z13plot_vectors2v() { in_part(PART_LINES, __real__Z13plot_vectors2v); }
void __wrap__Z10plot_fencev() { bench_timed(fence_seconds, __real__Z10plot_fencev); }

void __wrap__Z18plot_runway_lightsifi(int apt_wrl, float light_offset, int plot_lites)
{
    in_airport_lights = true;
    in_part(PART_LIGHTS, [&] {
        bench_timed(lights_seconds, [&] { __real__Z18plot_runway_lightsifi(apt_wrl, light_offset, plot_lites); });
    });
    in_airport_lights = false;
}

void __wrap__Z21plot_apt_beacon_socksii(int apt_wrl, int plot_lites)
{
    in_airport_lights = true;
    in_part(PART_BEACONS, [&] {
        bench_timed(lights_seconds, [&] { __real__Z21plot_apt_beacon_socksii(apt_wrl, plot_lites); });
    });
    in_airport_lights = false;
}

void __wrap__Z20util_point_lite_drawffffffffiiii(float x, float y, float z, float r, float g, float b, float m,
                                                 float k, int seed, int glow, int test, int strobe)
{
    lights_drawn += in_airport_lights;
    __real__Z20util_point_lite_drawffffffffiiii(x, y, z, r, g, b, m, k, seed, glow, test, strobe);
}

void __wrap__Z9scene_skyRK10scene_pass(const scene_pass& sp)
{
    bench_pass_timed(PASS_SKY, sky_seconds, [&] { __real__Z9scene_skyRK10scene_pass(sp); });
}

void __wrap__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    bench_pass_timed(PASS_TERRAIN, terrain_seconds,
                     [&] { __real__Z18terrain_grid_2d_3dPA401_A3_fiii(xyz, dims, all_cells, borders); });
    const int i1 = intlim(ren.i1_plot, 0, 449), i2 = intlim(ren.i2_plot, 0, 449);
    const int j1 = intlim(ren.j1_plot, 0, 399), j2 = intlim(ren.j2_plot, 0, 399);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) terrain_cells += ter_inrange[i][j];
}

void __wrap__Z21WORLD_scene_all_casesv()
{
    bench_timed(scene_seconds, __real__Z21WORLD_scene_all_casesv);
    drew_scene = true;
}

void __wrap__Z17HOST_swap_buffersv()
{
    __real__Z17HOST_swap_buffersv();
    if (drew_scene && startup_ms < 0.0) startup_ms = ms_since(start_time);
}
}

BENCHMARK_MAIN();
