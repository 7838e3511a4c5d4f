// Values a configured peer sends that no quantity can take: every one goes
// through the program's own socket, and after each the state it would have
// written is as it was and the drop counter of its reason rose. Values that
// are numbers but out of range (3e38, 1e300, a field of view of 0) once
// ended the flight, tumbled the aircraft or broke the view.
#include "tests/net/net_fixture.h"

#include "records/rec_stg.h"
#include "render/render.h"
#include "world/world.h"

#include <cmath>

namespace {

// Turns a record into payload bytes. rev_bytes works in place, so rec is taken by value and the
// caller's record stays as it was. The explicit length keeps zero bytes, which would otherwise end
// the string early.
template <typename T>
std::string wire(T rec, const char* label)
{
    rev_bytes(reinterpret_cast<char*>(&rec), sizeof rec, label);
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// One DATA row: its number, then eight floats. Fields not given are filled with -999, which stands
// for "leave this one alone", so only the listed values are under test. Callers must pass at most
// eight, as extra values are not cut off. Rows can be joined with + into one packet.
std::string data_row(int row, std::initializer_list<float> values)
{
    std::string r = be32((uint32_t)row);
    int n = 0;
    for (float v : values) {
        r += be_float(v);
        n++;
    }
    for (; n < 8; n++) r += be_float(-999.0f);
    return r;
}

// Eight bad values in one row still make one refused packet, so the drop counter must rise by one
// and not by eight.
std::string data_row_all(int row, float v) { return data_row(row, {v, v, v, v, v, v, v, v}); }

// The position is a plain valid one, so only the values passed in can get the packet refused.
veh1_struct veh1(double ele, float psi, float the)
{
    veh1_struct v = {};
    v.p = 1;
    v.lat_lon_ele[0] = 45.0;
    v.lat_lon_ele[1] = 7.0;
    v.lat_lon_ele[2] = ele;
    v.psi_the_phi[0] = psi;
    v.psi_the_phi[1] = the;
    return v;
}

// Only the second entry carries the values under test. A check that stopped after the first, valid
// entry would let them through.
vehA_struct veha(double ele, float phi)
{
    vehA_struct a = {};
    a.num_p = 2;
    for (int i = 0; i < 2; i++) {
        a.lat_lon_ele[i][0] = 45.0;
        a.lat_lon_ele[i][1] = 7.0;
        a.lat_lon_ele[i][2] = i == 1 ? ele : 100.0;
        a.psi_the_phi[i][2] = i == 1 ? phi : 0.0f;
    }
    return a;
}

// Index 4 is the object whose inited flag the state text watches.
objL_struct objl(double ele, float the, float smoke)
{
    objL_struct o = {};
    o.index = 4;
    o.lat_lon_ele[0] = 45.0;
    o.lat_lon_ele[1] = 7.0;
    o.lat_lon_ele[2] = ele;
    o.psi_the_phi[1] = the;
    o.smoke_size = smoke;
    return o;
}

// A STAT record with one value under test, chosen by field: 0 to 4 are the masses, 5 the tops of
// cloud layer 1, 6 the height of wind layer 2, and anything higher the cloud field origin. The
// array places match those in the state text. A negative field would index before the masses.
stat_struct stat_with(int field, float v)
{
    stat_struct s = {};
    s.stat_chr_dat[1] = 3;  // the aircraft count stays
    s.tops_h_MSL[0] = 3000.0f;
    s.base_h_MSL[0] = 1000.0f;
    if (field < 5) s.m_payloads[field] = v;
    else if (field == 5) s.tops_h_MSL[1] = v;
    else if (field == 6) s.wind_h_MSL[2] = v;
    else s.cld_buc00_origin_x = v;
    return s;
}

}  // namespace

// Starts each slot from the same sender and update type, with an aircraft count of 3 to match the
// one in stat_with. env and ren are handed to kept_ before anything in them is changed.
class NetBadValues : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        kept_.keep(env).keep(ren);
        if (con.planet_rad == 0.0f) con.planet_rad = 6378145.0f;
        for (int i = 0; i < FLT_SLOTS; i++) {
            flt[i].ip_from_int = 0;
            flt[i].update_type = 1;
        }
        stg.numacf = 3;
        net_objects_reset();
    }
};

// Each packet makes the whole trip through send and listen, with the state text taken before and
// after. In the case with two DATA rows the good row 16 comes first in the packet and its pitch
// must still not be written, so the rows have to be checked before the first one is applied.
TEST_F(NetBadValues, OutOfRangeValuesChangeNothingAndAreCounted)
{
    // the quantities the packets below would write, as one line of text
    auto state = [] {
        std::ostringstream s;
        s << flt[0].FC_ptch << " " << flt[0].elev_trim << " " << flt[0].sbrk_rqst << " " << flt[0].the << " "
          << flt[0].m_fixed << " " << flt[0].m_fuel[0] << " " << flt[1].dob_x << " " << flt[1].psi << " "
          << flt[1].update_type << " " << arr_obj7[4].inited << " " << atm.tops_h_MSL[1] << " "
          << atm.set_wind_alt_mtrs[2] << " " << ren.cld_buc00_origin_x << " " << ren.FOV << " " << ren.off_lat_deg
          << " " << ren.off_vrt_rat << " " << nav.transponder << " " << std::count_if(g_net_calls.begin(), g_net_calls.end(), [](const std::string& c) {
                 return c != "handle_GSET";  // the reader's own handler, recorded on its way in
             });
        return s.str();
    };
    struct Case {
        const char* what;
        const char* label;
        std::string payload;
    };
    const Case cases[] = {
        {"flight controls 3e38", "DATA", data_row_all(9, 3e38f)},
        {"trims and flaps 3e38", "DATA", data_row_all(11, 3e38f)},
        {"yoke 1.5", "DATA", data_row(9, {1.5f})},
        {"speed brake -1", "DATA", data_row(11, {-999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -1.0f})},
        {"pitch 200", "DATA", data_row(16, {200.0f})},
        {"latitude 91", "DATA", data_row(18, {91.0f})},
        {"elevation 1e9 ft", "DATA", data_row(22, {1.0e9f})},
        {"local position in orbit", "DATA", data_row(19, {0.0f, 0.0f, 5.0e6f})},
        {"mass -5 lb", "DATA", data_row(55, {-5.0f})},
        {"mass 3e38 lb", "DATA", data_row(55, {-999.0f, 3e38f})},
        {"any row 1e20", "DATA", data_row(30, {1.0e20f})},
        // a code of octal digits only, as the settings file keeps it
        {"transponder 1289", "DATA", data_row(93, {-999.0f, 1289.0f})},
        {"transponder 8000", "DATA", data_row(93, {-999.0f, 8000.0f})},
        {"a good row behind a bad one", "DATA", data_row(16, {5.0f}) + data_row_all(11, 3e38f)},
        {"payload mass 3e38", "STAT", wire(stat_with(0, 3e38f), "STAT")},
        {"payload mass -3e38", "STAT", wire(stat_with(3, -3e38f), "STAT")},
        {"fuel mass -1", "STAT", wire(stat_with(1, -1.0f), "STAT")},
        {"cloud tops 1e9", "STAT", wire(stat_with(5, 1.0e9f), "STAT")},
        {"wind layer -1e6", "STAT", wire(stat_with(6, -1.0e6f), "STAT")},
        {"cloud field 3e38", "STAT", wire(stat_with(7, 3e38f), "STAT")},
        {"elevation 1e300", "VEH1", wire(veh1(1e300, 0.0f, 0.0f), "VEH1")},
        {"elevation -1e6", "VEH1", wire(veh1(-1e6, 0.0f, 0.0f), "VEH1")},
        {"heading 3e38", "VEH1", wire(veh1(100.0, 3e38f, 0.0f), "VEH1")},
        {"pitch 200", "VEH1", wire(veh1(100.0, 0.0f, 200.0f), "VEH1")},
        {"second aircraft 1e300", "VEHA", wire(veha(1e300, 0.0f), "VEHA")},
        {"second aircraft roll 3e38", "VEHA", wire(veha(100.0, 3e38f), "VEHA")},
        {"object elevation 1e300", "OBJL", wire(objl(1e300, 0.0f, 0.0f), "OBJL")},
        {"object pitch -3e38", "OBJL", wire(objl(100.0, -3e38f, 0.0f), "OBJL")},
        {"object smoke 1e9", "OBJL", wire(objl(100.0, 0.0f, 1.0e9f), "OBJL")},
        {"field of view 0", "GSET", wire(gset_struct{21, 0.0f}, "GSET")},
        {"field of view -90", "GSET", wire(gset_struct{21, -90.0f}, "GSET")},
        {"field of view 1e9", "GSET", wire(gset_struct{21, 1.0e9f}, "GSET")},
        {"view offset 1e6 degrees", "GSET", wire(gset_struct{17, 1.0e6f}, "GSET")},
        {"view offset ratio -1e6", "GSET", wire(gset_struct{20, -1.0e6f}, "GSET")},
    };
    // Known starting values that differ from those in the accepted packets further down, 90 and
    // 500, so that taking them is visible.
    ren.FOV = 45.0f;
    flt[0].m_fixed = 80.0f;
    for (const Case& c : cases) {
        // Both resets come before the snapshot, so the call count and the drop counters speak for
        // this packet alone.
        g_net_calls.clear();
        net_drops_reset();
        const std::string before = state();
        peer.send(c.label, c.payload);
        listen();
        EXPECT_EQ(state(), before) << c.label << ": " << c.what;
        EXPECT_EQ(net_drops[NET_DROP_RANGE], 1) << c.label << ": " << c.what;
        // The total is 1 as well, so the packet was not also counted under another reason.
        EXPECT_EQ(drops(), 1) << c.label << ": " << c.what;
    }

    // the same packets with values in range are taken
    const Case good[] = {
        {"flight controls", "DATA", data_row(9, {0.5f, -1.0f, 1.0f, 30.0f})},
        {"transponder 4521", "DATA", data_row(93, {-999.0f, 4521.0f})},
        {"local position near the region", "DATA", data_row(19, {0.0f, 0.0f, -1000.0f})},
        {"payload", "STAT", wire(stat_with(0, 500.0f), "STAT")},
        {"elevation", "VEH1", wire(veh1(10000.0, 350.0f, -90.0f), "VEH1")},
        {"object", "OBJL", wire(objl(-400.0, 179.0f, 3.0f), "OBJL")},
        {"field of view", "GSET", wire(gset_struct{21, 90.0f}, "GSET")},
    };
    // State carries over from case to case, so each packet must differ from what the ones before
    // it left. The call list is not cleared here; the snapshot taken in each pass allows for that.
    // The local position is not itself in the text, so that case has to show through something
    // else there, such as the call count.
    for (const Case& c : good) {
        net_drops_reset();
        const std::string before = state();
        peer.send(c.label, c.payload);
        listen();
        EXPECT_NE(state(), before) << c.label << ": " << c.what;
        EXPECT_EQ(drops(), 0) << c.label << ": " << c.what;
    }
}
