// The object reader: both file versions, keywords and their alerts, colours,
// texture corners, strips, levels of detail, model keys, the texture ring,
// normals and the pruned per-frame lists.
#include <filesystem>

#include "tests/world/obj/obj_test_support.h"

namespace obj_read_test {

namespace {

using Codes = std::vector<int>;

class ObjReadTest : public ObjTest {};

// A begin code is followed by its vertices and an end code, so 2, 15, 15, 19 is one line. Code 13
// is a normal: a plain face has one before its vertices, a quad strip one before each pair and a
// fan one before each vertex. Neighbouring quads share one begin and end, while ATTR_no_depth
// closes a light block and forces a new one.
TEST_F(ObjReadTest, CommandsOfBothVersions)
{
    // Must stand before the first read: outside the editor the reader prunes commands, and these
    // full lists would not match.
    EditorReading editor;
    // The unknown ATTR_foo is kept as code 36, while the lower-case attr_foo of the damaged files
    // is refused. quad_strip 4 counts vertices and gives two pairs, whereas the -3 of version 2
    // counts pairs.
    struct Case {
        const char* what;
        const char* text;
        Codes codes;
    } cases[] = {
        {"version 2: light, line, triangle, quads 6 and 7 merged, strip of 3 pairs",
         "I\n2\ntex\n1 10 10 10\n0 0 0\n2 0 0 0 remark\n0 0 0 1 1 1\n3 0 1 0 1\n0 0 0 1 0 0 1 1 0\n"
         "6 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n7 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
         "-3 ignored\n0 0 0 0 1 0 0 0 0 0\n1 0 0 1 1 0 0 0 0 0\n2 0 0 2 1 0 0 0 0 0\n99\n",
         {1, 14, 18, 2, 15, 15, 19, 3, 13, 17, 17, 17, 21, 4, 13, 17, 17, 17, 17, 13, 17, 17, 17, 17, 21,
          10, 13, 17, 17, 13, 17, 17, 13, 17, 17, 21}},
        {"version 700: keywords in any case, attributes, smoke, a strip and a fan",
         "A\n700\nthis line is skipped\ntex remark\nQUAD\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\n0 1 0 0 1 remark\n"
         "Tri\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\nATTR_foo anything\nshade_flat\nATTR_no_depth\n"
         "ATTR_poly_os 2\nsmoke_white 1 2 3 4\nquad_strip 4\n0 0 0 0 0\n0 1 0 0 1\n1 0 0 1 0\n1 1 0 1 1\n"
         "tri_fan 3\n0 0 0 0 0\n1 0 0 1 0\n1 0 1 1 1\nend\n",
         {4, 13, 17, 17, 17, 17, 21, 3, 13, 17, 17, 17, 21, 36, 22, 29, 33, 7, 10, 13, 17, 17, 13, 17, 17, 21,
          12, 13, 17, 13, 17, 13, 17, 21}},
        {"version 700: five lights are one block, an attribute splits it",
         "I\n700\n\ntex\nlight\n0 0 0 1 1 1\nlight\n0 1 0 1 1 1\nATTR_no_depth\nlight\n0 2 0 1 1 1\nlight\n"
         "0 3 0 1 1 1\nlight\n0 4 0 1 1 1\nend\n",
         {1, 14, 14, 18, 29, 1, 14, 14, 14, 18}},
    };
    // Each case needs its own file name, because a path already read returns its old model without
    // opening the file.
    int n = 0;
    for (const Case& c : cases) {
        const int M = read_obj("obj" + std::to_string(n++) + ".obj", c.text);
        ASSERT_GE(M, 0) << c.what;
        EXPECT_EQ(codes(M), c.codes) << c.what;
        EXPECT_EQ(vec_mod[M].mod_type, 8) << "the editor keeps the object type as the kind";
    }
    EXPECT_EQ(inf_use, 0);
}

TEST_F(ObjReadTest, NumbersColoursAndCorners)
{
    EditorReading editor;
    const int M = read_obj("a.obj",
                           "I\n2\ntex\n1 99 98 97\n1 2 3\n2 -10 -5 0\n0 0 0\n1 1 1\n5 0.1 0.2 0.3 0.4\n"
                           "0 0 0\n1 0 0\n1 0 1\n0 0 1\n-2\n0 0 0 1 1 1 0.1 0.2 0.3 0.4\n2 0 0 3 1 0 0.5 0.6 0.7 0.8\n99\n");
    ASSERT_GE(M, 0);
    const float light[6] = {1, 2, 3, 9.9f, 9.8f, 9.7f};
    // A light's colour is given in tenths and stored behind its position: 99 becomes 9.9 in
    // dat[3]. The line's -10 below becomes -1 in the same way and keeps its sign.
    for (int k = 0; k < 6; k++) EXPECT_FLOAT_EQ(act(M, 0, 1).dat[k], light[k]) << k;
    for (int v = 4; v <= 5; v++) {
        EXPECT_FLOAT_EQ(act(M, 0, v).dat[3], -1.0f);
        EXPECT_FLOAT_EQ(act(M, 0, v).dat[4], -0.5f);
    }
    // hard quad: begin 7, normal 8, corners 9 ... 12 as (S2,T2) (S2,T1) (S1,T1) (S1,T2)
    ASSERT_EQ(act(M, 0, 7).act, 5);
    const float st[4][2] = {{0.2f, 0.4f}, {0.2f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.4f}};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(act(M, 0, 9 + k).dat[3], st[k][0]) << k;
        EXPECT_FLOAT_EQ(act(M, 0, 9 + k).dat[4], st[k][1]) << k;
    }
    // a strip pair reads A.xyz B.xyz A.s B.s A.t B.t
    ASSERT_EQ(act(M, 0, 14).act, 10);
    // A pair takes three commands, a normal and two vertices: 15 to 17 for the first pair and 18
    // to 20 for the second, whose A and B are therefore 19 and 20.
    const vec_act_struct& a = act(M, 0, 19);
    const vec_act_struct& b = act(M, 0, 20);
    EXPECT_EQ(a.dat[0], 2.0f);
    EXPECT_EQ(b.dat[0], 3.0f);
    EXPECT_FLOAT_EQ(a.dat[3], 0.5f);
    EXPECT_FLOAT_EQ(b.dat[3], 0.6f);
    EXPECT_FLOAT_EQ(a.dat[4], 0.7f);
    EXPECT_FLOAT_EQ(b.dat[4], 0.8f);
}

// Damage in a file's contents raises no alert: it goes to a list that obj_take_left_out hands
// over, and build_obs still returns a model index. A count too small for its shape is reported
// like an unknown word, so quad_strip 2 and the strip -1 fail where 4 and -2 are read. A count
// with too few lines behind it is a value error.
TEST_F(ObjReadTest, DamagedFileGivesOneMessageAndNoObject)
{
    struct Case {
        const char* text;
        const char* word;  // the word of no known kind; "": the file ends; null: a value no number
    } cases[] = {
        {"I\n700\n\ntex\nattr_foo\nend\n", "attr_foo"},
        {"I\n700\n\ntex\nquad\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0\n", ""},  // no "end"
        {"I\n700\n\ntex\npolygon 1\n0 0 0 0 0\nend\n", "polygon"},
        {"I\n700\n\ntex\nquad_strip 2\n0 0 0 0 0\n0 0 0 0 0\nend\n", "quad_strip"},
        {"I\n700\n\ntex\ntri_fan 2\n0 0 0 0 0\n0 0 0 0 0\nend\n", "tri_fan"},
        {"I\n700\n\ntex\ntri_strip 0\nend\n", "tri_strip"},
        {"I\n700\n\ntex\nTRI_STRIP -5\nend\n", "TRI_STRIP"},
        {"I\n2\ntex\n0\n99\n", "0"},
        {"I\n2\ntex\n9 0 0 0 0\n99\n", "9"},
        {"I\n2\ntex\n-1\n0 0 0 0 0 0 0 0 0 0\n99\n", "-1"},
        {"I\n2\ntex\n-2147483648\n99\n", nullptr},                       // beyond an int
        {"I\n2\ntex\n1 1 1 1\n0 0 0\n", nullptr},                        // no end number
        {"I\n700\n\ntex\nquad\n0 0 0 x 0\nend\n", nullptr},              // not a number
        {"I\n2\ntex\n-2147483647\n0 0 0 0 0 0 0 0 0 0\n99\n", nullptr},  // a strip the file cannot hold
        {"I\n700\n\ntex\npolygon 2000000000\n0 0 0 0 0\nend\n", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = put("bad" + std::to_string(n++) + ".obj", c.text);
        // Taking the messages also removes them, so the size checked below counts this file's
        // message alone.
        obj_take_left_out();
        int M = -2;
        // read on a worker thread, as the scenery's objects may be
        ASSERT_FALSE(obj_alert_of([&] { M = build_obs(0, 0, 0, 0, path, 8, 12); })) << c.text;
        EXPECT_EQ(inf_use, 0);
        const auto said = obj_take_left_out();
        ASSERT_EQ(said.size(), 1u) << c.text;
        EXPECT_EQ(said[0][0], "An object file is damaged and was left out!");
        EXPECT_EQ(said[0][1], path);
        if (c.word && *c.word == 0)
            EXPECT_EQ(said[0][2], "The file ends before its end command.") << c.text;
        else if (c.word)
            EXPECT_EQ(said[0][2], std::string("I cannot find a poly type for: \"") + c.word + "\"") << c.text;
        else
            EXPECT_EQ(said[0][2], "A value is no number, or the file ends early.") << c.text;
        // what was read of it is gone: one empty level draws nothing
        ASSERT_GE(M, 0) << c.text;
        ASSERT_EQ(vec_mod[std::size_t(M)].vec_lod.size(), 1u) << c.text;
        EXPECT_TRUE(vec_mod[std::size_t(M)].vec_lod[0].vec_act.empty()) << c.text;
        // the file is named once: its next placement finds the empty model
        ASSERT_FALSE(obj_alert_of([&] { EXPECT_EQ(build_obs(0, 0, 0, 0, path, 8, 12), M); }));
        EXPECT_TRUE(obj_take_left_out().empty()) << c.text;
    }
    // on the main thread a placement in the scenery is kept with the empty
    // model, and the good files after it read as before
    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);
    const std::string cut = put("cut.obj", "I\n700\n\ntex\nquad\n0 0 0 0 0\n0 0");
    const std::string good = put("good.obj", "I\n2\ntex\n1 1 1 1\n0 0 0\n99\n");
    const int M = build_obs(100, 200, 30, 0, cut, 8, 10);
    ASSERT_GE(M, 0);
    EXPECT_TRUE(vec_mod[std::size_t(M)].vec_lod[0].vec_act.empty());
    EXPECT_EQ(inf_use, 0);
    const int G = build_obs(100, 200, 30, 0, good, 8, 10);
    ASSERT_GT(G, M);
    EXPECT_FALSE(vec_mod[std::size_t(G)].vec_lod[0].vec_act.empty());
    // Placed instances hold indexes into vec_mod, which TearDown empties without touching the
    // cells, so the cells are cleared here.
    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);

    const auto type = obj_alert_of([&] { build_obs(0, 0, 0, 0, "x", 107, 12); });
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->c1_, "Illegal object type!");
    const auto build = obj_alert_of([&] { build_obs(0, 0, 0, 0, "x", 8, 9); });
    ASSERT_TRUE(build.has_value());
    EXPECT_EQ(build->c1_, "Illegal build type!");
}

// A path refused here gives -1, no model and no placement, whereas a damaged file gives an empty
// model.
TEST_F(ObjReadTest, WhatCannotBeReadAddsNothing)
{
    const std::string ok = "I\n2\ntex\n1 1 1 1\n0 0 0\n99\n";
    const std::string v1 = put("v1.obj", "I\n1\ntex\n99\n");
    put("folder/inside.obj", ok);
    const std::string outside = std::filesystem::absolute("outside.obj").string();
    {
        std::ofstream(outside) << ok;
    }
    const std::string paths[] = {dir_ + "missing.obj", v1, dir_ + "folder/../folder/inside.obj", outside};
    for (const std::string& p : paths) {
        EXPECT_EQ(build_obs(10, 20, 0, 0, p, 8, 10), -1) << p;
        EXPECT_EQ(inf_use, 0);
    }
    // TearDown removes just the scratch folder, so this file has to go here. The EXPECT checks
    // above let the test get this far even when they fail.
    std::filesystem::remove(outside);
    // an object file asked for with a height is looked for under path + digits
    EXPECT_EQ(build_obs(0, 0, 0, 25, dir_ + "folder/inside.obj", 8, 12), -1);
    EXPECT_TRUE(vec_mod.empty());
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) ASSERT_TRUE(buc[i][j].vec_ins.empty());
    // The same file is read by its plain path, so it was the .. in the path that was refused
    // above, not the contents.
    EXPECT_GE(build_obs(0, 0, 0, 0, dir_ + "folder/inside.obj", 8, 12), 0);
}

// The key is the path plus digits for the height. Position and heading belong to the placed
// instance, so two requests for one key share a model.
TEST_F(ObjReadTest, OneModelPerKey)
{
    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);
    const std::string path = put("shared.obj", "I\n2\ntex\n1 1 1 1\n0 0 0\n99\n");
    const int M = build_obs(100, 200, 30, 0, path, 8, 10);
    ASSERT_EQ(M, 0);
    std::filesystem::remove(path);  // read once: the second request never opens it
    EXPECT_EQ(build_obs(300, 400, 60, 0, path, 8, 10), M);
    EXPECT_EQ(vec_mod.size(), 1u);
    std::vector<vec_ins_struct> placed;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++)
            for (const vec_ins_struct& ins : buc[i][j].vec_ins) placed.push_back(ins);
    ASSERT_EQ(placed.size(), 2u);
    for (const vec_ins_struct& ins : placed) EXPECT_EQ(ins.mod, M);
    // The cells are scanned by index and not in order of placement, so sums are compared: 100 +
    // 300 is 400, and the headings 30 + 60 give 90.
    EXPECT_EQ(placed[0].xyzpsi[0] + placed[1].xyzpsi[0], 400.0f);
    EXPECT_EQ(placed[0].xyzpsi[3] + placed[1].xyzpsi[3], 90.0f);
    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);

    // built-in keys: height digits per 10 m, helipads per 0.1 m
    const int a = build_obs(0, 0, 0, 35, "block", 2, 11);
    EXPECT_EQ(build_obs(0, 0, 0, 38, "block", 2, 11), a);
    EXPECT_EQ(vec_mod[a].path, "block3");
    const int h = build_obs(0, 0, 0, 12.34f, "HELIPAD SO GIVE EXACT HEIGHT!", 105, 11);
    EXPECT_EQ(vec_mod[h].path, "HELIPAD SO GIVE EXACT HEIGHT!123");
    // The height is cut, not rounded: 12.36 gives 123.6 and so 123 again, while 12.44 below gives
    // 124 and a model of its own.
    EXPECT_EQ(build_obs(0, 0, 0, 12.36f, "HELIPAD SO GIVE EXACT HEIGHT!", 105, 11), h);
    EXPECT_NE(build_obs(0, 0, 0, 12.44f, "HELIPAD SO GIVE EXACT HEIGHT!", 105, 11), h);
    // a height that is no number is none; a huge one is held
    EXPECT_EQ(vec_mod[build_obs(0, 0, 0, std::nanf(""), "radio tower", 3, 11)].path, "radio tower");
    // 1e30 does not fit an int, so the digits stop at 1000, which at 10 m each stands for 10,000
    // m.
    EXPECT_EQ(vec_mod[build_obs(0, 0, 0, 1e30f, "radio tower", 3, 11)].path, "radio tower1000");
}

// A model that finds no day image gets 478 and one that finds no night image 479; loaded images
// get slots from 500 to 999. The night image is the texture's word with LIT before .bmp, and the
// two are looked for separately.
TEST_F(ObjReadTest, TexturesFromTheRing)
{
    // The empty line, tab and comma before the word and the remark after it must not become part
    // of the texture's name.
    const std::string obj = "I\n2\n\n\t, %s remark\n1 1 1 1\n0 0 0\n99\n";
    auto text = [&](const std::string& word) {
        std::string t = obj;
        return t.replace(t.find("%s"), 2, word);
    };
    // neither image, then the day image missing and the night one present
    int M = read_obj("n.obj", text("night"));
    EXPECT_EQ(vec_mod[M].tex1, 478);
    EXPECT_EQ(vec_mod[M].tex2, 479);
    put_bmp("nightLIT.bmp");
    // A new object name is needed: n.obj already has its model, and asking for it again would not
    // look for the new image.
    M = read_obj("n2.obj", text("night"));
    EXPECT_EQ(vec_mod[M].tex1, 478);
    EXPECT_GE(vec_mod[M].tex2, 500);
    EXPECT_LE(vec_mod[M].tex2, 999);
    const int lit = vec_mod[M].tex2;

    // both images; a second model of the same texture takes the same slots
    put_bmp("house.bmp");
    const int a = read_obj("h1.obj", text("house"));
    const int b = read_obj("h2.obj", text("house"));
    EXPECT_NE(vec_mod[a].tex1, 478);
    EXPECT_EQ(vec_mod[a].tex1, vec_mod[b].tex1);
    EXPECT_EQ(vec_mod[a].tex2, 479);
    EXPECT_EQ(vec_mod[read_obj("n3.obj", text("night"))].tex2, lit);

    // a word of 200 characters keeps 149
    const std::string longword(200, 'w');
    put_bmp(longword.substr(0, 149) + ".bmp");
    EXPECT_NE(vec_mod[read_obj("long.obj", text(longword))].tex1, 478);
    // words that climb out of the folder load nothing
    put_bmp("sub/x.bmp");
    // The image does exist at sub/x.bmp, so 478 comes from refusing the path and not from a
    // missing file.
    EXPECT_EQ(vec_mod[read_obj("climb.obj", text("sub/../sub/x"))].tex1, 478);
}

// Slots 500 to 999 make a ring of 500. The night image takes one, 499 day images take the rest,
// and day499 gets the night image's slot. Missing images take no slot, or the ring would come
// round sooner.
TEST_F(ObjReadTest, ReusedRingSlotForgetsItsOldImage)
{
    auto obj = [](const std::string& word) { return "I\n2\n" + word + "\n1 1 1 1\n0 0 0\n99\n"; };
    put_bmp("oldLIT.bmp");
    const int first = read_obj("old.obj", obj("old"));
    const int slot = vec_mod[first].tex2;
    ASSERT_GE(slot, 500);
    // 499 day images and one more: the ring comes round to the night image's slot
    for (int k = 0; k < 500; k++) {
        const std::string word = "day" + std::to_string(k);
        put_bmp(word + ".bmp");
        const int M = read_obj(word + ".obj", obj(word));
        if (k == 499) {
            EXPECT_EQ(vec_mod[M].tex1, slot);
        }
    }
    // the night image is loaded again, not taken from a slot that holds another
    const int again = read_obj("again.obj", obj("old"));
    EXPECT_NE(vec_mod[again].tex2, slot);
    EXPECT_GE(vec_mod[again].tex2, 500);
}

// OBJ_set_normals fills dat[0] to dat[2] of the code 13 commands. The models are put together by
// hand, so no object file is involved.
TEST_F(ObjReadTest, NormalsFromTheirNeighbours)
{
    auto A = [](int code, float x = 0, float y = 0, float z = 0) {
        vec_act_struct a = zero_act;
        a.act = code;
        a.dat[0] = x;
        a.dat[1] = y;
        a.dat[2] = z;
        return a;
    };
    // The field normal is the index of the code 13 command to check. The triangle strip's first
    // normal uses the origin with (0, 1, 5) and (1, 1, 5): (0, 1, 5) x (1, 0, 0) = (0, 5, -1),
    // which divided by the root of 26 is (0, 0.98058, -0.19612). The fan's corners lie in the x-y
    // plane, so its upward first normal is a set value and not a computed one.
    struct Case {
        const char* what;
        std::vector<vec_act_struct> acts;
        int normal;
        float n[3];
    } cases[] = {
        {"quad in the x-z plane, clockwise from above", {A(4), A(13), A(17, 0, 0, 0), A(17, 0, 0, -1), A(17, 1, 0, -1), A(17, 1, 0, 0), A(21)}, 1, {0, 1, 0}},
        {"fan: the first normal is up", {A(12), A(13), A(17, 0, 0, 0), A(13), A(17, 1, 0, 0), A(13), A(17, 0, 1, 0), A(21)}, 1, {0, 1, 0}},
        {"triangle strip: the first normal starts at the origin",
         {A(11, 0, 0, 0), A(13), A(17, 0, 1, 5), A(17, 1, 1, 5), A(13), A(17, 0, 2, 5), A(21)},
         1,
         {0, 0.98058f, -0.19612f}},
        {"quad strip: the first pair takes the first quad's normal",
         {A(10), A(13), A(17, 0, 1, 0), A(17, 0, 0, 0), A(13), A(17, 1, 1, 0), A(17, 1, 0, 0), A(21)},
         1,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        vec_mod.push_back(zero_mod);
        const int M = int(vec_mod.size()) - 1;
        vec_mod[M].vec_lod.push_back(zero_lod);
        vec_mod[M].vec_lod[0].vec_act = c.acts;
        OBJ_set_normals(M, 0);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(act(M, 0, c.normal).dat[k], c.n[k], 1e-4f) << c.what << " " << k;
    }
    // a normal inside a light block is the alert
    vec_mod.push_back(zero_mod);
    const int M = int(vec_mod.size()) - 1;
    vec_mod[M].vec_lod.push_back(zero_lod);
    // Codes 1 and 18 frame a light block, which has no plane to take a normal from.
    vec_mod[M].vec_lod[0].vec_act = {A(1), A(13), A(14), A(18)};
    const auto alert = obj_alert_of([&] { OBJ_set_normals(M, 0); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->c1_, "Trying to do a normal vector for a non-planar shape!");
}

// Without EditorReading the commands are pruned. Level 0 keeps the light, the hard quad without
// its end code 21, the smoke and the movie quad; the line, the plain quad and ATTR_reset are gone.
// Level 1 has a plain quad alone and so ends with an empty list, yet its dl_day and dl_nit are
// both set.
TEST_F(ObjReadTest, LevelsAndPrunedLists)
{
    const int M = read_obj("lod.obj",
                           "I\n700\n\ntex\nATTR_LOD 0 2000\nlight\n1 2 3 10 0 0\nline\n0 0 0 1 1 1\n1 1 1 1 1 1\n"
                           "quad\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\n0 1 0 0 1\nquad_hard\n0 5 0 0 0\n0 5 -1 0 1\n"
                           "1 5 -1 1 1\n1 5 0 1 0\nsmoke_black 0 10 0 4\nquad_movie\n0 0 0 0 0\n1 0 0 1 0\n"
                           "1 1 0 1 1\n0 1 0 0 1\nATTR_reset\nATTR_LOD 2000 8000\nquad\n0 0 0 0 0\n1 0 0 1 0\n"
                           "1 1 0 1 1\n0 1 0 0 1\nend\n");
    ASSERT_GE(M, 0);
    ASSERT_EQ(vec_mod[M].vec_lod.size(), 2u);
    EXPECT_EQ(vec_mod[M].mod_type, 2);
    // Distances are stored squared: 2000 gives 4e6 and 8000 gives 6.4e7, and level 0 ends exactly
    // where level 1 begins.
    EXPECT_EQ(vec_mod[M].vec_lod[0].dis_near_sqr, 0.0f);
    EXPECT_EQ(vec_mod[M].vec_lod[0].dis_far_sqr, 4e6f);
    EXPECT_EQ(vec_mod[M].vec_lod[1].dis_near_sqr, 4e6f);
    EXPECT_EQ(vec_mod[M].vec_lod[1].dis_far_sqr, 6.4e7f);
    EXPECT_EQ(codes(M, 0), (Codes{1, 14, 18, 5, 13, 17, 17, 17, 17, 6, 8, 16, 16, 16, 16, 20}));
    EXPECT_TRUE(codes(M, 1).empty());
    for (int L = 0; L < 2; L++) {
        EXPECT_GT(vec_mod[M].vec_lod[L].dl_day, 0);
        EXPECT_GT(vec_mod[M].vec_lod[L].dl_nit, 0);
        EXPECT_NE(vec_mod[M].vec_lod[L].dl_day, vec_mod[M].vec_lod[L].dl_nit);
    }
    // Indexes follow the pruned list: 1 is the light's vertex and 4 the hard quad's normal. That
    // quad lies at y = 5, clockwise from above, so its normal points up.
    EXPECT_FLOAT_EQ(act(M, 0, 1).dat[3], 1.0f);
    EXPECT_FLOAT_EQ(act(M, 0, 4).dat[1], 1.0f) << "the hard quad keeps its normal";
    // left in the neutral state
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

}  // namespace

}  // namespace obj_read_test
