// Runway ends and the approach flasher against GeographicLib's geodesic on
// the region's sphere (tests/world/runway/runway_reference.py).
#include "tests/world/runway/runway_test_support.h"

#include "tests/support/outside_program.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Lays four runways, one at a time, and compares three points of each with answers worked out by
// an outside script. The questions for all cases go out in one run, three per runway in a fixed
// order, and the answers are found again by position. What the program built is read from the
// first and last strip pieces and from the light of colour 1085.
std::vector<std::vector<double>> ask_reference(const std::vector<std::string>& queries)
{
    return outside_rows(python_reference("tests/world/runway/runway_reference.py", queries));
}

using RunwayReference = RunwayTest;

TEST_F(RunwayReference, EndsAndFlasherOnTheSphere)
{
    struct Case {
        float lat, lon, psi, len;
    };
    // On the reference meridian, and off it where grid north turns away.
    const Case cases[] = {
        {40.5f, -119.5f, 90.0f, 3000.0f},
        {40.6f, -120.1f, 57.0f, 2500.0f},
        {41.4f, -119.0f, 200.0f, 1800.0f},
        {40.9f, -119.9f, 0.0f, 3500.0f},
    };
    std::vector<std::string> queries;
    for (const Case& c : cases) {
        char q[160];
        // Heading plus 180 points back from the centre to end 0. The sum is not reduced: heading
        // 200 asks for bearing 380.
        std::snprintf(q, sizeof q, "direct %.7f %.7f %.4f %.3f", double(c.lat), double(c.lon),
                      double(c.psi) + 180.0, double(c.len) / 2);
        queries.push_back(q);
        std::snprintf(q, sizeof q, "direct %.7f %.7f %.4f %.3f", double(c.lat), double(c.lon),
                      double(c.psi), double(c.len) / 2);
        queries.push_back(q);
        // The flasher stands 1000 m beyond end 0, so a 3000 m runway asks for 1500 + 1000 = 2500
        // m.
        std::snprintf(q, sizeof q, "direct %.7f %.7f %.4f %.3f", double(c.lat), double(c.lon),
                      double(c.psi) + 180.0, double(c.len) / 2 + 1000.0);
        queries.push_back(q);
    }
    const auto ref = ask_reference(queries);
    ASSERT_EQ(ref.size(), queries.size());

    for (std::size_t k = 0; k < std::size(cases); k++) {
        const Case& c = cases[k];
        SCOPED_TRACE(testing::Message() << "runway at " << c.lat << ", " << c.lon << " heading " << c.psi);
        vec_apt[0].rwy.clear();
        add({"09x", c.len, 45, 162, 0, 0, 0, 112111, c.psi, c.lat, c.lon});
        build();
        float got[3][3];
        mid(0, 0, got[0]);
        mid(0, int(pieces(0).size()) - 1, got[1]);
        int flashers = 0;
        for (const vec_apt_lit_struct& l : lights(0))
            if (l.color == 1085) {
                for (int a = 0; a < 3; a++) got[2][a] = l.xyz[a];
                flashers++;
            }
        // Without exactly one such light, got[2] would be unset or overwritten.
        ASSERT_EQ(flashers, 1);
        const char* what[3] = {"end 0", "end 1", "flasher"};
        for (int n = 0; n < 3; n++) {
            const std::vector<double>& r = ref[3 * k + std::size_t(n)];
            ASSERT_EQ(r.size(), 2u);
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, r[0], r[1], 100.0);
            const float want[3] = {float(x), float(y), float(z)};
            // Distance counts x and z, not height.
            EXPECT_LT(dist(got[n], want), 0.5f) << what[n];
        }
    }
}

}  // namespace
