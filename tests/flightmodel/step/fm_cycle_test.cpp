// The one-cycle dump in "Aviora.out": bars and title lines of 100 bytes of
// 0xA5, the header's numbers, the rocket titles, the mass lines, the grand
// totals and the stability report; nothing at all while no dump is asked for.
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_alloc_count.h"
#include "tests/flightmodel/fm_fixture.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// Drives single sub-steps through set_vel_flight on the fixture aircraft and compares the log with
// the bytes expected. A test fills the global records first, then makes the call, then reads the
// text back with fm_read_log, because the text is produced during the call. The dump is asked for
// through mnw.cyc_out, while the stability report hangs on the two test flags in msc. The last
// test turns this round: with no request it demands an empty log and an unchanged allocation
// count.
const std::string BAR = std::string(100, char(0xA5)) + "\n";

// Splits at LF and drops the LF itself, so a final LF adds no empty last line, while a last piece
// without one is kept. Empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::string::size_type at = 0;
    while (at < text.size()) {
        const auto nl = text.find('\n', at);
        if (nl == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return out;
}

// Pads with blanks on the left up to w characters but does not cut: 2.5 with w 7 and p 2 gives
// three blanks and 2.50, and a longer number comes out wider.
std::string fixed_num(float v, int w, int p)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(p) << std::setw(w) << v;
    return s.str();
}

class Dump : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        fm_open_log();
    }
    // The records and the log stream are globals that outlive a test, so a stream left open or a
    // request left set would carry over into the next one.
    void TearDown() override
    {
        if (cyc.is_open()) cyc.close();
        mnw.cyc_out = 0;
    }
};

TEST_F(Dump, EveryMarkedLineIsOneHundredBytesAndLinesEndInLF)
{
    mnw.cyc_out = 1;
    mnw.totl_time = 12.5f;
    veh[0].num_engines = 6;
    veh[0].num_thrustpoints = 6;
    // Engine indices count from 0 but the titles from 1, so indices 3 and 5 must show up as # 4
    // and # 6.
    veh[0].engn_type[3] = 6;
    veh[0].engn_type[5] = 6;
    set_vel_flight(0);
    const std::string text = fm_read_log();

    EXPECT_EQ(text.find('\r'), std::string::npos);
    // 203 bytes: one LF, then two bars of 100 bytes with an LF each.
    EXPECT_EQ(text.substr(0, 1 + 2 * 101), "\n" + BAR + BAR);
    int marked = 0;
    for (const std::string& line : lines_of(text)) {
        if (line.find(char(0xA5)) == std::string::npos) continue;
        marked++;
        EXPECT_EQ(line.size(), 100u) << line;
    }
    // Keeps the loop above from passing on a text without marked lines.
    EXPECT_GT(marked, 20);

    const std::string m3(3, char(0xA5));
    // 3 marks, 16 characters of title and 81 marks make the 100 bytes; the rocket titles have 17
    // characters and so end in 80 marks.
    EXPECT_NE(text.find("\n" + m3 + "AT TIME=   12.50" + std::string(81, char(0xA5)) + "\n"), std::string::npos);
    const auto r4 = text.find(m3 + "ROCKET ENGINE # 4" + std::string(80, char(0xA5)) + "\n");
    const auto r6 = text.find(m3 + "ROCKET ENGINE # 6" + std::string(80, char(0xA5)) + "\n");
    EXPECT_NE(r4, std::string::npos);
    EXPECT_NE(r6, std::string::npos);
    EXPECT_LT(r4, r6);
    EXPECT_EQ(text.find("ROCKET ENGINE # 1"), std::string::npos);
    EXPECT_NE(text.find("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM"), std::string::npos);
    EXPECT_NE(text.find("After rockets:\n   f_axil="), std::string::npos);
}

// A stream keeps its precision until it is set again: after rho with four decimals the velocities
// come out with four as well, and mach-1 is back at two.
TEST_F(Dump, HeaderKeepsThePrecisionOfTheLineBeforeForTheVelocities)
{
    mnw.cyc_out = 1;
    flt[0].dob_y = 1234.5;
    flt[0].vx = 1.0f;
    flt[0].vy = -2.5f;
    flt[0].vz = 30.25f;
    fm_set_air_angles(4.0f, 0.0f);
    set_vel_flight(0);
    const std::string text = fm_read_log();
    EXPECT_NE(text.find("h       =1234.50 meters.\n"
                        "rho     = 1.2250 kg/cubic meter, density ratio= 1.0000.\n"
                        "vx      =1.0000\nvy      =-2.5000\nvz      =30.2500\n"
                        "mach-1  = 340.30 m/s\n"),
              std::string::npos);
    // the first call predicts from a previous alpha of 0: 4 + 0.75 x 4
    EXPECT_NE(text.find("alpha_use (after prediction)=   7.00 deg.\n"), std::string::npos);
    EXPECT_NE(text.find("current vertcant[1]=   0.00 deg.\ncurrent sidecant[1]=   0.00 deg.\n"), std::string::npos);
}

TEST_F(Dump, MassLinesAndGrandTotalsShowTheMomentsAfterEveryTerm)
{
    mnw.cyc_out = 1;
    veh[0].num_tanks = 1;
    veh[0].tank_Z[0] = 0.5f;
    flt[0].m_fuel[0] = 100.0f;
    flt[0].g_nrml = 1.0f;  // the previous sub-step's load factor
    flt[0].cgz_ref_to_default = 0.2f;
    stg.puffers_on = 1;
    veh[0].puff_LMN[1] = 2000.0f;
    flt[0].FC_ptch = 1.0f;
    flt[0].rocket_mode = 384;  // one g up, so that the centre-of-gravity term counts
    flt[0].rocket_timeout = mnw.totl_time + 1.0f;
    // 1600 kg is the 1500 kg aircraft plus its 100 kg of fuel, so this push gives a load factor of
    // one.
    veh[0].puff_xyz[1] = 1600.0f * con.g;
    set_vel_flight(0);
    const std::string text = fm_read_log();

    EXPECT_NE(text.find("After manuevering rockets:\n"), std::string::npos);
    EXPECT_NE(text.find("After puffers:\n"), std::string::npos);
    // The tank adds mass times g times arm under the load factor set above: 100 x g x 0.5, about
    // 490 N-m on top of the puffers' 2000.
    const std::string mass_line =
        "I am adding mass or the fuel, adding 100.00 kg, and changing the moments to:\n"
        "   L=      0.00 N-m, pos right.\n   M=" +
        fixed_num(2000.0f + 100.0f * con.g * 0.5f, 10, 2) + " N-m, pos up.\n";
    EXPECT_NE(text.find(mass_line), std::string::npos);
    // the final M carries the centre-of-gravity term the mass lines do not
    EXPECT_NE(text.find("M         =" + fixed_num(flt[0].M, 10, 2) + " N-m, pos up.\n"), std::string::npos);
    // Proves that the centre-of-gravity term was not zero; without this the search for the final M
    // could pass with the term missing.
    EXPECT_NE(flt[0].M, 2000.0f + 100.0f * con.g * 0.5f);
    EXPECT_NE(text.find("mass      =" + fixed_num(flt[0].m_total, 10, 2) +
                        " kg (ice accretion will change mass and MI if present! Ice accretion mass ratio is 0.00 now)\n"),
              std::string::npos);
    const std::string tail = "v_z=" + fixed_num(flt[0].vz, 7, 2) + " m/s.\n\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(Dump, StabilityReportIsWrittenWithoutADumpAndClearsBothTests)
{
    // The value 1 stands for an offset already applied, which is what lets the report be written;
    // 2 is a request still waiting for it.
    msc.stab_ptch_test = 1;
    msc.stab_hdng_test = 1;
    flt[0].Qstatic = 500.0f;
    flt[0].AV_sig_kts = 100.0f;
    stg.puffers_on = 1;
    veh[0].puff_LMN[1] = 100.0f;
    veh[0].puff_LMN[2] = 50.0f;
    flt[0].FC_ptch = flt[0].FC_hdng = 1.0f;
    set_vel_flight(0);
    const std::string text = fm_read_log();
    EXPECT_EQ(msc.stab_ptch_test, 0);
    EXPECT_EQ(msc.stab_hdng_test, 0);

    // By the formulas quoted in the text, Cm is 100 / (14 x 1.4 x 500), about 0.01020, and Cn is
    // 50 / (14 x 11.2 x 500), about 0.00064.
    const std::string want =
        "\n" + BAR +
        "OK I have offset the  pitch  by exactly 1 degree  up  (at  100.00 KIAS, CG=   0.00 m from ref, pos aft) to find the stability derivative!\n"
        "OK I have offset the heading by exactly 1 degree left (at  100.00 KIAS, CG=   0.00 m from ref, pos aft) to find the stability derivative!\n"
        "\n"
        "Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n"
        " Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n"
        "\n"
        "   M   =    100.00 N*m.     (pitch-moment when offset by 1 degree)\n"
        "   N   =     50.00 N*m.     ( yaw -moment when offset by 1 degree)\n"
        "   Sref=     14.00 m*m.     (total wing area of the craft, based on all wings, but not stabs)\n"
        "   Cref=      1.40 m.       (average chord   of the craft, based on all wings, but not stabs)\n"
        "   Bref=     11.20 m.       (wingspan        of the craft, checking all wings, but not stabs)\n"
        "   Q   =    500.00 N/(m*m). (dynamic pressure at current flight condition)\n"
        "so Cm  =" +
        fixed_num(flt[0].C_m, 10, 5) + ".         (stability derivative from the equation above, /degree, or " +
        fixed_num(flt[0].C_m * con.radtodeg, 10, 5) +
        "/radian).\n"
        "so Cn  =" +
        fixed_num(flt[0].C_n, 10, 5) + ".         (stability derivative from the equation above, /degree, or " +
        fixed_num(flt[0].C_n * con.radtodeg, 10, 5) + "/radian).\n" +
        BAR + "\n";
    // Compares the whole log, so a single dump line slipping in without cyc_out fails here.
    EXPECT_EQ(text, want);

    // one test alone gives its own lines only
    fm_open_log();
    // The pitch flag stays 0 because the first report cleared it.
    msc.stab_hdng_test = 1;
    set_vel_flight(0);
    const std::string heading_only = fm_read_log();
    EXPECT_EQ(heading_only.find("pitch"), std::string::npos);
    EXPECT_NE(heading_only.find("so Cn  ="), std::string::npos);
    EXPECT_EQ(msc.stab_hdng_test, 0);
}

TEST_F(Dump, WithoutARequestNothingIsWrittenOrAllocated)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[1] = 6;
    veh[0].num_tanks = 2;
    stg.puffers_on = 1;
    veh[0].puff_LMN[0] = 10.0f;
    stg.jato_on = 1;
    flt[0].jato_left = 10.0f;
    msc.stab_ptch_test = 2;  // requested, offset not applied yet
    set_vel_flight(0);       // once, so that every placeholder has spoken
    // Counted after the warm-up call, so allocations made once at first use do not matter.
    const long before = fm_allocations();
    set_vel_flight(1);
    set_vel_flight(0);
    // Must come before fm_read_log, whose string may allocate for itself.
    EXPECT_EQ(fm_allocations(), before);
    EXPECT_EQ(fm_read_log(), "");
    EXPECT_EQ(msc.stab_ptch_test, 2);
}

}  // namespace
