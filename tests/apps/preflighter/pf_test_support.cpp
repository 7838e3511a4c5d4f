// The alerts the briefing program raises, recorded instead of shown.
#include "tests/apps/preflighter/pf_test_support.h"

std::vector<pf_alert> pf_alerts;

extern "C" {

void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int, std::string l1, std::string l2, std::string l3, std::string l4, int type, const char*, int)
{
    pf_alerts.push_back({type, l1, l2, l3, l4});
}

}  // extern "C"
