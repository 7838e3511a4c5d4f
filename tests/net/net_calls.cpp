// What the network reader calls in other subsystems, recorded in order
// instead of run (the linker sends these calls here; see
// tests/CMakeLists.txt).
#include "tests/net/net_fixture.h"

#include <sstream>

#include "sim/sim.h"

// Tests compare this list with whole strings, so both the order and the text of the entries
// matter. It grows until a test clears it.
std::vector<std::string> g_net_calls;

namespace {

void note(const std::string& s) { g_net_calls.push_back(s); }

// Builds "name(a,b)" with the stream's default number format: 2.0f is written as 2 and 1.5f as
// 1.5, which is how expected strings must spell them.
template <typename... T>
std::string call(const char* name, T... args)
{
    std::ostringstream s;
    s << name << "(";
    // Empty for the first argument and a comma afterwards; the fold runs from left to right, so
    // the arguments keep their order.
    const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ")";
    return s.str();
}

}  // namespace

extern "C" {

// With the linker's --wrap option, calls to a symbol go to __wrap_ plus that symbol. The mangled
// part encodes the parameter types, so a changed signature needs a changed name here; extern "C"
// keeps the name as written.
void __wrap__Z10init_flt_0ii(int a, int b) { note(call("init_flt_0", a, b)); }
void __wrap__Z10init_flt_pifffffffi(int p, float the, float psi, float phi, float x, float y, float z,
                                    float v, int mode)
{
    (void)x;
    (void)y;
    (void)z;
    note(call("init_flt_p", p, the, psi, phi, v, mode));
}
void __wrap__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int w,
                                                                                      std::string from)
{
    note(call("startwind", w, from));
}
int __wrap__Z23SIM_handlemenu_from_neti(int item)
{
    // Noted before the answer is chosen, so refused items are in the list too.
    note(call("menu_from_net", item));
    // what the simulator answers for these is its own test's
    return item == 0 ? SIM_NET_REFUSED : item == 1805 ? SIM_NET_OVER_RATE
                                                      : SIM_NET_TAKEN;
}
void __wrap__Z22APPLICATION_handlemenui(int item) { note(call("handlemenu", item)); }
void __wrap__Z21APPLICATION_handlekeyii(int type, int key) { note(call("handlekey", type, key)); }
void __wrap__Z18MACIBM_handleclicki(int enter_close) { note(call("handleclick", enter_close)); }
void __wrap__Z18SPEECH_speakstringRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi(
    const std::string& text, int timed)
{
    note(call("speak", text, timed));
}
int __wrap__Z10load_planei(int p)
{
    note(call("load_plane", p));
    return 1;
}
void __wrap__Z15check_for_shiftdd(double lat, double lon) { note(call("check_for_shift", lat, lon)); }
void __wrap__Z10in_out_datiii(int mode, int row, int n)
{
    // dat_rcv is shared and the next row overwrites it, so its first and last values are recorded
    // at the moment of the call.
    note(call("in_out_dat", mode, row, n, dat_rcv.val[0], dat_rcv.val[7]));
}
// Under --wrap the __real_ names reach the original functions: these two handlers are recorded and
// still run.
void __real__Z11handle_GSETv();
void __real__Z11handle_SNAPii(int index, int ip);
void __wrap__Z11handle_GSETv()
{
    // Noted first, so calls made inside the handler are listed after it.
    note("handle_GSET");
    __real__Z11handle_GSETv();
}
void __wrap__Z11handle_SNAPii(int index, int ip)
{
    note(call("handle_SNAP", index, ip));
    __real__Z11handle_SNAPii(index, ip);
}
void __wrap__Z17SOUND_fill_bufferiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_(
    int slot, const std::string& folder, const std::string& file)
{
    note(call("fill_buffer", slot, folder, file));
}
void __wrap__Z17SOUND_play_bufferiff(int slot, float pitch, float volume)
{
    note(call("play_buffer", slot, pitch, volume));
}
void __wrap__Z11snap_recall11snap_structS_f(snap_struct a, snap_struct b, float part)
{
    (void)b;
    // The cast writes the element as a number, even if its type would print as a character.
    note(call("snap_recall", (int)a.chr_dat[1], part));
}
int __wrap__Z9build_obsffffRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
    float x, float z, float psi, float dh, const std::string& path, int type, int build)
{
    (void)x;
    (void)z;
    (void)psi;
    note(call("build_obs", dh, path, type, build));
    return 5;
}
void __wrap__Z14plot_build_objiiffffffiii(int M, int L, float x, float y, float z, float psi, float the,
                                          float phi, int nite, int dl, int check)
{
    (void)L;
    (void)the;
    (void)phi;
    (void)nite;
    (void)dl;
    (void)check;
    note(call("plot", M, x, y, z, psi));
}
float __wrap__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz, int* i,
                                            int* j, int full)
{
    (void)vx;
    (void)vy;
    (void)vz;
    (void)i;
    (void)j;
    (void)full;
    // x and z weigh differently, so swapped coordinates show: (10, 2) gives 3, (2, 10) gives -9.
    // The call is not noted and the output pointers are left untouched.
    return 0.5f * x - z;  // a sloping ground
}
void __wrap__Z10spawn_pufffffffffif(float x, float y, float z, float vx, float vy, float vz, float size,
                                    int kind, float life)
{
    (void)vx;
    (void)vy;
    (void)vz;
    (void)life;
    note(call("puff", x, y, z, size, kind));
}

}  // extern "C"
