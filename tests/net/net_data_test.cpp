// The data table: output values, applying received rows, the "DATA"
// datagrams as a peer reads them, "Data.out", the graph history and the
// motion-platform records.
#include "tests/net/net_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "sim/sim_screens.h"
#include "sim/sim_stg.h"

namespace {

// Starts each test from zeroed aircraft records, no selected rows and a received row of "do not
// apply" values. The helpers work on the same globals as the code under test: values() reads a row
// out of the simulation, receive() puts one in.
class NetData : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        CON_init_tables();
        flt[0] = flt_struct();
        veh[0] = veh_struct();
        // A row left selected by an earlier test would add records to the datagrams counted here.
        for (int r = 0; r < MNW_DATA_ROWS; r++) mnw.Binet[r] = mnw.Bdisk[r] = mnw.Bgraf[r] = mnw.Breal[r] = 0;
        for (float& v : dat_rcv.val) v = -999.0f;
        mnw.is_veritor = 0;
        mnw.key_pressed = 0;
    }

    // The eight output values of a row.
    static std::vector<float> values(int row)
    {
        dat_row d;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(dat_row_define(row, d));
        std::vector<float> v;
        // dat_value counts positions from 1, the returned vector from 0: v[0] is position 1.
        for (int k = 1; k <= 8; k++) v.push_back(dat_value(d, k));
        return v;
    }
    static void receive(int row, std::vector<float> v)
    {
        // Positions the caller leaves out become -999, so an empty list is a row in which nothing
        // applies.
        v.resize(8, -999.0f);
        for (int k = 0; k < 8; k++) dat_rcv.val[k] = v[k];
        // Mode 0 takes its input from dat_rcv, which therefore has to be filled first.
        dat_do(0, row, 0);
    }
};

// Compares with a small tolerance around the -999 marker.
bool empty(float v) { return std::fabs(v + 999.0f) < 0.001f; }

TEST_F(NetData, OutputValuesFollowFactorsPresenceAndLimits)
{
    // conversion, the integer marker and the +-9.9e9 limits (row 1: times)
    mnw.totl_time = 1e12f;
    // Something that is not a number is expected to come out as the lower limit, -9.9e9.
    mnw.timr_time = std::nanf("");
    // Seconds come out as hours: 7200 / 3600 = 2.
    mnw.locl_time = 7200.0f;
    // The factor 3600 cancels the conversion to hours, leaving -1e12, still below the lower limit.
    mnw.zulu_time = -1e12f * 3600.0f;
    mnw.paused = 1;
    std::vector<float> v = values(1);
    EXPECT_FLOAT_EQ(v[0], 9.9e9f);
    EXPECT_FLOAT_EQ(v[1], -9.9e9f);
    EXPECT_FLOAT_EQ(v[2], 2.0f);
    EXPECT_FLOAT_EQ(v[3], -9.9e9f);
    EXPECT_TRUE(empty(v[4]) && empty(v[5]) && empty(v[6]));
    EXPECT_FLOAT_EQ(v[7], 1.0f);  // int source under the marker: exactly its value

    // a twin: N1 of engines 0 and 1, empty beyond; a failed engine 2 empties
    veh[0].num_engines = 2;
    flt[0].ENGN_N1_[0] = 80.0f;
    flt[0].ENGN_N1_[1] = 81.0f;
    flt[0].ENGN_N1_[2] = 82.0f;
    v = values(37);
    EXPECT_FLOAT_EQ(v[0], 80.0f);
    EXPECT_FLOAT_EQ(v[1], 81.0f);
    for (int k = 2; k < 8; k++) EXPECT_TRUE(empty(v[k])) << k;
    // Entry 63 belongs to engine 1 counted from 0. Its N1 is still 81, so the empty value below
    // comes from the failure alone.
    flt[0].fail_stat[63] = 6;
    v = values(37);
    EXPECT_FLOAT_EQ(v[0], 80.0f);
    EXPECT_TRUE(empty(v[1]));

    // tail parts 16, 17 fitted, 18, 19 not: row 78 shows two values
    veh[0].part_eq[16] = veh[0].part_eq[17] = 1;
    flt[0].CL_grndeffect[16] = 0.25f;
    flt[0].CL_grndeffect[17] = 0.5f;
    // Part 18 gets a value but is not fitted, which shows that part_eq decides, not a nonzero
    // coefficient.
    flt[0].CL_grndeffect[18] = 0.75f;
    v = values(78);
    EXPECT_FLOAT_EQ(v[0], 0.25f);
    EXPECT_FLOAT_EQ(v[1], 0.5f);
    for (int k = 2; k < 8; k++) EXPECT_TRUE(empty(v[k])) << k;

    // rows past the table have no definition
    dat_row d;
    // The last defined row is 112, so 113 is the first number past it.
    EXPECT_FALSE(dat_row_define(113, d));
    EXPECT_FALSE(dat_row_define(-1, d));
    EXPECT_FALSE(dat_row_define(150, d));
}

// Besides the written value, each step looks at the net.getting_ flag of its row: a row with
// applicable values can raise it, and a row with none clears it.
TEST_F(NetData, ReceivedRowsWriteTheSimulationAndTakeControl)
{
    // all "do not apply": only the flag is cleared
    net.getting_ff = 1;
    flt[0].ENGN_FF_kgs[0] = 0.3f;
    receive(41, {});
    EXPECT_EQ(net.getting_ff, 0);
    EXPECT_FLOAT_EQ(flt[0].ENGN_FF_kgs[0], 0.3f);

    // a value goes in divided by its factor and raises the flag
    receive(41, {2.0f});
    // Output multiplies by the factor, so input has to divide by it for a value to survive the
    // round trip.
    EXPECT_FLOAT_EQ(flt[0].ENGN_FF_kgs[0], 2.0f / con.kgstolbh);
    EXPECT_EQ(net.getting_ff, 1);

    // an int source stores the integer
    receive(12, {1.0f, 0.5f});
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_FLOAT_EQ(flt[0].parkbrake, 0.5f);
    EXPECT_EQ(net.getting_gearbrake, 1);

    // row 35 writes the pitch but leaves its flag cleared
    net.getting_prop = 1;
    receive(35, {12.0f});
    EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], 12.0f);
    EXPECT_EQ(net.getting_prop, 0);

    // rows 99 and 100 share one flag; position 8 of row 99 takes no control
    receive(99, {1.0f});
    EXPECT_EQ(net.getting_annuns, 1);
    receive(100, {});
    EXPECT_EQ(net.getting_annuns, 0);
    // Seven positions are left alone and the eighth writes the timeout; the flag stays at 0 all
    // the same.
    receive(99, {-999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, 3.0f});
    EXPECT_EQ(net.getting_annuns, 0);
    EXPECT_FLOAT_EQ(flt[0].prop_ospeed_test_timeout, 3.0f);

    // undefined rows and positions without a source change nothing
    const float before = dat_empty_slot;
    receive(150, {5.0f});
    receive(-1, {5.0f});
    // Position 3 of row 0 has no source; the comparison with dat_empty_slot below catches a write
    // that lands there.
    receive(0, {-999.0f, -999.0f, 5.0f});
    EXPECT_FLOAT_EQ(dat_empty_slot, before);

    // values that are not numbers are skipped
    flt[0].FC_ptch = 0.1f;
    // One bad value does not spoil the row: position 1 is skipped and position 2 is still applied.
    receive(9, {std::nanf(""), 0.2f});
    EXPECT_FLOAT_EQ(flt[0].FC_ptch, 0.1f);
    EXPECT_FLOAT_EQ(flt[0].FC_roll, 0.2f);
}

TEST_F(NetData, IndexLikeIntegersAreHeldToTheirRanges)
{
    struct Case {
        int row, pos;
        float sent;
        // Points into the live simulation state, so it has to be read after the row is applied.
        const int* field;
        // A value outside the range ends at its nearest limit, as 7 becomes 1 and -3 becomes 0 for
        // DME_01; a value inside passes unchanged, as 3 does for avi_src[0].
        int want;
    } cases[] = {
        {91, 6, 7.0f, &nav.DME_01, 1},
        {91, 6, -3.0f, &nav.DME_01, 0},
        {92, 2, -5.0f, &nav.gps_use_index, 0},
        {97, 3, 9.0f, &nav.mode_ecam, 4},
        {97, 7, -1.0f, &stg.fuel_tank_sel, 0},
        {98, 4, 3.0f, &nav.HSIsel, 2},
        {98, 5, 40.0f, &nav.RMIsel, 2},
        {98, 6, 1e9f, &nav.audio_sel, 11},
        {98, 7, -8.0f, &nav.map_range_sel, 0},
        {112, 5, 99.0f, &nav.avi_src[1], 4},
        {98, 4, 1.0f, &nav.HSIsel, 1},
        {112, 6, 4.0f, &nav.avi_src[2], 4},
        {112, 4, 3.0f, &nav.avi_src[0], 3},
        {112, 3, 40.0f, &nav.avi_alt_hil, 5},
        {112, 3, -2.0f, &nav.avi_alt_hil, 0},
    };
    for (const Case& c : cases) {
        std::vector<float> v(8, -999.0f);
        // pos counts from 1 as in the table; the other seven positions stay at -999, so a case
        // touches one field.
        v[c.pos - 1] = c.sent;
        receive(c.row, v);
        EXPECT_EQ(*c.field, c.want) << "row " << c.row << " position " << c.pos;
    }
    // the DME row then reads a receiver that exists
    receive(91, {-999.0f, -999.0f, -999.0f, -999.0f, -999.0f, 5.0f});
    // The sent 5 was held to 1, so position 2 of the row reads element 1 of the distances.
    nav.dme_dist_nm[1] = 12.5f;
    EXPECT_FLOAT_EQ(values(91)[1], 12.5f);
}

TEST_F(NetData, TraceOfAnAppliedRow)
{
    // Tracing is on just for this one row, which keeps other traces out of the log searched below.
    mnw.track_net = 1;
    receive(12, {1.0f});
    mnw.track_net = 0;
    const std::string log = error_log();
    EXPECT_NE(log.find("We are now recieving UDP data into index #12.\n"), std::string::npos) << log;
    // The row was sent as 1 followed by seven -999, yet 0 is expected at positions 2 to 4: the
    // line does not simply echo what arrived.
    EXPECT_NE(log.find("The data is (looked at as floats): 1 0 0 0 -999 -999 -999 -999. (-999.0=do not apply)\n"),
              std::string::npos)
        << log;
    // Position 1 is an integer source and shows the marker -998 in place of a factor.
    EXPECT_NE(log.find("\t\t\t\t\t\t\t  conversion: -998 1 1 1 1 1 1 1. (-998.0=integer)\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\tLet this input control Aviora: 1. (0/1 for yes/no if not -990) Data inputs with an 'x' "
                       "can control the sim, others do not: xxxx.....\n\n"),
              std::string::npos)
        << log;
}

// Runs python3 on the datagrams: each record read as '>i8f' and written
// back as native '<i8f' hex, one record a line.
std::vector<std::string> python_records(const std::vector<std::string>& datagrams)
{
    const std::string in = "data_in.bin", out = "data_out.txt";
    std::vector<std::string> lines;
    for (const std::string& d : datagrams) {
        // Each datagram overwrites the same file, which must be closed before python reads it or
        // buffered bytes could be missing.
        FILE* f = std::fopen(in.c_str(), "wb");
        std::fwrite(d.data(), 1, d.size(), f);
        std::fclose(f);
        // Decodes the datagram without the program's own byte-order code. Records start after the
        // 5-byte header and take 4 + 8 * 4 = 36 bytes; a wrong label or a cut record makes python
        // fail, and the exit status checked below is then not 0.
        const std::string cmd =
            "python3 -c \"import struct,sys\nb=open('" + in +
            "','rb').read()\nassert b[:4]==b'DATA'\nfor o in range(5,len(b),36):\n"
            " print(struct.pack('<i8f',*struct.unpack('>i8f',b[o:o+36])).hex())\" > " +
            out;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream r(out);
        for (std::string l; std::getline(r, l);) lines.push_back(l);
    }
    return lines;
}

std::string hex(const void* p, size_t n)
{
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; i++) {
        // Two lowercase digits a byte, the same form as python's hex(). Without the unsigned cast
        // a byte such as 0xff could be widened to ffffffff.
        std::snprintf(b, sizeof b, "%02x", ((const unsigned char*)p)[i]);
        s += b;
    }
    return s;
}

TEST_F(NetData, DataDatagramsCarryTheSelectedRowsBitForBit)
{
    Peer out;
    peer_at(20, out);
    // Row 150 is selected but has no definition, so two records are expected, not three.
    mnw.Binet[3] = mnw.Binet[37] = mnw.Binet[150] = 1;
    flt[0].g_nrml = 1.2345678f;
    // Row 3 shows this value with its sign reversed, so 0.1 is expected in the record.
    flt[0].g_axil = -0.1f;
    veh[0].num_engines = 1;
    flt[0].ENGN_N1_[0] = 97.25f;
    net_data_send();
    const std::vector<std::string> got = out.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 5u + 2 * 36);
    // The fifth header byte carries the slot number the datagram was sent to.
    EXPECT_EQ(got[0][4], char(20));
    const std::vector<std::string> rec = python_records(got);
    ASSERT_EQ(rec.size(), 2u);
    // Element 0 is a spare that lines the indexes up with positions counted from 1; the copy below
    // starts at row3 + 1.
    const float row3[9] = {0, 0, 1.2345678f, 0.1f, 0, 0, 0, 0, 0};  // empty positions as 0.0
    int idx = 3;
    char want[36];
    std::memcpy(want, &idx, 4);
    std::memcpy(want + 4, row3 + 1, 32);
    EXPECT_EQ(rec[0], hex(want, 36));
    const float row37[8] = {97.25f, 0, 0, 0, 0, 0, 0, 0};
    idx = 37;
    std::memcpy(want, &idx, 4);
    std::memcpy(want + 4, row37, 32);
    EXPECT_EQ(rec[1], hex(want, 36));

    // every defined row: two datagrams of at most 77 rows, nothing past 112
    for (int r = 0; r < MNW_DATA_ROWS; r++) mnw.Binet[r] = 1;
    net_data_send();
    const std::vector<std::string> all = out.received();
    ASSERT_EQ(all.size(), 2u);
    // 77 rows make 5 + 2772 = 2777 bytes; the remaining 113 - 77 = 36 rows go into the second
    // datagram.
    EXPECT_EQ(all[0].size(), 5u + 77 * 36);
    EXPECT_EQ(all[1].size(), 5u + 36 * 36);
    const std::vector<std::string> recs = python_records(all);
    ASSERT_EQ(recs.size(), 113u);
    for (int r = 0; r < 113; r++) {
        int row;
        const std::string b = recs[r].substr(0, 8);
        // The index is printed lowest byte first, so its digit pairs are put back in reverse: row
        // 37 arrives as 25000000 and is read as 00000025.
        row = (int)std::strtoul((b.substr(6, 2) + b.substr(4, 2) + b.substr(2, 2) + b.substr(0, 2)).c_str(),
                                nullptr, 16);
        EXPECT_EQ(row, r);
    }
}

TEST_F(NetData, DataFileHeadingsAndValueLines)
{
    // eight 12-character columns: quantity (5), separator, unit (5), separator
    auto cols = [](std::vector<std::pair<std::string, std::string>> c) {
        std::string s;
        for (auto& [a, b] : c) s += a + "," + b + " ";
        return s;
    };
    const std::pair<std::string, std::string> none = {"     ", "     "};
    // Text 412 labels row 3 and text 413 row 17. The part before '|' is a title and does not
    // appear among the headings.
    stl.text[412] = "Mach and load|" + cols({{" Mach", "ratio"}, {"gnrml", "  gee"}, {"gaxil", "  gee"}, {"gside", "  gee"}, none, none, none, none});
    stl.text[413] = "angles|" + cols({{"alpha", " deg "}, {" beta", " deg "}, {"hpath", " deg "}, {"vpath", " deg "}, none, none, none, {" slip", " deg "}});
    dat.close();
    dat.clear();
    dat.open("Data.out", std::ios::out | std::ios::trunc);
    mnw.Bdisk[3] = mnw.Bdisk[17] = 1;
    con.lcl_a = 340.0f;
    // Mach is speed over the local speed of sound: 170 / 340 = 0.5.
    flt[0].AV_msc = 170.0f;
    flt[0].g_nrml = 1.0f;
    flt[0].g_axil = 0.25f;
    flt[0].g_side = -0.125f;
    flt[0].alpha = 4.5f;
    flt[0].beta = -1.0f;
    flt[0].h_path = 270.0f;
    flt[0].v_path = 2.0f;
    flt[0].slip_ind_deg = 0.5f;
    // Writes the heading line for the rows selected in Bdisk, so the selection and the labels have
    // to be in place before it.
    set_dataoutput_params();
    dat_do(2, 3, 0);
    dat_do(2, 17, 1);
    // The closing line end is not written by dat_do; without this the last line of the expected
    // text would lack it.
    dat << "\n";
    dat.flush();
    std::ifstream in("Data.out");
    std::stringstream s;
    s << in.rdbuf();
    // A column is 16 characters: 13 for the heading or value and 3 for the separator. Blanks
    // inside a label become underscores, and empty positions get no column, so slip follows
    // directly after vpath.
    const std::string want =
        "\n"
        "  _Mach,ratio |   gnrml,__gee |   gaxil,__gee |   gside,__gee | "
        "  alpha,_deg_ |   _beta,_deg_ |   hpath,_deg_ |   vpath,_deg_ |   _slip,_deg_ | \n"
        "      0.50000 |       1.00000 |      -0.25000 |      -0.12500 | "
        "      4.50000 |      -1.00000 |     270.00000 |       2.00000 |       0.50000 | \n";
    EXPECT_EQ(s.str(), want);
    EXPECT_EQ(mnw.disk_out, 1);

    // a label without '|' is read wholly as headings
    stl.text[412] = " Mach,ratio ";
    dat_row d;
    dat_row_define(3, d);
    dat.close();
    dat.clear();
    dat.open("Data.out", std::ios::out | std::ios::trunc);
    // Mode 3 writes the headings of a single row.
    dat_do(3, 3, 0);
    dat.flush();
    std::ifstream in2("Data.out");
    std::stringstream s2;
    s2 << in2.rdbuf();
    EXPECT_EQ(s2.str().substr(0, 16), "  _Mach,ratio | ");
    // ... and its missing columns are NUL padding, shown as blanks
    EXPECT_EQ(s2.str().substr(16, 16), "  _____,_____ | ");
}

TEST_F(NetData, GraphRingFirstSampleAndReset)
{
    cntr = 0;
    mnw.totl_time = 10.0f;
    // Takes the current time, 10.0, as the start of the graph; the sample at 10.25 is therefore
    // stored as 0.25.
    set_dataoutput_params();
    flt[0].g_nrml = 1.5f;
    mnw.totl_time = 10.25f;
    dat_do(4, 3, 0);
    // The ring advances before it stores, so the first sample after cntr = 0 lands at index 1.
    EXPECT_EQ(cntr, 1);
    EXPECT_FLOAT_EQ(grf_time[1], 0.25f);
    // The indexes are graph row, position counted from 0, and sample; position 1 is the normal
    // load factor of row 3.
    EXPECT_FLOAT_EQ(grf_data[0][1][1], 1.5f);
    EXPECT_FLOAT_EQ(grf_data[0][4][1], -999.0f);  // an empty position is stored as it is
    dat_do(4, 3, 5);                              // a sixth graph row stores nothing
    dat_do(4, 3, 1);
    EXPECT_EQ(cntr, 1);  // only graph row 0 advances the ring
    EXPECT_FLOAT_EQ(grf_data[1][1][1], 1.5f);
    // A reset empties the history to -999 but leaves the ring where it stands.
    set_dataoutput_params();
    EXPECT_EQ(cntr, 1);
    EXPECT_FLOAT_EQ(grf_data[0][1][1], -999.0f);
    // From the last sample the ring must wrap to 0, or the next store would run past the arrays.
    cntr = DAT_GRAPH_SAMPLES - 1;
    dat_do(4, 3, 0);
    EXPECT_EQ(cntr, 0);
}

// The floats of a received datagram after the 5-byte header, big-endian.
std::vector<float> be_floats(const std::string& d)
{
    std::vector<float> v;
    // A rest of fewer than 4 bytes is left out, which keeps the reads inside the string.
    for (size_t o = 5; o + 4 <= d.size(); o += 4) {
        // The cast to unsigned char comes first: a signed char of 0x80 or more would be
        // sign-extended and fill the higher bytes with ones.
        const uint32_t w = (uint32_t)(unsigned char)d[o] << 24 | (uint32_t)(unsigned char)d[o + 1] << 16 |
                           (uint32_t)(unsigned char)d[o + 2] << 8 | (uint32_t)(unsigned char)d[o + 3];
        float f;
        std::memcpy(&f, &w, 4);
        v.push_back(f);
    }
    return v;
}

TEST_F(NetData, MotionPlatformRecords)
{
    Peer seat;
    peer_at(19, seat);
    flt[0].the = 5.0f;
    flt[0].psi = 270.0f;
    flt[0].phi = -10.0f;
    flt[0].g_side = 0.1f;
    flt[0].g_nrml = 1.1f;
    flt[0].g_axil = -0.2f;
    // An integer in the simulation that travels as a float like the other six fields.
    mnw.key_pressed = 65;
    motion_platform();
    std::vector<std::string> got = seat.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].substr(0, 4), "MOTI");
    EXPECT_EQ(got[0].size(), 5u + 28);
    const std::vector<float> moti = {5.0f, 270.0f, -10.0f, 0.1f, 1.1f, -0.2f, 65.0f};
    EXPECT_EQ(be_floats(got[0]), moti);
    // motion_dat must still hold host-order floats after the send, although the datagram is
    // big-endian.
    EXPECT_EQ(std::vector<float>(motion_dat, motion_dat + 7), moti);  // kept as sent

    // the training-device record: ground and gear, fade-in, limits
    mnw.is_veritor = 1;
    struct Case {
        int ground;
        float gear, v, qdot;
        // fade is the speed divided by 5 and held to 1: 2 gives 0.4, 9 gives 1. field9 is 1 on the
        // ground, plus 10 while a gear leg is between up and down. The pitch acceleration is held
        // to +-30, so 45 is sent as 30.
        float field9, fade, sent_qdot;
    } cases[] = {
        {1, 1.0f, 0.0f, 45.0f, 1.0f, 0.0f, 30.0f},
        {0, 1.0f, 2.0f, -45.0f, 0.0f, 0.4f, -30.0f},
        {0, 0.0f, 5.0f, 10.0f, 0.0f, 1.0f, 10.0f},
        {0, 0.5f, 9.0f, 0.0f, 10.0f, 1.0f, 0.0f},
        {1, 0.02f, 1.0f, 30.0f, 11.0f, 0.2f, 30.0f},
    };
    for (const Case& c : cases) {
        flt[0].onground_any = c.ground;
        // Two legs stay fully down and the third varies, so one leg in transit has to be enough to
        // add the 10.
        veh[0].gear_deploy[67] = veh[0].gear_deploy[68] = 1.0f;
        veh[0].gear_deploy[69] = c.gear;
        flt[0].V_msc = c.v;
        flt[0].Qdot = c.qdot;
        motion_platform();
        got = seat.received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].substr(0, 4), "VRTR");
        ASSERT_EQ(got[0].size(), 5u + 56);
        const std::vector<float> f = be_floats(got[0]);
        EXPECT_EQ(f[0], -990.0f);
        EXPECT_EQ(f[3], c.sent_qdot);
        EXPECT_EQ(f[9], c.field9) << c.ground << " " << c.gear;
        EXPECT_EQ(f[7], 1.1f * con.mtrstoft * c.fade);
        EXPECT_EQ(f[8], -0.2f * con.mtrstoft * c.fade);
        // The side load changes sign and, unlike the normal and axial loads, is not faded in with
        // speed.
        EXPECT_EQ(f[6], -0.1f * con.mtrstoft);
        EXPECT_EQ(f[13], 65.0f);
    }

    // slot 19 off: nothing goes out
    net.use_ip[19] = 0;
    motion_platform();
    EXPECT_TRUE(seat.received(50).empty());
}

}  // namespace
