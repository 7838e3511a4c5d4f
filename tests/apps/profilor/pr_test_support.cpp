// The alerts, the unsaved-changes question and the file dialog of the
// editor, scripted instead of shown.
#include "tests/apps/profilor/pr_test_support.h"

// Replaces three interface functions through the linker's symbol wrapping, so the extern "C" names
// spell out mangled C++ ones. Each replacement logs its call in a global vector, and the two that
// return a value take it from the front of a queue. These globals outlive a test, so they must be
// emptied between tests.
std::vector<pr_alert> pr_alerts;
std::deque<int> pr_nuke_answers;
std::vector<std::string> pr_nuke_names;
std::deque<pr_dialog> pr_dialogs;
std::vector<int> pr_dialog_wins;

extern "C" {

void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int, std::string l1, std::string l2, std::string l3, std::string l4, int type, const char*, int)
{
    pr_alerts.push_back({type, l1, l2, l3, l4});
}

int __wrap__Z17MACIBM_nuke_alertNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEi(std::string name, int)
{
    pr_nuke_names.push_back(name);
    if (pr_nuke_answers.empty()) return 3;
    const int a = pr_nuke_answers.front();
    pr_nuke_answers.pop_front();
    return a;
}

int __wrap__Z15dialog_opensaveiiPcS_(int win, int, char* name, char* path)
{
    pr_dialog_wins.push_back(win);
    if (pr_dialogs.empty()) return 0;
    const pr_dialog d = pr_dialogs.front();
    pr_dialogs.pop_front();
    // A cancelled entry is used up as well, and leaves the caller's name and path untouched.
    if (!d.accept) return 0;
    std::snprintf(name, 500, "%s", d.name.c_str());
    std::snprintf(path, 500, "%s", d.path.c_str());
    return 1;
}

}  // extern "C"
