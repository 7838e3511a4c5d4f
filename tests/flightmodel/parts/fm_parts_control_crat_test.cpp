// Chord ratio of a control surface along a tapered span.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void tapered_wing()
{
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    veh_struct& v = veh[2];
    v.els[12] = 10;
    v.Croot[12] = 2.0f;
    v.Ctip[12] = 1.0f;
    v.ail1_elR[12] = 6.0f;  // aileron over the outer four elements
    v.ail1_elT[12] = 10.0f;
    v.ail1_cratR = 0.25f;
    v.ail1_cratT = 0.3f;
}

TEST(ControlChord, SurfaceChordOverWingChordAlongTheSpan)
{
    tapered_wing();
    const struct {
        float el, ratio;
    } rows[] = {
        {6.0f, 0.25f},
        {10.0f, 0.3f},
        {8.0f, 0.325f / 1.2f},  // surface chord 0.35 ... 0.3, wing chord 1.4 ... 1.0
        {4.0f, 0.375f / 1.6f},  // beyond the inner end: extrapolated, not held
        {12.0f, 0.275f / 0.8f},
    };
    for (const auto& r : rows) EXPECT_NEAR(control_crat(2, 12, r.el, 0), r.ratio, 1e-6f) << r.el;
}

TEST(ControlChord, KindsEndsAndDegenerateParts)
{
    tapered_wing();
    veh_struct& v = veh[2];
    // each kind reads its own fields
    v.flap_elR[12] = 0.0f;
    v.flap_elT[12] = 10.0f;
    v.flap_cratR = v.flap_cratT = 0.2f;
    v.rudd_elR[12] = 0.0f;
    v.rudd_elT[12] = 10.0f;
    v.rudd_cratR = v.rudd_cratT = 0.4f;
    EXPECT_NEAR(control_crat(2, 12, 3.0f, 7), 0.2f, 1e-6f);
    EXPECT_NEAR(control_crat(2, 12, 3.0f, 6), 0.4f, 1e-6f);
    EXPECT_EQ(control_crat(2, 12, 3.0f, 1), 0.0f);  // no aileron 2 on this part
    for (int kind : {-1, 9, 100}) EXPECT_EQ(control_crat(2, 12, 8.0f, kind), 0.0f) << kind;

    // both ends on one element: the mean of the end chords
    v.ail1_elR[12] = v.ail1_elT[12] = 5.0f;
    EXPECT_NEAR(control_crat(2, 12, 5.0f, 0), 0.275f, 1e-6f);

    // no elements: the mean wing chord everywhere
    v.els[12] = 0;
    v.ail1_elR[12] = 0.0f;
    v.ail1_elT[12] = 4.0f;
    EXPECT_NEAR(control_crat(2, 12, 2.0f, 0), 0.275f, 1e-6f);

    // a part without chord has no surface, not a division by zero
    v.Croot[12] = v.Ctip[12] = 0.0f;
    EXPECT_EQ(control_crat(2, 12, 2.0f, 0), 0.0f);
}

}  // namespace
