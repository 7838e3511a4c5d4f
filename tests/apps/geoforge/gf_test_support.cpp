// The alerts the editor raises, recorded instead of shown.
#include "tests/apps/geoforge/gf_test_support.h"

std::vector<gf_alert> gf_alerts;
std::vector<asked> prompts;
std::vector<int> answers;

int record_prompt(std::string name, int can_cancel)
{
    prompts.push_back({name, can_cancel});
    if (answers.empty()) return 3;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

extern "C" {

// The linker's wrap option sends calls of __MACIBM_alert here by its mangled name, which extern
// "C" keeps exact. If that function's parameter types change, this name must change with them.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int, std::string l1, std::string l2, std::string l3, std::string l4, int type, const char*, int)
{
    gf_alerts.push_back({type, l1, l2, l3, l4});
}

}  // extern "C"
