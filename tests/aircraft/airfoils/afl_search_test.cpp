// The airfoil search of an aircraft part: which folder wins, what a missing
// or corrupt airfoil says, and names that would leave the airfoil folders.
#include "tests/aircraft/afl_test_support.h"
#include "tests/support/shown_messages.h"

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

// Corrupt tables in the simulator: a drag below zero or a value at 1e10 is
// one message naming the airfoil (not again for the next part naming it),
// and with no sound copy the slot lifts nothing; a drag of exactly zero is
// fine.
TEST_F(AirfoilSearch, CorruptTablesAreToldOnceAndLiftNothing)
{
    const std::string p = put(special_, "bad.afl", 0.2f);
    poke_cd(p, 600, "0");
    EXPECT_TRUE(shown_messages([] { load_foil_for_part("bad.afl", 0, 8, 0, 1); }).empty());
    EXPECT_EQ(part().cd[0][1][600], 0.0f);

    struct Case {
        const char* name;
        const char* cd;
        const char* says;
    };
    for (const Case& c : {Case{"negative.afl", "-0.0001", "I have found a NEGATIVE DRAG for this aifoil:"},
                          Case{"huge.afl", "1e10", "I have found a NAN value for this aifoil:"}}) {
        SCOPED_TRACE(c.name);
        poke_cd(put(special_, c.name, 0.2f), 600, c.cd);
        const auto said = shown_messages([&] {
            load_foil_for_part(c.name, 0, 8, 0, 1);
            load_foil_for_part(c.name, 0, 9, 1, 0);  // another part of the same airfoil
        });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(special_ + c.name), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("without lift"), std::string::npos) << said[0];
        for (int n = 0; n < AFL_ALPHAS; n++) {
            ASSERT_EQ(part().cl[0][1][n], 0.0f);
            ASSERT_EQ(part().cd[0][1][n], 0.0f);
            ASSERT_EQ(part().cm[0][1][n], 0.0f);
        }
    }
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

// A damaged file in the aircraft's folder is named in a message, never
// taken over silently: the bundled airfoil of that name then stands in.
TEST_F(AirfoilSearch, DamagedFilesSayWhatIsWrongAndTheBundledOneStandsIn)
{
    const std::string folder = dir_ + "/Aircraft/Glider/airfoils/";
    std::string noise(3000, 0);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = char((i * 40503u) >> 7);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"device.afl", "I\n700 version\n4321 device type code\n", "This does not appear to be a valid Airfoil for Profilor!"},
        {"cut.afl", "I\n700 version\n1234 device type code\n1 2 3\n", "I could not read every number of this airfoil:"},
        // a file there but empty, or of random bytes, is no airfoil rather
        // than one not found
        {"empty.afl", "", "This does not appear to be a valid Airfoil for Profilor!"},
        {"noise.afl", noise, "This does not appear to be a valid Airfoil for Profilor!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(default_, c.name, 0.1f);
        write_text(folder + c.name, c.bytes);
        const auto said = shown_messages([&] { load_foil_for_part(c.name, 0, 8, 0, 0); });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(special_ + c.name), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("The bundled airfoil of that name stands in for it."), std::string::npos) << said[0];
        EXPECT_FLOAT_EQ(part().clB[0][0], 0.1f);
        EXPECT_FLOAT_EQ(part().cl[0][0][360], 0.1f);
    }

    // the airfoil editor is told as before and keeps what it read
    afl_alert_type = ALERT_MESSAGE;
    write_text(folder + "editor.afl", "I\n700 version\n4321 device type code\n");
    const auto said = shown_messages([] { load_foil_for_part("editor.afl", 0, 8, 0, 0); });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("This does not appear to be a valid Airfoil for Profilor!"), std::string::npos);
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
