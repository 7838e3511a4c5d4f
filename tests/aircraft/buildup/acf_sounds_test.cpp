// The user's aircraft's sound slots, seen through recording stand-ins of the
// sound service.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

namespace {

// Both recorders append here, so the order of the entries is the order of the calls.
std::vector<std::string> sound_calls;  // "fill <slot> <folder><file>", "stop", "start"

void record_start_stop(int on) { sound_calls.push_back(on ? "start" : "stop"); }

// The aircraft load's starts and stops of the sounds come to the recorder
// for the whole program, after the tables are filled.
struct RecordStartStop : ::testing::Environment {
    // The hook is never put back, so loads made by other tests in the same program are recorded as
    // well. That is why the fixture clears the list before each test.
    void SetUp() override { aircraft_imports.SOUND_start_stop = record_start_stop; }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, and the variable exists only to make the call.
[[maybe_unused]] ::testing::Environment* const record_start_stop_env =
    ::testing::AddGlobalTestEnvironment(new RecordStartStop);

}  // namespace

extern "C" {
// The linker's --wrap option sends calls of SOUND_fill_buffer to this symbol, which is "__wrap_"
// plus the mangled name. The mangled part spells out the parameter types, so a change of the
// signature needs a change here too; otherwise the calls no longer arrive.
void __wrap__Z17SOUND_fill_bufferiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_(
    int slot, const std::string& folder, const std::string& file)
{
    sound_calls.push_back("fill " + std::to_string(slot) + " " + folder + file);
}
}

namespace {

class AircraftSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroed records mean no engines and no thrust points, so a test sees engine sounds only
        // for what it sets itself.
        std::memset(&veh[0], 0, sizeof(veh_struct));
        std::memset(&flt[0], 0, sizeof(flt_struct));
        sound_calls.clear();
    }
    // Slot -> what went into it.
    static std::map<int, std::string> engine_slots()
    {
        // "fill 16 engine:X.wav" has its second space at index 7, which gives slot 16 and the text
        // "engine:X.wav". Slots from 24 up are left out. A second fill of a slot replaces the
        // first, so repeats do not show here.
        std::map<int, std::string> m;
        for (const std::string& c : sound_calls) {
            if (c.rfind("fill ", 0) != 0) continue;
            const std::size_t sp = c.find(' ', 5);
            const int slot = std::stoi(c.substr(5, sp - 5));
            if (slot < 24) m[slot] = c.substr(sp + 1);
        }
        return m;
    }
};

TEST_F(AircraftSounds, EngineSlotsByEngineAndPropellerType)
{
    // Engine e uses slot e for its running sound, 8 + e for its propeller and 16 + e for its
    // starter: two turboprops fill 0, 1, 8, 9, 16 and 17. Rockets and electric engines have no
    // starter entry, and the jets and the rocket have no propeller entry.
    struct Case {
        int engines, thrustpoints;
        int engn_type, prop_type;
        std::map<int, std::string> want;
    } cases[] = {
        {2, 2, 2, 1, {{0, "engine:ENGINE_TURBOPROP.wav"}, {1, "engine:ENGINE_TURBOPROP.wav"}, {8, "engine:PROPELLER_OF_AIRPLANE.wav"}, {9, "engine:PROPELLER_OF_AIRPLANE.wav"}, {16, "engine:STARTER_TURBOPROP.WAV"}, {17, "engine:STARTER_TURBOPROP.WAV"}}},
        {1, 1, 6, 1, {{0, "engine:ENGINE_ROCKET.wav"}}},
        {1, 1, 8, 7, {{0, "engine:ENGINE_TURBOPROP.wav"}, {8, "engine:PROPELLER_OF_HELO.wav"}, {16, "engine:STARTER_TURBOPROP.WAV"}}},
        {1, 1, 3, 6, {{0, "engine:ENGINE_ELECTRIC.wav"}, {8, "engine:PROPELLER_OF_LIFTFAN.wav"}}},
        {1, 1, 5, 1, {{0, "engine:ENGINE_HI_BYPASS_JET.wav"}, {16, "engine:STARTER_JET.WAV"}}},
        {1, 1, 4, 1, {{0, "engine:ENGINE_LO_BYPASS_JET.wav"}, {16, "engine:STARTER_JET.WAV"}}},
        {1, 1, 0, 3, {{0, "engine:ENGINE_RECIPROCATING.wav"}, {8, "engine:PROPELLER_OF_GYRO.wav"}, {16, "engine:STARTER_RECIP.WAV"}}},
        // An extra thrust point with a disc gets its propeller sound only.
        {0, 1, 1, 2, {{8, "engine:PROPELLER_OF_AIRPLANE.wav"}}},
    };
    for (const Case& c : cases) {
        // Called by hand to clear the records and the list; otherwise the fills of the previous
        // case would still be in the map.
        SetUp();
        veh[0].num_engines = c.engines;
        veh[0].num_thrustpoints = c.thrustpoints;
        // All eight entries get the type, so a load that ran past the counts would fill extra
        // slots and fail the comparison of whole maps.
        for (int e = 0; e < 8; e++) {
            veh[0].engn_type[e] = c.engn_type;
            veh[0].prop_type[e] = c.prop_type;
        }
        acf_sounds();
        EXPECT_EQ(engine_slots(), c.want) << c.engines << " engines of type " << c.engn_type;
    }
}

TEST_F(AircraftSounds, FixedSlotsInTheirOrderBetweenStopAndStart)
{
    // The fixture leaves no engines, so only the fixed fills stand between the stop and the start.
    acf_sounds();
    ASSERT_GE(sound_calls.size(), 2u);
    EXPECT_EQ(sound_calls.front(), "stop");
    EXPECT_EQ(sound_calls.back(), "start");
    const std::vector<std::string> fixed(sound_calls.begin() + 1, sound_calls.end() - 1);
    // The terms are the engine, alert, contact, systems and weather groups. They begin at indices
    // 0, 2, 21, 30 and 43, and the checks below look at the first and last fill of each.
    ASSERT_EQ(fixed.size(), 2u + 19u + 9u + 13u + 5u);
    EXPECT_EQ(fixed[0], "fill 24 engine:AFTERBURNER.WAV");
    EXPECT_EQ(fixed[1], "fill 25 engine:REVERSE_THRUST.WAV");
    EXPECT_EQ(fixed[2], "fill 63 alert:10ft.wav");
    EXPECT_EQ(fixed[20], "fill 51 alert:wshr.wav");
    EXPECT_EQ(fixed[21], "fill 41 contact:BOOM1.WAV");
    EXPECT_EQ(fixed[29], "fill 33 contact:skid_wet.wav");
    EXPECT_EQ(fixed[30], "fill 38 systems:climb.wav");
    EXPECT_EQ(fixed[42], "fill 221 systems:click.wav");
    EXPECT_EQ(fixed[43], "fill 45 weather:hail_impact.wav");
    EXPECT_EQ(fixed[47], "fill 26 weather:wind.wav");
    // Every fixed slot once.
    std::map<int, int> seen;
    for (const std::string& c : fixed) seen[std::stoi(c.substr(5))]++;
    // Equal sizes mean no slot was filled twice. The 48 fills are the 47 slots from 24 to 70 plus
    // slot 221.
    EXPECT_EQ(seen.size(), fixed.size());
    for (int slot = 24; slot <= 70; slot++) EXPECT_EQ(seen.count(slot), 1u) << slot;
    EXPECT_EQ(seen.count(221), 1u);
}

}  // namespace
