// Runway lights: which sets each lighting code places, their counts, kinds
// and direction marks, spacing limits, and lights dropped on other runways.
#include "tests/world/runway/runway_test_support.h"

#include <map>

namespace {

using RunwayLit = RunwayTest;

// Lights of runway 0 by colour (kind plus the direction mark).
std::map<int, int> by_color()
{
    std::map<int, int> m;
    // A colour is a kind plus 1000 for end 0 or 2000 for end 1, so 1089 and 2089 are the same kind
    // seen from opposite ends. Kind 64 carries no mark.
    for (const vec_apt_lit_struct& l : vec_rwy_geo[0].vec_apt_lit) m[l.color]++;
    return m;
}

TEST_F(RunwayLit, SetsByLightingCode)
{
    // In the lighting code the first three digits belong to end 0: 211111 changes its slope
    // indicator, 121111 its runway lights and 116111 its approach lights. A 1 means none. The
    // fifth digit is end 1's runway lights, as in 111121.
    struct Case {
        const char* what;
        rwy_spec r;
        // Whole maps are compared, so a light of an unlisted kind fails the case as surely as a
        // wrong count.
        std::map<int, int> want;  // the whole census
    };
    // Edge counts follow from the spacing. 3000 m at 30 m gives 100 intervals, so 101 lights a
    // side and 202 in all; the last 600 m is 20 intervals, which makes 40 of them amber and leaves
    // 162. At 4000 m the limit of 100 intervals stretches the spacing to 40 m, and 600 m then
    // holds 15 a side, or 30.
    const Case cases[] = {
        {"all digits 1: nothing", {"18x", 3000, 45, 162, 3, 0, 0, 111111}, {}},
        {"edge lights for end 0 only, last 600 m amber",
         {"18x", 3000, 45, 162, 3, 0, 0, 121111},
         {{1089, 162}, {1057, 40}}},
        {"1000 m: the caution zone is half", {"18x", 1000, 45, 162, 3, 0, 0, 121111}, {{1089, 34}, {1057, 34}}},
        {"60 m helipad: 3 m spacing", {"H1x", 60, 30, 168, 0, 0, 0, 121111}, {{1089, 22}, {1057, 20}}},
        {"4000 m: at most 100 intervals", {"18x", 4000, 45, 162, 3, 0, 0, 121111}, {{1089, 172}, {1057, 30}}},
        {"approach 5: the flasher alone", {"18x", 3000, 45, 162, 3, 0, 0, 116111}, {{1085, 1}}},
        {"bars without approach lights: 8", {"18x", 3000, 45, 162, 3, 0, 0, 131111}, {{1089, 162}, {1057, 40}, {1056, 8}, {1051, 8}, {1086, 2}}},
        {"bars with approach 1: 16", {"18x", 3000, 45, 162, 3, 0, 0, 112111}, {{1056, 16}, {1051, 16}, {1086, 2}, {1090, 50}, {1085, 1}}},
        {"approach 6 alone lights no bar", {"18x", 3000, 45, 162, 3, 0, 0, 117111}, {{1090, 156}, {1085, 1}}},
        {"approach 4: long rows and red side rows", {"18x", 3000, 45, 162, 3, 0, 0, 115111}, {{1056, 16}, {1051, 16 + 44}, {1086, 2}, {1090, 90}, {1085, 1}}},
        {"approach 7: all rows and bars", {"18x", 3000, 45, 162, 3, 0, 0, 118111}, {{1051, 44}, {1090, 156}, {1085, 1}}},
        {"centre line, reds over the last 1000 m", {"18x", 3000, 45, 162, 3, 0, 0, 141111}, {{1089, 162}, {1057, 40}, {1056, 8}, {1051, 8}, {1086, 2}, {1087, 75}, {1088, 24}}},
        {"touchdown zone: 156 more", {"18x", 3000, 45, 162, 3, 0, 0, 151111}, {{1089, 162}, {1057, 40}, {1056, 8}, {1051, 8}, {1086, 2}, {1087, 75 + 156}, {1088, 24}}},
        {"two-bar indicator", {"18x", 3000, 45, 162, 3, 0, 0, 211111}, {{1075, 2}, {1076, 2}}},
        {"four-light indicator", {"18x", 3000, 45, 162, 3, 0, 0, 311111}, {{1077, 1}, {1078, 1}, {1079, 1}, {1080, 1}}},
        {"steep indicator", {"18x", 3000, 45, 162, 3, 0, 0, 411111}, {{1081, 1}, {1082, 1}, {1083, 1}, {1084, 1}, {1086, 2}}},
        {"end 1 marks +2000", {"18x", 3000, 45, 162, 3, 0, 0, 111121}, {{2089, 162}, {2057, 40}}},
        {"code 0 lights both ends",
         {"18x", 3000, 45, 162, 3, 0, 0, 0},
         {{1089, 162}, {1057, 40}, {1056, 16}, {1051, 16}, {1086, 2}, {1090, 50}, {1085, 1}, {1075, 2}, {1076, 2}, {2089, 162}, {2057, 40}, {2056, 16}, {2051, 16}, {2086, 2}, {2090, 50}, {2085, 1}, {2075, 2}, {2076, 2}}},
        {"blue outline, all directions", {"18x", 3000, 45, 162, 3, 0, 0, 161111}, {{64, 2 * 101 + 2 * 4}, {1089, 162}, {1057, 40}}},
        {"taxiway: the outline and nothing else", {"xxx", 300, 20, 162, 0, 0, 0, 161161}, {{64, 2 * 11 + 2 * 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is emptied so that the case's runway is again number 0, the one by_color
        // counts.
        vec_apt[0].rwy.clear();
        add(c.r);
        build();
        EXPECT_EQ(by_color(), c.want);
    }
}

TEST_F(RunwayLit, PlacesAlongTheRunway)
{
    // 3000 m heading 90 with a 300 ft displaced threshold at end 0.
    add({"09x", 3000, 45, 162, 3, 300.0f, 0, 116111 + 30000});
    // The sum is code 146111, which puts the flasher of approach digit 6 on the same runway as the
    // edge, bar and centre line lights of digit 4.
    build();
    float front[3], back[3];
    // The last piece closes the strip, so front to back is the full length of the runway.
    mid(0, 0, front);
    mid(0, int(pieces(0).size()) - 1, back);
    const float disp = 300.0f * con.fttomtrs;
    for (const vec_apt_lit_struct& l : lights(0)) {
        // Heading 90 lines the runway up with the x axis. Only then are plain differences in x and
        // z the distances along and across it.
        const float along = l.xyz[0] - front[0];   // east from the strip's end 0
        const float across = l.xyz[2] - front[2];  // south of the centre line
        const int kind = l.color % 1000;
        if (kind == 85) {
            // Measured from the end of the strip. From the displaced threshold, 91.44 m further
            // in, it would be about -408.6.
            EXPECT_NEAR(along, -500.0f, 0.1f);
            EXPECT_NEAR(across, 0.0f, 0.1f);
        }
        if (kind == 56) {
            EXPECT_NEAR(along, disp - 6.0f, 0.1f);  // green bar before the threshold
        }
        if (kind == 51) {
            EXPECT_NEAR(along, back[0] - front[0] + 2.0f, 0.1f);  // red bar past the far end
        }
        if (kind == 56 || kind == 51) {
            // Half the 45 m width plus two steps of an eleventh of it, 22.5 + 8.18, so a bar may
            // reach about 30.7 m from the centre line.
            EXPECT_LE(std::fabs(across), 22.5f + 45.0f * 2 / 11 + 0.1f);
        }
        // Lights stand above the airport's height on the curved planet.
        const float h = kind == 87 || kind == 88                                             ? 0.5f
                        : kind == 56 || kind == 51 || kind == 89 || kind == 57 || kind == 86 ? 1.0f
                                                                                             : 2.0f;
        // Height can't be read from y: 55 km from the frame's origin the surface has already
        // dropped about 240 m below the tangent plane.
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, l.xyz[0], l.xyz[1], l.xyz[2]);
        EXPECT_NEAR(ele, 100.0 + h, 0.05) << "kind " << kind;
    }
}

TEST_F(RunwayLit, LightsOnAnotherRunwayDroppedOnlyForSomeSets)
{
    // Edge lights and a centre line on 09; 36 crosses it at its middle.
    add({"09x", 3000, 45, 162, 3, 0, 0, 141111});
    build();
    // Kept as the yardstick for the crossed runway. Being const it is read with at(), which throws
    // if a kind is missing instead of adding a zero.
    const std::map<int, int> alone = by_color();
    vec_apt[0].rwy.clear();
    add({"09x", 3000, 45, 162, 3, 0, 0, 141111});
    add({"36x", 3000, 45, 162, 3, 0, 0, 111111, 0.0f});
    build();
    std::map<int, int> crossed = by_color();
    // The crossing strip is 45 m wide and edge lights stand 30 m apart, so only the light at 1500
    // m falls on it, one on each side.
    EXPECT_EQ(crossed[1089] + crossed[1057], alone.at(1089) + alone.at(1057) - 2);
    // All 99 centre line lights, 75 and 24, stay even where the runways cross.
    EXPECT_EQ(crossed[1087] + crossed[1088], 99);
    // A flasher and approach rows over the crossing runway go too.
    vec_apt[0].rwy.clear();
    add({"09x", 3000, 45, 162, 3, 0, 0, 114111});
    add({"36x", 3000, 45, 162, 3, 0, 0, 111111, 0.0f, 40.5f, -119.5f - 2000.0f / 84800.0f});
    // The offset of 2000 m, at about 84,800 m to a degree of longitude, puts the crossing runway
    // 500 m before end 0, among the approach lights.
    build();
    crossed = by_color();
    EXPECT_LT(crossed[1090], 90);
    // The threshold bar stands some 500 m from the crossing runway and keeps all 16 lights.
    EXPECT_EQ(crossed[1056], 16);
}

}  // namespace
