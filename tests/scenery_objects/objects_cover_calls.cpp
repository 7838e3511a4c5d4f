// Wrappers of what the ground-cover pass calls, for its tests (the linker
// sends the calls here, --wrap).
#include "tests/scenery_objects/objects_cover_calls.h"

cover_calls_struct cover_calls;

extern "C" {
void __real__Z13plot_vectors1v();
void __real__Z13plot_vectors2v();
void __real__Z13plot_airportsv();
int __real__Z16AVPDoDrawingHooki(int phase);
void __real__Z13plot_cus_specv();
void __real__Z15plot_explosionsv();
void __real__Z12plot_weaponsv();

void __wrap__Z13plot_vectors1v()
{
    if (!cover_calls.record) return __real__Z13plot_vectors1v();
    cover_calls.calls.push_back("vectors1");
}

void __wrap__Z13plot_vectors2v()
{
    if (!cover_calls.record) return __real__Z13plot_vectors2v();
    cover_calls.calls.push_back("vectors2");
}

void __wrap__Z13plot_airportsv()
{
    if (!cover_calls.record || cover_calls.real_airports) return __real__Z13plot_airportsv();
    cover_calls.calls.push_back("airports");
}

void __wrap__Z13plot_cus_specv()
{
    if (!cover_calls.record) return __real__Z13plot_cus_specv();
    cover_calls.calls.push_back("ground scenery");
}

void __wrap__Z15plot_explosionsv()
{
    if (!cover_calls.record) return __real__Z15plot_explosionsv();
    cover_calls.calls.push_back("explosions");
}

void __wrap__Z12plot_weaponsv()
{
    if (!cover_calls.record) return __real__Z12plot_weaponsv();
    cover_calls.calls.push_back("weapons");
}

int __wrap__Z16AVPDoDrawingHooki(int phase)
{
    if (!cover_calls.record) return __real__Z16AVPDoDrawingHooki(phase);
    cover_calls.calls.push_back("phase " + std::to_string(phase));
    return phase == cover_calls.refused_phase ? 0 : 1;
}
}
