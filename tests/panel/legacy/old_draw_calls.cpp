// Wrappers of the legacy needle, number (its point set apart or not), text and ECAM-cell plotters for the
// legacy gauge tests (the linker sends the calls here, --wrap): a string's
// characters follow its numeric arguments as codes.
#include <string_view>

#include "tests/panel/panel_test_support.h"

extern "C" {
// The linker binds each __real_ name to the routine the matching wrapper replaces. The rest of the
// name is the mangled C++ signature (fffi is three floats and an int), so changing a parameter
// type of a plotter means changing its names here too. C linkage keeps these names from being
// mangled a second time.
void __real__Z19OLD_plot_INS_needlefffi(float a0, float a1, float a2, int a3);
void __real__Z14OLD_OGL_numberifffiiii(int a0, float a1, float a2, float a3, int a4, int a5, int a6,
                                       int a7);
void __real__Z20OLD_OGL_number_pointifffiiii(int a0, float a1, float a2, float a3, int a4, int a5, int a6,
                                              int a7);
void __real__Z14OLD_OGL_stringiffSt17basic_string_viewIcSt11char_traitsIcEEfi(int a0, float a1,
                                                                              float a2,
                                                                              std::string_view a3,
                                                                              float a4, int a5);
void __real__Z12plot_CC_ecamffSt17basic_string_viewIcSt11char_traitsIcEEfii(float a0, float a1,
                                                                            std::string_view a2,
                                                                            float a3, int a4, int a5);

// pc_record takes the arguments as floats in call order, so the tests find the integer a3 as
// args[3]. Its result decides whether the real plotter runs as well; when it is false the call
// leaves nothing but its record.
void __wrap__Z19OLD_plot_INS_needlefffi(float a0, float a1, float a2, int a3)
{
    if (pc_record("OLD_plot_INS_needle", {a0, a1, a2, (float)a3}))
        __real__Z19OLD_plot_INS_needlefffi(a0, a1, a2, a3);
}
// The order of the list is what the tests index by: args[1] and args[2] are compared with a
// position and args[3] is read as the value shown.
void __wrap__Z14OLD_OGL_numberifffiiii(int a0, float a1, float a2, float a3, int a4, int a5, int a6,
                                       int a7)
{
    if (pc_record("OLD_OGL_number",
                  {(float)a0, a1, a2, a3, (float)a4, (float)a5, (float)a6, (float)a7}))
        __real__Z14OLD_OGL_numberifffiiii(a0, a1, a2, a3, a4, a5, a6, a7);
}
// Recorded under a name of its own, so a search for OLD_OGL_number does not return these calls.
void __wrap__Z20OLD_OGL_number_pointifffiiii(int a0, float a1, float a2, float a3, int a4, int a5, int a6,
                                              int a7)
{
    if (pc_record("OLD_OGL_number_point",
                  {(float)a0, a1, a2, a3, (float)a4, (float)a5, (float)a6, (float)a7}))
        __real__Z20OLD_OGL_number_pointifffiiii(a0, a1, a2, a3, a4, a5, a6, a7);
}
// The text cannot sit at its own place in a list of floats, so a4 and a5 move up to args[3] and
// args[4] and the characters start at args[5]. "ABC" thus ends the record as 65, 66, 67, and an
// empty text leaves five entries.
void __wrap__Z14OLD_OGL_stringiffSt17basic_string_viewIcSt11char_traitsIcEEfi(int a0, float a1,
                                                                              float a2,
                                                                              std::string_view a3,
                                                                              float a4, int a5)
{
    std::vector<float> args{(float)a0, a1, a2, a4, (float)a5};
    // Going through unsigned char keeps the codes within 0 to 255; where char is signed, byte 0xE9
    // would otherwise be recorded as -23.
    for (char c : a3) args.push_back((float)(unsigned char)c);
    if (pc_record("OLD_OGL_string", std::move(args)))
        __real__Z14OLD_OGL_stringiffSt17basic_string_viewIcSt11char_traitsIcEEfi(a0, a1, a2, a3, a4,
                                                                                 a5);
}
// The text is the third parameter here, but five numbers still come before the codes, so they
// start at args[5] as in the string wrapper.
void __wrap__Z12plot_CC_ecamffSt17basic_string_viewIcSt11char_traitsIcEEfii(float a0, float a1,
                                                                            std::string_view a2,
                                                                            float a3, int a4, int a5)
{
    std::vector<float> args{a0, a1, a3, (float)a4, (float)a5};
    for (char c : a2) args.push_back((float)(unsigned char)c);
    if (pc_record("plot_CC_ecam", std::move(args)))
        __real__Z12plot_CC_ecamffSt17basic_string_viewIcSt11char_traitsIcEEfii(a0, a1, a2, a3, a4, a5);
}
}
