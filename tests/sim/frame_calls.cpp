// Recording wrappers of the steps the frame driver calls in other
// subsystems. The linker sends the driver's calls here (--wrap).
#include "tests/sim/frame_calls.h"

#include "platform/platform.h"
#include "tests/sim/start_fixture.h"

std::vector<std::string> frame_calls;
bool frame_calls_hold_env = false;
bool frame_calls_see_pass = false;
bool frame_calls_see_services = false;
int frame_calls_sound_there = 1;
int frame_calls_voice_there = 1;

int frame_calls_named(const std::string& name)
{
    int n = 0;
    for (const std::string& c : frame_calls)
        if (c.compare(0, name.size(), name) == 0) n++;
    return n;
}

extern "C" {
void __real__Z16get_random_planei(int p);
void __real__Z20WORLD_math_all_casesv();
// The environment step runs for its own tests; the frame driver's tests can
// hold it so that the weather they set is what the packets carry (it is
// not one of the recorded calls).
void __wrap__Z20WORLD_math_all_casesv()
{
    if (!frame_calls_hold_env) __real__Z20WORLD_math_all_casesv();
}

void __wrap__Z20WORLD_math_in_flightv() { frame_calls.push_back("world"); }
void __wrap__Z20PLANE_math_in_flighti(int p) { frame_calls.push_back("plane " + std::to_string(p)); }
void __wrap__Z15update_with_neti(int p) { frame_calls.push_back("net " + std::to_string(p)); }
void __wrap__Z21WORLD_scene_all_casesv() { frame_calls.push_back("scene"); }
void __wrap__Z10manage_wxrv() { frame_calls.push_back("manage_wxr"); }
void __wrap__Z10manage_mapv() { frame_calls.push_back("manage_map " + std::to_string(mnw.top_win)); }
void __wrap__Z11load_regioni(int) { frame_calls.push_back("load_region"); }
// The frame driver's tests have no aircraft folder: loading is only
// recorded, except for the traffic tests' small world.
void __wrap__Z16get_random_planei(int p)
{
    if (start_fx.active) return __real__Z16get_random_planei(p);
    frame_calls.push_back("place " + std::to_string(p));
}

void __real__Z10NET_listenv();
void __real__Z17SOUND_play_bufferiff(int index, float pitch, float volume);
void __real__Z17cloud_update_varsv();
void __wrap__Z10NET_listenv()
{
    if (!frame_calls_see_pass) return __real__Z10NET_listenv();
    frame_calls.push_back("listen");
}
void __wrap__Z17SOUND_play_bufferiff(int index, float pitch, float volume)
{
    if (!frame_calls_see_pass) return __real__Z17SOUND_play_bufferiff(index, pitch, volume);
    frame_calls.push_back("sound " + std::to_string(index));
}
void __wrap__Z17cloud_update_varsv()
{
    if (!frame_calls_see_pass) return __real__Z17cloud_update_varsv();
    frame_calls.push_back("clouds");
}

// A device routine without arguments: recorded while the services are
// watched, run otherwise.
#define FRAME_SERVICE(mangled, said) \
    void __real_##mangled(); \
    void __wrap_##mangled() \
    { \
        if (!frame_calls_see_services) return __real_##mangled(); \
        frame_calls.push_back(said); \
    }
FRAME_SERVICE(_Z8JOY_initv, "joy up")
FRAME_SERVICE(_Z13logbook_writev, "logbook")
FRAME_SERVICE(_Z18AVPShutdownPluginsv, "plugins down")
FRAME_SERVICE(_Z18close_hardware_outv, "hardware down")
FRAME_SERVICE(_Z9NET_closev, "net down")
FRAME_SERVICE(_Z9JOY_closev, "joy down")
FRAME_SERVICE(_Z11SOUND_closev, "sound down")

int __real__Z10SOUND_initv();
int __real__Z11SPEECH_initv();
void __real__Z20AVPInitializePluginsPc(char* app_folder);
int __wrap__Z10SOUND_initv()
{
    if (!frame_calls_see_services) return __real__Z10SOUND_initv();
    frame_calls.push_back("sound up");
    return frame_calls_sound_there;
}
int __wrap__Z11SPEECH_initv()
{
    if (!frame_calls_see_services) return __real__Z11SPEECH_initv();
    frame_calls.push_back("speech up");
    return frame_calls_voice_there;
}
void __wrap__Z20AVPInitializePluginsPc(char* app_folder)
{
    if (!frame_calls_see_services) return __real__Z20AVPInitializePluginsPc(app_folder);
    frame_calls.push_back(std::string("plugins up ") + app_folder);
}
}
