// The airfoil search of an aircraft part: which folder wins, what a missing
// or corrupt airfoil says, and names that would leave the airfoil folders.
#include "tests/aircraft/afl_test_support.h"

namespace afl_search_test {

namespace {

using namespace afl_test;

class AirfoilSearch : public AirfoilTest {
protected:
    void SetUp() override
    {
        AirfoilTest::SetUp();
        std::memset(&veh[0], 0, sizeof(veh_struct));
        std::snprintf(veh[0].path, sizeof veh[0].path, "%s:Aircraft:Glider:glider.acf", dir_.c_str());
        std::snprintf(veh[0].name, sizeof veh[0].name, "glider.acf");
        afl_path = dir_ + ":Airfoils:";
        stl.text[820 + 8] = "Wing 1 left";
        special_ = dir_ + ":Aircraft:Glider:airfoils:";
        default_ = afl_path;
    }
    // Writes a version-700 file of the fixture airfoil with lift clB at 0.
    std::string put(const std::string& folder, const std::string& name, float clB)
    {
        auto a = blank();
        shape(a.get(), 0, 0);
        a->clB[0][0] = clB;
        gen_cl_cd_cm(a.get(), 0, 0);
        std::string p = folder + name;
        for (char& c : p)
            if (c == ':') c = '/';
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        EXPECT_EQ(IO_afl(1, a.get(), 0, 0, p), 700);
        return p;
    }
    // Rewrites one table value of a written file.
    static void poke_cd(const std::string& p, int row, const char* value)
    {
        auto a = blank();
        ASSERT_EQ(IO_afl(0, a.get(), 0, 0, p), 700);
        a->cd[0][0][row] = float(std::atof(value));
        ASSERT_EQ(IO_afl(1, a.get(), 0, 0, p), 700);
    }
    const airfoil_struct& part() const { return veh[0].afl[8]; }
    std::string special_, default_;
};

TEST_F(AirfoilSearch, AircraftFolderBeatsDefault)
{
    put(special_, "N2412.afl", 0.3f);
    put(default_, "N2412.afl", 0.1f);
    load_foil_for_part("N2412.afl", 0, 8, 0, 0);
    EXPECT_FLOAT_EQ(part().clB[0][0], 0.3f);
    EXPECT_FLOAT_EQ(part().cl[0][0][360], 0.3f);
}

TEST_F(AirfoilSearch, DefaultFolderServesSilently)
{
    put(default_, "N2412.afl", 0.1f);
    std::filesystem::remove("Error.out");
    load_foil_for_part("N2412.afl", 0, 8, 0, 0);
    EXPECT_FLOAT_EQ(part().clB[0][0], 0.1f);
    EXPECT_FALSE(std::filesystem::exists("Error.out"));
}

TEST_F(AirfoilSearch, MissingAirfoilNamesBothPathsAndThePart)
{
    EXPECT_AFL_FATAL(load_foil_for_part("N0012.afl", 0, 8, 1, 1),
                     "An airfoil file could not be found! The airfoil paths I checked are:",
                     special_ + "N0012.afl\n" + default_ + "N0012.afl\nglider.acf Wing 1 left\n");
}

// Corrupt tables: a drag below zero or a value at 1e10 stops the load; a
// drag of exactly zero is fine.
TEST_F(AirfoilSearch, CorruptTablesAreRejected)
{
    const std::string p = put(special_, "bad.afl", 0.2f);
    poke_cd(p, 600, "0");
    load_foil_for_part("bad.afl", 0, 8, 0, 1);
    EXPECT_EQ(part().cd[0][1][600], 0.0f);

    poke_cd(p, 600, "-0.0001");
    EXPECT_AFL_FATAL(load_foil_for_part("bad.afl", 0, 8, 0, 1),
                     "I have found a NEGATIVE DRAG for this aifoil:",
                     "bad.afl\nIt is corrupt!\nThrow it away or fix it in Profilor!\n");
    poke_cd(p, 600, "1e10");
    EXPECT_AFL_FATAL(load_foil_for_part("bad.afl", 0, 8, 0, 1), "I have found a NAN value for this aifoil:",
                     "bad.afl\nIt is corrupt!\nThrow it away or fix it in Profilor!\n");
}

TEST_F(AirfoilSearch, OldFileInTheAircraftFolderIsGeneratedAndPasses)
{
    write_text(dir_ + "/Aircraft/Glider/airfoils/old.afl",
               std::string("I\n363 version\n1234 device type code\nword ") + old_params() + "\n");
    load_foil_for_part("old.afl", 0, 8, 1, 0);
    EXPECT_FLOAT_EQ(part().mach_div[1], 0.75f);
    EXPECT_FLOAT_EQ(part().cl[1][0][360], 0.2f);
    EXPECT_FLOAT_EQ(part().cd[1][0][630], 1.28f);
}

// A damaged file in the aircraft's folder stops the load there: the default
// folder's good file of the same name is not taken silently instead.
TEST_F(AirfoilSearch, DamagedFilesSayWhatIsWrong)
{
    put(default_, "x.afl", 0.1f);
    const std::string folder = dir_ + "/Aircraft/Glider/airfoils/";
    write_text(folder + "x.afl", "I\n700 version\n4321 device type code\n");
    EXPECT_AFL_FATAL(load_foil_for_part("x.afl", 0, 8, 0, 0),
                     "This does not appear to be a valid Airfoil for Profilor!", special_ + "x.afl\n");

    write_text(folder + "x.afl", "I\n700 version\n1234 device type code\n1 2 3\n");
    EXPECT_AFL_FATAL(load_foil_for_part("x.afl", 0, 8, 0, 0), "I could not read every number of this airfoil:",
                     special_ + "x.afl\nIt is corrupt!\nThrow it away or fix it in Profilor!\n");

    // a file there but empty, or of random bytes, is no airfoil rather than
    // one not found
    std::string noise(3000, 0);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = char((i * 40503u) >> 7);
    for (const std::string& bytes : {std::string(), noise}) {
        write_text(folder + "x.afl", bytes);
        EXPECT_AFL_FATAL(load_foil_for_part("x.afl", 0, 8, 0, 0),
                         "This does not appear to be a valid Airfoil for Profilor!", special_ + "x.afl\n");
    }
}

// Names from an aircraft file never reach outside the two airfoil folders,
// even where such a file exists.
TEST_F(AirfoilSearch, NamesLeavingTheFoldersAreNotFound)
{
    const std::string outside = put(dir_ + ":", "outside.afl", 0.1f);
    put(default_ + "sub:", "inner.afl", 0.25f);
    load_foil_for_part("sub:inner.afl", 0, 8, 0, 0);  // a sub-folder is fine
    EXPECT_FLOAT_EQ(part().clB[0][0], 0.25f);

    for (const std::string& name : {std::string("..:outside.afl"), std::string("sub:..:..:outside.afl"),
                                    std::string("..\\outside.afl"), std::string("../outside.afl"), outside,
                                    ":" + outside.substr(1)}) {
        EXPECT_AFL_FATAL(load_foil_for_part(name, 0, 8, 0, 0),
                         "An airfoil file could not be found! The airfoil paths I checked are:",
                         special_ + name + "\n");
    }
}

TEST_F(AirfoilSearch, AirfoilEditorOnlyInforms)
{
    afl_alert_type = ALERT_MESSAGE;
    ::testing::internal::CaptureStderr();
    load_foil_for_part("N0012.afl", 0, 8, 0, 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("An airfoil file could not be found!"), std::string::npos) << said;
}

}  // namespace

}  // namespace afl_search_test
