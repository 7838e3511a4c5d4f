// The engine a per-engine gauge shows, and the per-engine annunciator bits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

// Puts the engine chooser and the per-engine annunciator lookup through tables of cases, using the
// global records as input. The chooser test empties vehicle 0, fills in engine count and types,
// sets the gauge code, then calls with one counter carried from answer to answer. The annunciator
// test writes bit masks into stg.ann_code and reads them back engine by engine.
TEST(EngineChooser, StepsToTheNextEngineThatSuitsTheGauge)
{
    struct Case {
        const char* what;
        int code;
        int engines;
        std::vector<int> types;
        int start;
        std::vector<int> want;  // successive answers
        // Where the counter rests after the last call. With types {4, 0} and gauge 296 it starts
        // at -1, passes engine 0 and stops at 1; the next call goes round past 0 and stops at 1
        // again.
        int counter_after;
    } cases[] = {
        {"N1 on a twin", 295, 2, {4, 4}, -1, {0, 1, 0}, 0},
        {"propeller speed skips the jet", 294, 3, {1, 4, 2}, -1, {0, 2, 0}, 0},
        {"manifold pressure, pistons only", 296, 2, {4, 0}, -1, {1, 1, 1}, 1},
        {"the combined CHT and EGT gauge counts as EGT: any engine", 608, 2, {4, 1}, -1, {0, 1, 0}, 0},
        {"CHT alone, pistons only", 310, 2, {4, 1}, -1, {1, 1}, 1},
        {"four jets, five EPR gauges", 297, 4, {4, 4, 5, 4}, -1, {0, 1, 2, 3, 0}, 0},
        {"EPR on piston, jet, piston", 297, 3, {1, 4, 1}, -1, {1, 1}, 1},
        {"EPR with no jet: engine 0, counter left where it stopped", 297, 3, {1, 1, 1}, -1, {0}, 1},
        {"fuel flow, any engine", 299, 2, {6, 7}, -1, {0, 1}, 1},
        {"no engines: engine 0", 295, 0, {}, -1, {0, 0}, 0},
        {"a counter past the engines comes back", 295, 2, {4, 4}, 9, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or engine types of a longer list before it would remain.
        std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
        veh[0].num_engines = c.engines;
        for (size_t e = 0; e < c.types.size(); e++) veh[0].engn_type[e] = c.types[e];
        ins_type = c.code;
        int counter = c.start;
        std::vector<int> got;
        for (size_t k = 0; k < c.want.size(); k++) got.push_back(get_next_eng(&counter));
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(counter, c.counter_after);
    }
}

TEST(EngineChooser, AnnunciatorBitsPerEngine)
{
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    // Bits 0 and 2 are set, so engines 0 and 2 answer 1 and engine 1 answers 0.
    stg.ann_code[5] = 0b101;
    stg.ann_code[6] = 511;  // the lamp test lights every engine
    EXPECT_EQ(get_ann_code_eng(5, 0), 1);
    EXPECT_EQ(get_ann_code_eng(5, 1), 0);
    EXPECT_EQ(get_ann_code_eng(5, 2), 1);
    for (int en = 0; en < 8; en++) EXPECT_EQ(get_ann_code_eng(6, en), 1) << en;
    // An engine outside 0 to 7 or a code outside the table reads as unlit.
    EXPECT_EQ(get_ann_code_eng(5, -1), 0);
    EXPECT_EQ(get_ann_code_eng(5, 8), 0);
    EXPECT_EQ(get_ann_code_eng(-1, 0), 0);
    EXPECT_EQ(get_ann_code_eng(1000, 0), 0);
    // bits 1 and 8: engines 0 and 3; bit 16: engine 4
    stg.ann_code[10] = 1 | 8;
    stg.ann_code[11] = 16;
    for (int en = 0; en < 8; en++) {
        EXPECT_EQ(get_ann_code_eng(10, en), en == 0 || en == 3 ? 1 : 0) << en;
        EXPECT_EQ(get_ann_code_eng(11, en), en == 4 ? 1 : 0) << en;
    }
}
