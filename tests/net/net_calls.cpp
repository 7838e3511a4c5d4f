// What the network reader calls in other subsystems, recorded in order
// instead of run (the linker sends these calls here; see
// tests/CMakeLists.txt).
#include "tests/net/net_fixture.h"

#include <sstream>

std::vector<std::string> g_net_calls;

namespace {

void note(const std::string& s) { g_net_calls.push_back(s); }

template <typename... T>
std::string call(const char* name, T... args)
{
    std::ostringstream s;
    s << name << "(";
    const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ")";
    return s.str();
}

}  // namespace

extern "C" {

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
void __wrap__Z23SIM_handlemenu_from_neti(int item) { note(call("menu_from_net", item)); }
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
    note(call("in_out_dat", mode, row, n, v1_global_rcv, v8_global_rcv));
}
void __wrap__Z11handle_GSETv() { note("handle_GSET"); }
void __wrap__Z11handle_SNAPii(int index, int ip) { note(call("handle_SNAP", index, ip)); }

}  // extern "C"
