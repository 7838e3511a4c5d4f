// Walking and searching the navigation databases and editing the FMS plan.
#include "tests/net/plugins/plg_fixture.h"

#include <cmath>

namespace {

// Fills the navigation lists with a tiny world. A reference carries the list in the bits from 24
// up and the index below them: navaids are 0, 1 and 2, the airport is 1 << 24 and the fix 2 << 24.
class PlgNavTest : public PlgTest {
protected:
    void SetUp() override
    {
        PlgTest::SetUp();
        // The lists are globals of the program, so they are emptied before filling and again in
        // TearDown. Leftovers would shift the indices the tests expect.
        vec_nav.clear();
        vec_apt.clear();
        vec_fix.clear();
        add_nav(3, "AAA", "ALPHA", 11000, 10, 10);
        add_nav(3, "BBB", "BRAVO", 11200, 12, 10);
        add_nav(2, "CC", "CHARLIE", 300, 11, 11);  // the list need not be sorted for the walk
        vec_apt.emplace_back();
        // "KAAA" contains "AAA" but does not begin with it, so it is found only by a search within
        // the id.
        std::snprintf(vec_apt[0].apt_id, sizeof vec_apt[0].apt_id, "KAAA");
        vec_apt[0].apt_name = "ALPHA FIELD";
        vec_apt[0].rwy.emplace_back();
        // The airport is given a position only through its runway, and the nearest search below
        // depends on it.
        vec_apt[0].rwy[0].lat = 10.5f;
        vec_apt[0].rwy[0].lon = 10.0f;
        vec_fix.emplace_back();
        std::snprintf(vec_fix[0].fix_name, sizeof vec_fix[0].fix_name, "AAAXY");
        vec_fix[0].lat = 30;
        vec_fix[0].lon = 30;
    }
    void TearDown() override
    {
        vec_nav.clear();
        vec_apt.clear();
        vec_fix.clear();
        PlgTest::TearDown();
    }
    // Appends one navaid, so the order of the calls fixes its reference. Type 3 here is answered
    // by type 4 in the plug-in calls.
    static void add_nav(int type, const char* id, const char* name, int frq, float lat, float lon)
    {
        vec_nav.emplace_back();
        vec_nav_struct& n = vec_nav.back();
        n.type = type;
        std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
        n.nav_name = name;
        n.frq = frq;
        n.lat = lat;
        n.lon = lon;
    }
};

TEST_F(PlgNavTest, WalkVisitsNavaidsThenAirportsThenFixes)
{
    std::vector<int> refs;
    // The limit of ten ends the loop if the walk should ever fail to arrive at -1.
    for (int r = AVGetFirstNavAid(); r != -1 && refs.size() < 10; r = AVGetNextNavAid(r)) refs.push_back(r);
    EXPECT_EQ(refs, (std::vector<int>{0, 1, 2, 1 << 24, 2 << 24}));
    EXPECT_EQ(AVFindFirstNavAidOfType(1), 1 << 24);
    EXPECT_EQ(AVFindLastNavAidOfType(512), 2 << 24);
    EXPECT_EQ(AVGetNextNavAid(-1), -1);
    // 3 << 24 names a list that does not exist, which ends the walk like -1 does.
    EXPECT_EQ(AVGetNextNavAid(3 << 24), -1);
}

TEST_F(PlgNavTest, FindKeepsTheLastMatchOrTheNearest)
{
    const int all = 1 | 2 | 4 | 512;
    // no position: the last one found (fixes, navaids, airports)
    EXPECT_EQ(AVFindNavAid(nullptr, "AAA", nullptr, nullptr, nullptr, all), 1 << 24);
    // Without airports in the mask, the fix and navaid 0 both match, and navaids are searched
    // after fixes, so navaid 0 wins.
    EXPECT_EQ(AVFindNavAid(nullptr, "AAA", nullptr, nullptr, nullptr, 4 | 512), 0);
    // with a position: the nearest
    float lat = 29, lon = 29;
    EXPECT_EQ(AVFindNavAid(nullptr, "AAA", &lat, &lon, nullptr, all), 2 << 24);
    lat = 10.4f;
    lon = 10;
    // The runway at latitude 10.5 is 0.1 degrees away and navaid "AAA" at 10 is 0.4 away, so the
    // airport is nearest.
    EXPECT_EQ(AVFindNavAid(nullptr, "AAA", &lat, &lon, nullptr, all), 1 << 24);
    // a frequency narrows navaids only
    int32_t frq = 11200;
    EXPECT_EQ(AVFindNavAid(nullptr, nullptr, nullptr, nullptr, &frq, 4), 1);
    EXPECT_EQ(AVFindNavAid("NOTHING", nullptr, nullptr, nullptr, nullptr, all), -1);
    char id[AVPM_NAV_ID_BYTES], name[AVPM_NAV_NAME_BYTES];
    int32_t type = -1;
    // Reference -1 still fills in the texts, unlike an index past the end. Null is passed for
    // outputs that are not wanted.
    AVGetNavAidInfo(-1, &type, nullptr, nullptr, nullptr, nullptr, nullptr, id, name, nullptr);
    EXPECT_STREQ(id, "NTFND");
    EXPECT_STREQ(name, "NOT FOUND");
    AVGetNavAidInfo(2 << 24, &type, nullptr, nullptr, nullptr, nullptr, nullptr, id, name, nullptr);
    EXPECT_EQ(type, 512);
    EXPECT_STREQ(name, "AAAXY");
    type = -1;
    AVGetNavAidInfo(5, &type, nullptr, nullptr, nullptr, nullptr, nullptr, id, name, nullptr);
    EXPECT_EQ(type, -1);  // past the navaids: nothing written
}

TEST_F(PlgNavTest, FmsEntries)
{
    // The plan is global too, so every entry is blanked before counting.
    for (int i = 0; i < FMS_ENTRIES; i++) AVClearFMSEntry(i);
    EXPECT_EQ(AVCountFMSEntries(), 0);
    AVSetFMSEntryLatLon(0, 47.5f, -122.25f, 3000);
    AVSetFMSEntryInfo(1, 2 << 24, 5000);
    AVSetFMSEntryLatLon(3, 1, 1, 0);  // after a blank entry: not counted
    // Counting stops at the first blank: entries 0 and 1 are set, 2 is blank, so entry 3 is left
    // out.
    EXPECT_EQ(AVCountFMSEntries(), 2);
    EXPECT_STREQ(nav.fms_idstr[0], "+47.50 -122.25");
    int32_t type, ref, alt;
    char id[AVPM_NAV_ID_BYTES];
    AVGetFMSEntryInfo(0, &type, id, &ref, &alt, nullptr, nullptr);
    // A plain position has type 2048 and no database reference, hence -1.
    EXPECT_EQ(type, 2048);
    EXPECT_EQ(ref, -1);
    EXPECT_EQ(alt, 3000);
    AVGetFMSEntryInfo(1, &type, id, &ref, &alt, nullptr, nullptr);
    EXPECT_EQ(type, 512);
    EXPECT_EQ(ref, 2 << 24);
    EXPECT_STREQ(id, "AAAXY");
    AVSetDestinationFMSEntry(1);
    EXPECT_EQ(AVGetGPSDestinationType(), 512);
    EXPECT_EQ(AVGetGPSDestination(), 2 << 24);
    // entries outside the plan are ignored
    AVSetDestinationFMSEntry(100);
    AVClearFMSEntry(-1);
    AVSetFMSEntryLatLon(100, 0, 0, 0);
    EXPECT_EQ(AVGetDestinationFMSEntry(), 1);

    // a position off the globe leaves the entry as it was
    const float off[][2] = {{NAN, 0.0f}, {0.0f, NAN}, {INFINITY, 0.0f}, {90.5f, 0.0f}, {0.0f, -180.5f}};
    // Each pair has one bad coordinate. The altitude must stay 3000 as well, so the position has
    // to be checked before anything is stored.
    for (const auto& o : off) {
        AVSetFMSEntryLatLon(0, o[0], o[1], 7000);
        EXPECT_STREQ(nav.fms_idstr[0], "+47.50 -122.25") << o[0] << " " << o[1];
        EXPECT_EQ(nav.fms_lat[0], 47.5f);
        EXPECT_EQ(nav.fms_lon[0], -122.25f);
        EXPECT_STREQ(nav.fms_altstr[0], "3000");
    }
    // The limits themselves are valid: -90 and 180 are accepted.
    AVSetFMSEntryLatLon(0, -90.0f, 180.0f, 100);
    EXPECT_STREQ(nav.fms_idstr[0], "-90.00 +180.00");
}

}  // namespace
