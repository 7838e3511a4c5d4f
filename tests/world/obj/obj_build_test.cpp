// Primitives appended to a model level, and the built-in object catalogue.
#include <algorithm>

#include "tests/world/obj/obj_test_support.h"

namespace {

using Codes = std::vector<int>;

class ObjBuildTest : public ObjTest {
protected:
    // A blank model with two levels (no display lists).
    static int blank()
    {
        vec_mod.push_back(zero_mod);
        const int M = int(vec_mod.size()) - 1;
        // Both levels start without commands, so what codes() returns later comes from the
        // builders alone.
        vec_mod[M].vec_lod.push_back(zero_lod);
        vec_mod[M].vec_lod.push_back(zero_lod);
        return M;
    }
};

TEST_F(ObjBuildTest, PrimitivesMergeIntoBlocks)
{
    // C ends up as the index of the last command appended, which is 3 after the four commands 1,
    // 14, 14, 18. It is carried on from model to model here, so a stale value must do no harm.
    int C = 0;
    const int a = blank();
    build_obs_point(a, 0, &C, 0, 1, 0, 1, 1, 1);
    build_obs_point(a, 0, &C, 0, 2, 0, 1, 1, 1);
    // The second point takes away the closing 18, adds its own 14 and closes the block again, so
    // two points share one block.
    EXPECT_EQ(codes(a), (Codes{1, 14, 14, 18}));
    EXPECT_EQ(C, 3);

    const int b = blank();
    build_obs_point(b, 0, &C, 0, 1, 0, 1, 1, 1);
    build_obs_line(b, 0, &C, 0, 0, 0, 1, 1, 1, 0.5f, 0.5f, 0.5f);
    build_obs_point(b, 0, &C, 0, 2, 0, 1, 1, 1);
    // The second point finds the line block's 19 at the end, not an 18, and therefore opens a new
    // block.
    EXPECT_EQ(codes(b), (Codes{1, 14, 18, 2, 15, 15, 19, 1, 14, 18}));

    // the same point on level 1 right after level 0 starts a block there
    build_obs_point(b, 1, &C, 0, 3, 0, 1, 1, 1);
    EXPECT_EQ(codes(b, 1), (Codes{1, 14, 18}));
    // a level that no longer ends with the block's end takes no merge
    vec_mod[b].vec_lod[1].vec_act.pop_back();
    build_obs_point(b, 1, &C, 0, 4, 0, 1, 1, 1);
    // Without its 18 the old block is not continued, even though it is a block of the same kind.
    // The new point brings its own 1 and 18.
    EXPECT_EQ(codes(b, 1), (Codes{1, 14, 1, 14, 18}));
    // nor an emptied list
    vec_mod[b].vec_lod[1].vec_act.clear();
    build_cmd(b, 1, &C, 1);
    EXPECT_EQ(codes(b, 1), (Codes{1}));
    // C held an index into the list just cleared. It comes back as 0, so it follows the list's
    // real length and is not simply counted up.
    EXPECT_EQ(C, 0);
}

TEST_F(ObjBuildTest, Boxes)
{
    // A roof adds seven commands to the 17 of the walls: the opening 5, a normal, four corners and
    // the closing 21, hence 24.
    struct Case {
        int type;
        float height;
        int roof;
        size_t count;
        float s1, s2;  // roof texture columns
        int kind;
    } cases[] = {
        {2, 20, 0, 17, 0, 0, 2},
        {2, 20, 1, 24, 0.5f, 1.0f, 2},
        {90, 200, 1, 24, 0.0f, 0.5f, 2},
        {90, 100, 1, 24, 0.5f, 1.0f, 2},
        {105, 10, 1, 24, 0.0f, 0.5f, 3},
        {94, 10, 1, 24, 0.0f, 0.25f, 2},
    };
    for (const Case& c : cases) {
        const int M = blank();
        int C = 0;
        build_obs_cube(M, 0, &C, 5, 0, 5, 4, c.height, 4, 1, c.type, 0, c.roof);
        const std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[0].vec_act;
        ASSERT_EQ(acts.size(), c.count) << c.type;
        EXPECT_EQ(vec_mod[M].mod_type, c.kind) << c.type;
        EXPECT_EQ(acts[0].act, 10);
        // walls: front left bottom first, then its top; the band closes on itself
        EXPECT_EQ(acts[2].dat[0], -4.0f);
        EXPECT_EQ(acts[2].dat[2], 5.0f);
        EXPECT_EQ(acts[3].dat[1], c.height);
        EXPECT_EQ(acts[14].dat[0], acts[2].dat[0]);
        // Without a roof the list ends at index 16, so the checks below would read past it.
        if (!c.roof) continue;
        EXPECT_EQ(acts[17].act, 5);
        // Corners 19 and 21 lie diagonally opposite, so their s values give both edges of the
        // texture column.
        EXPECT_EQ(acts[19].dat[3], c.s1) << c.type << " " << c.height;
        EXPECT_EQ(acts[21].dat[3], c.s2) << c.type << " " << c.height;
        EXPECT_EQ(acts[19].dat[1], c.height);
    }
}

// Command data of every command of code `code` on level 0.
std::vector<const vec_act_struct*> of_code(int M, int code)
{
    // The pointers lead into the level's own list, so use them before that list grows or vec_mod
    // is cleared.
    std::vector<const vec_act_struct*> out;
    for (const vec_act_struct& a : vec_mod[M].vec_lod[0].vec_act)
        if (a.act == code) out.push_back(&a);
    return out;
}

TEST_F(ObjBuildTest, RadioTowers)
{
    {
        const int M = build_obs(0, 0, 0, 30, "radio tower", 3, 11);
        const auto lights = of_code(M, 14);
        ASSERT_EQ(lights.size(), 4u);
        // A light every 10 m from 2 m up, then one at the very top. The lower three carry the
        // colour code of the pulsing red, the top one that of the strobe.
        const float y[4] = {2, 12, 22, 30};
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(lights[k]->dat[1], y[k]);
            EXPECT_FLOAT_EQ(lights[k]->dat[3], k < 3 ? 9.9f : 9.8f);
        }
        EXPECT_EQ(vec_mod[M].tex1, 193);
        EXPECT_EQ(vec_mod[M].mod_type, 2);
    }
    vec_mod.clear();
    // From here to the end of the test the editor's rules hold, under which the tower is built
    // with its lattice of lines.
    EditorReading editor;
    struct Case {
        float dh;
        int braces;
    } cases[] = {{30, 10}, {2, 0}};
    for (const Case& c : cases) {
        const int M = build_obs(0, 0, 0, c.dh, "radio tower", 3, 11);
        const auto lines = of_code(M, 15);
        // Each line takes two commands. There are three legs and three lines per ring of braces,
        // so 30 m gives 2 * (3 + 30) = 66 and 2 m gives only the legs' 6.
        ASSERT_EQ(lines.size(), size_t(2 * (3 + 3 * c.braces))) << c.dh;
        for (int b = 0; b < c.braces; b++) {
            // Skips the six commands of the legs, then six for each ring below this one.
            const vec_act_struct* v = lines[6 + 6 * b];
            const float h = float(2 + 3 * b);
            EXPECT_EQ(v->dat[1], h);
            // The green value changes in bands of 10 m: rings at 2, 5 and 8 get 0.8, those at 11,
            // 14 and 17 get 0.1, and those from 20 to 29 get 0.8 again.
            EXPECT_FLOAT_EQ(v->dat[4], (int(h) / 10) % 2 == 0 ? 0.8f : 0.1f) << h;
        }
        EXPECT_EQ(of_code(M, 5).size(), 1u) << "the hut's roof";
        EXPECT_EQ(of_code(M, 14).size(), c.dh > 2 ? 4u : 1u);
    }
}

TEST_F(ObjBuildTest, Catalogue)
{
    {
        EditorReading editor;
        const int ndb = build_obs(0, 0, 0, 0, "NAVAID: NDB", 9, 11);
        EXPECT_EQ(of_code(ndb, 15).size(), 36u);
        EXPECT_EQ(of_code(ndb, 2).size(), 1u) << "one line block";
        EXPECT_FLOAT_EQ(of_code(ndb, 17)[1]->dat[1], 15.0f);
        const auto spoke = of_code(ndb, 15);
        // Index 3 is the outer end of the second line. The 36 commands make 18 spokes, 20 degrees
        // apart and 4 m long.
        EXPECT_NEAR(spoke[3]->dat[0], 4 * std::cos(20 * M_PI / 180), 1e-5);
        EXPECT_NEAR(spoke[3]->dat[2], 4 * std::sin(20 * M_PI / 180), 1e-5);
        const int gs = build_obs(0, 0, 0, 500, "NAVAID: SLO", 12, 11);
        EXPECT_EQ(of_code(gs, 15).size(), 2u * (3 + 42));
        // The height of 500 asked for has no effect on this type, whose last line ends at 14 m.
        EXPECT_EQ(of_code(gs, 15).back()->dat[1], 14.0f);
    }
    // lights is the number of light commands, and smoke is the code of the smoke command, 6 or 7,
    // or 0 for an object without smoke.
    struct Case {
        int type;
        const char* name;
        float dh;
        int tex1, tex2, kind, lights, smoke;
    } cases[] = {
        {10, "NAVAID: VOR", 0, 193, 479, 1, 0, 0},
        {11, "NAVAID: ILS", 0, 193, 479, 2, 0, 0},
        {13, "NAVAID: MAR", 0, 193, 479, 2, 0, 0},
        {1, "Tower Town", 30, 190, 191, 2, 0, 0},
        {2, "block", 40, 190, 191, 2, 0, 0},
        {6, "stacks", 100, 193, 479, 2, 4, 6},
        {5, "cooling tower", 100, 193, 479, 2, 13, 7},
        {91, "block", 400, 190, 191, 2, 4, 0},
        {105, "HELIPAD SO GIVE EXACT HEIGHT!", 50, 190, 191, 3, 4, 0},
        {94, "hangar", 0, 193, 479, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const int M = build_obs(0, 0, 0, c.dh, c.name, c.type, 11);
        EXPECT_EQ(vec_mod[M].tex1, c.tex1) << c.type;
        EXPECT_EQ(vec_mod[M].tex2, c.tex2) << c.type;
        EXPECT_EQ(vec_mod[M].mod_type, c.kind) << c.type;
        EXPECT_EQ(of_code(M, 14).size(), size_t(c.lights)) << c.type;
        if (c.smoke) {
            ASSERT_EQ(of_code(M, c.smoke).size(), 1u) << c.type;
            EXPECT_EQ(of_code(M, c.smoke)[0]->dat[1], c.dh - 2);
            EXPECT_EQ(of_code(M, c.smoke)[0]->dat[3], c.type == 6 ? 4.0f : 20.0f);
        }
    }
    // Types the catalogue does not know raise an alert whose third line carries the object's name,
    // so that the user can find the entry.
    for (int type : {4, 7, 50}) {
        const std::string name = "odd thing " + std::to_string(type);
        const auto alert = obj_alert_of([&] { build_obs(0, 0, 0, 0, name, type, 11); });
        ASSERT_TRUE(alert.has_value()) << type;
        EXPECT_EQ(alert->c1_, "Invalid object type!");
        EXPECT_EQ(alert->c2_, "path:");
        EXPECT_EQ(alert->c3_, name);
        EXPECT_EQ(alert->c4_, "");
    }
}

}  // namespace
