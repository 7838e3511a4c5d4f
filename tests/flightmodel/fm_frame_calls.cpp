// Recording wrappers of the routines the per-aircraft frame step calls.
#include "tests/flightmodel/fm_imports_fill.h"
#include "tests/flightmodel/fm_frame_calls.h"

#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"

// Stands between the frame step and the routines it calls, so a test can check which were called
// and in what order. Each wrapper tests this one flag: when it is clear the call passes to the
// real routine, when set the call is only noted and the real routine does not run. Sends and
// speech arrive through the flight model's table instead of the linker, but obey the same flag.
bool fm_frame_recording = false;
std::vector<std::string> fm_frame_calls;
std::vector<fm_send_call> fm_sends;
std::vector<std::string> fm_spoken;

namespace {
// Builds entries such as "AI 2" for slot 2.
void note(const char* name, int p) { fm_frame_calls.push_back(std::string(name) + " " + std::to_string(p)); }
}  // namespace

extern "C" {
// The linker's wrap option binds these by mangled name, so changing a routine's parameter types
// changes its symbol and needs the same change here.
void __real__Z20update_with_fullsim1i(int p);
void __real__Z20update_with_fullsim2i(int p);
void __real__Z14update_with_AIi(int p);
void __real__Z17update_def_anglesi(int p);
void __real__Z13attach_weaponii(int p, int w);
void __real__Z15FM_puff_effectsi(int p);
void __real__Z13FM_aural_cuesv();
// A member function seen as a plain one: the object pointer is passed as the first argument.
void __real__ZN10mors_class6manageEv(mors_class* m);

void __wrap__Z20update_with_fullsim1i(int p)
{
    if (!fm_frame_recording) return __real__Z20update_with_fullsim1i(p);
    note("fullsim1", p);
}
void __wrap__Z20update_with_fullsim2i(int p)
{
    if (!fm_frame_recording) return __real__Z20update_with_fullsim2i(p);
    note("fullsim2", p);
}
void __wrap__Z14update_with_AIi(int p)
{
    if (!fm_frame_recording) return __real__Z14update_with_AIi(p);
    note("AI", p);
}
void __wrap__Z17update_def_anglesi(int p)
{
    if (!fm_frame_recording) return __real__Z17update_def_anglesi(p);
    note("def_angles", p);
}
void __wrap__Z13attach_weaponii(int p, int w)
{
    if (!fm_frame_recording) return __real__Z13attach_weaponii(p, w);
    fm_frame_calls.push_back("attach " + std::to_string(p) + " " + std::to_string(w));
}
void __wrap__Z15FM_puff_effectsi(int p)
{
    if (!fm_frame_recording) return __real__Z15FM_puff_effectsi(p);
    note("effects", p);
}
void __wrap__Z13FM_aural_cuesv()
{
    if (!fm_frame_recording) return __real__Z13FM_aural_cuesv();
    fm_frame_calls.push_back("cues");
}
void __wrap__ZN10mors_class6manageEv(mors_class* m)
{
    if (!fm_frame_recording) return __real__ZN10mors_class6manageEv(m);
    fm_frame_calls.push_back("morse");
}
}

// the sends and speech, through the flight model's table (fm_imports_fill.cpp)
void fm_record_send(const char* label, char* data, int length, int slot)
{
    if (!fm_frame_recording) return NET_send(label, data, length, slot);
    const snap_struct* s = reinterpret_cast<const snap_struct*>(data);
    // Copies exactly four label bytes, so no terminator is needed. The aircraft slot is read only
    // when the length is at least 138; a 100-byte send records -1.
    fm_sends.push_back({std::string(label, 4), length, slot, length >= 138 ? int(s->chr_dat[1]) : -1});
}
void fm_record_speech(const std::string& s, int flag)
{
    if (!fm_frame_recording) return SPEECH_speakstring(s, flag);
    fm_spoken.push_back(s);
}
