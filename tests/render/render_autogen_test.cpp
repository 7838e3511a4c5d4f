// The scenery the land textures carry: their placement files, where each
// entry stands in the cells near the eye, the objects, lights, trees,
// forests and cars, the road cars' motion and the people at airport edges.
// Drawing is captured through GL feedback in a fixed oblique view and taken
// back to world metres.
#include "tests/render/render_test_support.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "records/rec_msc.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "tests/render/autogen_calls.h"
#include "tests/render/terrain_calls.h"
#include "tests/support/outside_program.h"

namespace {

constexpr int kSlot = 5;  // land texture of the test ground
constexpr int kCode = 1;  // its land-use code
constexpr float kCell = 500.0f;

// The test ground: nodes 500 m apart (x east along i, z south against j),
// heights that are no plane, so that each triangle of a cell has its own.
float ground_y(int i, int j) { return 100.0f + 3.0f * float(i) + 2.0f * float(j) + float((i * 7 + j * 3) % 5) * 4.0f; }

class AutogenTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        kept_.keep(planexyz).keep(ter_inrange).keep(is_apt).keep(landuse).keep(PLOT_planetex).keep(scn).keep(msc);
        kept_.keep(app_path).keep(aut_path).keep(vec_any_car).keep(vec_apt);
        kept_.keep(randrat);
        CON_init_randrat();
        models_before_ = vec_mod.size();
        init_tex_specs();
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = kCell * float(i);
                planexyz[i][j][1] = ground_y(i, j);
                planexyz[i][j][2] = -kCell * float(j);
                ter_inrange[i][j] = (i < 30 && j < 30) ? 1 : 0;
                is_apt[i][j] = 0;
                landuse[i][j] = kCode;
                PLOT_planetex[i][j] = kSlot;
            }
        ren.tex_of_use[kCode] = kSlot;
        ren.ic_plot = ren.jc_plot = 10;
        ren.i1_plot = ren.j1_plot = 0;
        ren.i2_plot = ren.j2_plot = 25;
        ren.aglevel = 5;
        ren.agdist = 0;
        ren.view_xyz[0] = 10.5f * kCell;
        ren.view_xyz[1] = 1000.0f;
        ren.view_xyz[2] = -10.5f * kCell;
        ren.local_y_vp = 500.0f;
        ren.lite_rat_on = 0.0f;
        ren.shadow_final_tex = 0;
        ren.lgt_dx_by_dy = ren.lgt_dz_by_dy = 0.0f;
        atm.vis_rep = 20000.0f;
        atm.cld_type[0] = 0;
        msc.loc_apt_wrl = -1;
        scn.sqr_max_dis_parked = scn.sqr_max_dis_moving = 1e12f;
        stg.drawobjects = 1;
        stg.drawtexlites = 0;
        env.planet = 0;
        ren.car_size = 0;
        app_path = std::filesystem::current_path().string() + "/";
        aut_path = app_path + "AutoGen:";
        std::filesystem::create_directories("AutoGen/custom objects");
        autogen_calls = autogen_calls_struct{};
        autogen_calls.record = true;
    }

    void TearDown() override
    {
        autogen_calls = autogen_calls_struct{};
        terrain_bind_probe = nullptr;
        init_tex_specs();
        for (int i = 0; i < 30; i++)
            for (int j = 0; j < 30; j++) buc[i][j].vec_ins.clear();
        if (vec_mod.size() > models_before_) vec_mod.erase(vec_mod.begin() + long(models_before_), vec_mod.end());
        RenderTest::TearDown();
    }

    // A placement file in the case's folder; returns its path.
    static std::string spec(const std::string& body, const std::string& name = "ground.txt")
    {
        std::ofstream(name, std::ios::binary) << body;
        return std::filesystem::absolute(name).string();
    }
    // Reads a body behind the usual header into the test texture.
    static void read(const std::string& body) { grab_tex_specs(spec("I\n1 version\n" + body), kSlot); }
    // The first line of the fatal alert a file raises ("" when none), with
    // its second line.
    static std::string fatal(const std::string& body, int t = kSlot, std::string* line2 = nullptr)
    {
        try {
            grab_tex_specs(spec("I\n1 version\n" + body), t);
        } catch (const render_fatal& f) {
            if (line2) *line2 = f.line2;
            return f.line1;
        }
        return "";
    }
    // What reading a body behind the usual header from its own file shows:
    // the first line of its one message ("" when none). The message names the
    // file in its third line.
    static std::string skipped(const std::string& body, const std::string& name, std::string* line2 = nullptr)
    {
        render_calls.messages.clear();
        const std::string path = spec("I\n1 version\n" + body, name);
        grab_tex_specs(path, kSlot);
        if (render_calls.messages.empty()) return "";
        EXPECT_EQ(render_calls.messages.size(), 1u) << "one message per file";
        const std::vector<std::string>& m = render_calls.messages[0];
        EXPECT_EQ(m[2], path);
        if (line2) *line2 = m[1];
        return m[0];
    }
    static std::size_t entries()
    {
        std::size_t n = 0;
        for (const ag_struct& l : ag[kSlot]) n += l.obj.size();
        return n;
    }
    // A small object file: a box `h` metres high.
    static void object(const std::string& name, float h)
    {
        std::ofstream f("AutoGen/custom objects/" + name + ".obj", std::ios::binary);
        f << "I\n700\ntest box\nnone\nquad\n-1 0 -1 0 0\n-1 " << h << " -1 0 1\n1 " << h << " -1 1 1\n1 0 -1 1 0\nend\n";
    }
    static const std::vector<ag_obj_struct>& list(int k) { return ag[kSlot][k].obj; }

    // The fixed view: 200 x 200 pixels over 8 km, looking down at 40 degrees
    // onto the centre of cell (10, 10).
    void view()
    {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4000.0, 4000.0, -4000.0, 4000.0, -20000.0, 20000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(40.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(25.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-10.5f * kCell, -150.0f, 10.5f * kCell);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv_);
    }
    // A feedback vertex back in world metres.
    std::array<float, 3> world(const fb_vertex& v) const
    {
        const float e[3] = {(v.x / 100.0f - 1.0f) * 4000.0f, (v.y / 100.0f - 1.0f) * 4000.0f,
                            -(2.0f * v.z - 1.0f) * 20000.0f};
        std::array<float, 3> w{};
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) w[std::size_t(r)] += mv_[r * 4 + c] * (e[c] - mv_[12 + c]);
        return w;
    }
    // One pass of the ground scenery, captured. Surfaces come back as their
    // outlines: the polygon offset the pass draws with would move the depth
    // of filled ones.
    std::vector<fb_prim> capture()
    {
        view();
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        auto prims = fb_capture([] { plot_cus_spec(); });
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        return prims;
    }
    // Cell (i, j) that holds a world point.
    static std::pair<int, int> cell_of(float x, float z)
    {
        return {int(std::floor(x / kCell)), int(std::floor(-z / kCell))};
    }

    std::size_t models_before_ = 0;
    float mv_[16] = {};
};

// ===========================================================================
// Placement files
// ===========================================================================

TEST_F(AutogenTest, FilesWithoutEntriesLeaveTheListsEmpty)
{
    const struct {
        const char* name;
        const char* text;  // nullptr: no file
    } cases[] = {
        {"no file", nullptr},
        {"no origin mark", "X\n1 version\ntre 0.5 0.5 0 1 3\n"},
        {"header only", "I\n1 version\n"},
        {"end first", "I\n1 version\nend\ntre 5 5 5 5 x,y\nobj 0.5\n"},
        {"end in capitals after a remark", "A\n1 version\ncom not yet\nEND\ntre 0.5 0.5 0 1 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // what an earlier file gave goes with the new one
        read("tre 0.5 0.5 0 1 3\nlit 0.5 0.5 0 1 2 1 1 1\nroa 0.1 0.1 0 1\nret 0.9 0.9 0 1\n");
        ASSERT_EQ(list(1).size(), 1u);
        const std::string path = c.text ? spec(c.text) : std::string("missing.txt");
        EXPECT_NO_THROW(grab_tex_specs(path, kSlot));
        for (int k = 0; k < AG_LISTS; k++) EXPECT_TRUE(list(k).empty()) << k;
    }
}

TEST_F(AutogenTest, KeywordsInAnyCaseOtherWordsSkipped)
{
    read(
        "TRE 0.5 0.25 0 1 3\n"
        "tree 0.1 0.1 0 1 5\n"
        "trees 7 8\n"
        "Tre 0.2 0.3 0.1 0.75 4 and a remark\n"
        "com tre 0.9 0.9 0 1 6\n"
        "\n"
        "FOR 0.5 0.5 0.1 0.3 2\n"
        "car 1 0 0 1 270\n"
        "tre 1 0 0 1 9\n");
    ASSERT_EQ(list(1).size(), 3u);
    EXPECT_EQ(list(1)[0].tre_type, 3);
    EXPECT_FLOAT_EQ(list(1)[0].rat_z, 0.25f);
    EXPECT_EQ(list(1)[1].tre_type, 4);
    EXPECT_FLOAT_EQ(list(1)[1].ran_xz, 0.1f);
    EXPECT_FLOAT_EQ(list(1)[1].chance, 0.75f);
    EXPECT_EQ(list(1)[2].tre_type, 9) << "ratios 1, 0, 0, 1 are inside";
    ASSERT_EQ(list(2).size(), 1u);
    EXPECT_EQ(list(2)[0].tre_type, 2);
    ASSERT_EQ(list(4).size(), 1u);
    EXPECT_FLOAT_EQ(list(4)[0].psi, 270.0f);
}

// A placement file comes with a scenery package: a faulty entry is left
// out with one message naming the file and the rest of the file stands.
TEST_F(AutogenTest, RatiosOutsideTheCellSkipTheEntryWithOneMessage)
{
    const std::string after = "After the random offset is added, out of range x/z ratio in custom texture spec file!";
    const std::string xz = "Out of range x/z ratio in custom texture spec file!";
    const struct {
        const char* line;
        std::string alert;
    } cases[] = {
        {"tre 1 0 0 1 3\n", ""},
        {"tre 0.6 0.5 0.5 1 3\n", after},
        {"tre 0.5 0.6 0.5 1 3\n", after},
        {"tre 0.2 0.5 0.3 1 3\n", after},
        {"car 0.5 0.3 0.4 1 0\n", after},
        {"tre 1.5 0 0 1 3\n", xz},
        {"lit 0 -0.1 0 1 3 1 1 1\n", xz},
        {"tre 0.5 0.5 1.2 1 3\n", "Out of range ran disp  in custom texture spec file!"},
        {"roa 0.5 0.5 0 2\n", "Out of range ran chanc in custom texture spec file!"},
        {"for 0.5 0.5 0 -1 3\n", "Out of range ran chanc in custom texture spec file!"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line2;
        const std::string body = std::string("lit 0.5 0.5 0 1 3 1 1 1\n") + c.line + "lit 0.4 0.4 0 1 3 1 1 1\n";
        EXPECT_EQ(skipped(body, "ratio" + std::to_string(n++) + ".txt", &line2), c.alert);
        if (!c.alert.empty()) { EXPECT_EQ(line2, "Ratio must be 0 to 1!"); }
        // the lights around it stand
        EXPECT_EQ(entries(), c.alert.empty() ? 3u : 2u);
        EXPECT_EQ(list(3).size(), 2u + (c.alert.empty() && c.line[0] == 'l' ? 1u : 0u));
    }
    // the message comes once per file: the next read of the same file is quiet
    EXPECT_EQ(skipped("tre 1.5 0 0 1 3\n", "ratio5.txt"), "");
    EXPECT_EQ(entries(), 0u);
}

TEST_F(AutogenTest, BadSlotsAreFatalBrokenLinesSkipped)
{
    for (int t : {49, -1}) EXPECT_EQ(fatal("", t), "Too large a tex_index!") << t;
    const struct {
        const char* name;
        const char* body;
        const char* alert;
        std::size_t trees;
    } cases[] = {
        {"comma between numbers", "tre 0.5,0.5 0 1 3\n", "File-scanning error!", 0},
        {"line cut short", "tre 0.5 0.5 0", "File-scanning error!", 0},
        {"line cut short after a whole one", "tre 0.2 0.2 0 1 3\ntre 0.5 0.5 0", "File-scanning error!", 1},
        {"last line without its end", "tre 0.5 0.5 0 1 3", "File-scanning error!", 0},
        {"end without its line end", "tre 0.5 0.5 0 1 3\nend", "", 1},
        {"remark at the very end", "tre 0.5 0.5 0 1 3\ncom last", "", 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(skipped(c.body, "broken" + std::to_string(n++) + ".txt"), c.alert);
        EXPECT_EQ(list(1).size(), c.trees);
    }
    // a file of another version, or one cut in its header, is left out whole
    for (const char* body : {"I\n2 version\ntre 0.5 0.5 0 1 3\n", "I\n", "\x89PNG\r\n"}) {
        SCOPED_TRACE(body);
        render_calls.messages.clear();
        const std::string path = spec(body, "header" + std::to_string(n++) + ".txt");
        grab_tex_specs(path, kSlot);
        ASSERT_EQ(render_calls.messages.size(), 1u);
        EXPECT_EQ(render_calls.messages[0][0], "This placement file cannot be read:");
        EXPECT_EQ(render_calls.messages[0][2], path);
        EXPECT_EQ(entries(), 0u);
    }
}

TEST_F(AutogenTest, LightsTakeTheirColourInTenths)
{
    read("lit 0.5 0.5 0 1 3 10 10 10\nlit 0.1 0.2 0.1 0.5 2.5 5 0 0\n");
    ASSERT_EQ(list(3).size(), 2u);
    const float want[2][4] = {{3.0f, 1.0f, 1.0f, 1.0f}, {2.5f, 0.5f, 0.0f, 0.0f}};
    for (int k = 0; k < 2; k++) {
        const ag_obj_struct& e = list(3)[std::size_t(k)];
        EXPECT_FLOAT_EQ(e.y, want[k][0]) << k;
        EXPECT_FLOAT_EQ(e.r, want[k][1]) << k;
        EXPECT_FLOAT_EQ(e.g, want[k][2]) << k;
        EXPECT_FLOAT_EQ(e.b, want[k][3]) << k;
    }
}

TEST_F(AutogenTest, ObjectsShareModelsAndStayInTheirFolder)
{
    object("block_a", 2.0f);
    object("block_b", 6.0f);
    std::filesystem::create_directories("AutoGen/custom objects/sub");
    object("sub/block_c", 4.0f);
    read(
        "obj 0.5 0.5 0 1 90 block_a\n"
        "tre 0.5 0.5 0 1 3\n"
        "ran block_b\n"  // completes nothing: a tree came between
        "obj 0.2 0.2 0 1 0 block_a\n"
        "ran block_b\n"
        "obj 0.3 0.3 0 1 45   sub:block_c\n");
    ASSERT_EQ(list(0).size(), 3u);
    const int a = list(0)[0].index1;
    EXPECT_GE(a, int(models_before_));
    EXPECT_EQ(list(0)[0].index2, a) << "the late alternative is dropped";
    EXPECT_FLOAT_EQ(list(0)[0].psi, 90.0f);
    EXPECT_EQ(list(0)[1].index1, a) << "one file, one model";
    EXPECT_EQ(list(0)[1].index2, a + 1);
    EXPECT_EQ(list(0)[2].index1, a + 2);
    EXPECT_EQ(vec_mod.size(), models_before_ + 3);

    // an alternative before any object completes nothing and loads nothing
    read("ran no_such_object\ntre 0.5 0.5 0 1 3\n");
    EXPECT_TRUE(list(0).empty());
    EXPECT_EQ(list(1).size(), 1u);

    // names that leave the folder count as missing, even where a file is:
    // the entry is left out with a message naming the file and the object
    object("../block_a", 2.0f);
    int n = 0;
    for (const char* name : {"no_such_object", "../block_a", "/block_a", ":block_a"}) {
        SCOPED_TRACE(name);
        std::string path;
        EXPECT_EQ(skipped(std::string("obj 0.5 0.5 0 1 0 ") + name + "\ntre 0.5 0.5 0 1 3\n",
                          "objects" + std::to_string(n++) + ".txt", &path),
                  "Auto-Gen object not found!");
        EXPECT_EQ(path, aut_path + "custom objects:" + name + ".obj");
        EXPECT_TRUE(list(0).empty());
        EXPECT_EQ(list(1).size(), 1u);
    }
    // a missing alternative leaves its object with the first model
    std::string path;
    EXPECT_EQ(skipped("obj 0.5 0.5 0 1 0 block_a\nran gone\n", "alternative.txt", &path),
              "Auto-Gen object not found!");
    EXPECT_EQ(path, aut_path + "custom objects:gone.obj");
    ASSERT_EQ(list(0).size(), 1u);
    EXPECT_EQ(list(0)[0].index2, list(0)[0].index1);
    EXPECT_GE(list(0)[0].index1, 0);
}

// A damaged model ("nan" for a vertex) is named by its own message, as the
// object file it is; the placement file, which is whole, is not blamed and
// keeps its entries.
TEST_F(AutogenTest, ADamagedModelIsNamedAsItselfNotAsThePlacementFile)
{
    {
        std::ofstream f("AutoGen/custom objects/house_nan.obj", std::ios::binary);
        f << "I\n700\ntest box\nnone\nquad\n-1 0 -1 0 0\n-1 nan -1 0 1\n1 3 -1 1 1\n1 0 -1 1 0\nend\n";
    }
    render_calls.messages.clear();
    const std::string path = spec("I\n1 version\nobj 0.5 0.5 0 1 0 house_nan\ntre 0.5 0.5 0 1 3\n", "town0.txt");
    grab_tex_specs(path, kSlot);
    ASSERT_EQ(render_calls.messages.size(), 1u);
    const std::vector<std::string>& m = render_calls.messages[0];
    EXPECT_EQ(m[0], "An object file is damaged and was left out!");
    EXPECT_NE(m[1].find("house_nan.obj"), std::string::npos) << m[1];
    for (const std::string& line : m) EXPECT_EQ(line.find("town0.txt"), std::string::npos) << line;
    // both entries stay; the model draws nothing
    EXPECT_EQ(list(0).size(), 1u);
    EXPECT_EQ(list(1).size(), 1u);
}

TEST_F(AutogenTest, RoadPointsCloseTheirLoops)
{
    const struct {
        const char* name;
        const char* body;
        std::vector<int> next;
    } cases[] = {
        {"two loops", "roa 0.1 0.1 0 1\nroa 0.9 0.1 0 1\nret 0.9 0.9 0 1\nroa 0.2 0.2 0 1\nret 0.8 0.8 0 1\n", {1, 2, 0, 4, 3}},
        {"single points", "ret 0.5 0.5 0 1\nret 0.4 0.4 0 1\n", {0, 1}},
        {"open at the end", "ret 0.5 0.5 0 1\nroa 0.1 0.1 0 1\nroa 0.9 0.1 0 1\nroa 0.9 0.9 0 1\n", {0, 2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.body);
        ASSERT_EQ(list(5).size(), c.next.size());
        for (std::size_t n = 0; n < c.next.size(); n++) {
            const ag_obj_struct& e = list(5)[n];
            EXPECT_EQ(e.nex_road, c.next[n]) << n;
            EXPECT_EQ(e.act_road, int(n));
            EXPECT_FLOAT_EQ(e.act_ratio, randrat[n] * 0.8f + 0.1f) << n;
            EXPECT_EQ(e.psi, 0.0f);
        }
    }
}

// ===========================================================================
// Placement
// ===========================================================================

TEST_F(AutogenTest, HeightIsThePlaneOfTheCellsTriangle)
{
    // cells of a grid that is not quite square, with uneven corners
    std::vector<std::string> queries;
    std::vector<std::array<float, 3>> asked;  // i, x, z (j = 3)
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            planexyz[i][j][0] += float((i * 13 + j * 7) % 11) * 2.0f;
            planexyz[i][j][2] += float((i * 5 + j * 11) % 7) * 2.0f;
            planexyz[i][j][1] = 200.0f + float((i * 31 + j * 17) % 23) * 9.0f;
        }
    for (int i = 0; i < 5; i++)
        for (float u : {0.1f, 0.35f, 0.6f, 0.9f})
            for (float v : {0.15f, 0.45f, 0.7f, 0.85f}) {
                const int j = 3;
                const float* c00 = planexyz[i][j];
                const float* c11 = planexyz[i + 1][j + 1];
                const float x = c00[0] + u * (c11[0] - c00[0]), z = c00[2] + v * (c11[2] - c00[2]);
                std::string q;
                for (const auto& n : {planexyz[i][j], planexyz[i + 1][j], planexyz[i][j + 1], planexyz[i + 1][j + 1]})
                    for (int c = 0; c < 3; c++) q += std::to_string(n[c]) + " ";
                queries.push_back(q + std::to_string(x) + " " + std::to_string(z));
                asked.push_back({float(i), x, z});
            }
    const auto rows = outside_rows(python_reference("tests/render/cell_plane_reference.py", queries));
    ASSERT_GE(rows.size(), asked.size()) << "python3 with numpy is needed";
    for (std::size_t n = 0; n < asked.size(); n++) {
        ASSERT_EQ(rows[n].size(), 1u);
        EXPECT_NEAR(hs_h(int(asked[n][0]), 3, asked[n][1], asked[n][2]), rows[n][0], 0.01) << queries[n];
    }
}

TEST_F(AutogenTest, ChanceWindowAndDensityChooseWhatStands)
{
    object("block_a", 2.0f);
    // twelve objects that always stand, told apart by their heading
    std::string body;
    for (int k = 0; k < 12; k++) body += "obj 0.5 0.5 0.2 1 " + std::to_string(k) + " block_a\n";
    body += "obj 0.5 0.5 0 0 99 block_a\n";
    read(body);
    ren.agdist = 2;
    const struct {
        int aglevel;
        std::set<int> headings;
    } cases[] = {
        {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {4, {0, 2, 4, 6, 8, 10}},
        {2, {0, 4, 8, 12}},
        {1, {0, 5, 10}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aglevel);
        ren.aglevel = c.aglevel;
        autogen_calls.models.clear();
        capture();
        std::set<int> headings;
        std::set<std::pair<int, int>> cells;
        for (const autogen_model_call& m : autogen_calls.models) {
            headings.insert(int(m.psi));
            const auto cell = cell_of(m.x, m.z);
            cells.insert(cell);
            EXPECT_FLOAT_EQ(m.y, hs_h(cell.first, cell.second, m.x, m.z));
            EXPECT_EQ(m.night, 0);
        }
        std::set<int> want = c.headings;
        want.erase(12);  // the one of chance 0, never
        EXPECT_EQ(headings, want);
        if (c.aglevel == 0) continue;
        EXPECT_EQ(autogen_calls.models.size(), 25u * want.size()) << "every cell of the window";
        EXPECT_EQ(cells.begin()->first, 8);
        EXPECT_EQ(cells.rbegin()->first, 12);
        EXPECT_EQ(cells.begin()->second, 8);
        EXPECT_EQ(cells.rbegin()->second, 12);
    }

    // the same cell shows the same things in every frame
    ren.aglevel = 3;
    autogen_calls.models.clear();
    capture();
    const auto first = autogen_calls.models;
    autogen_calls.models.clear();
    capture();
    ASSERT_EQ(first.size(), autogen_calls.models.size());
    for (std::size_t n = 0; n < first.size(); n++) {
        EXPECT_EQ(first[n].x, autogen_calls.models[n].x);
        EXPECT_EQ(first[n].z, autogen_calls.models[n].z);
        EXPECT_EQ(first[n].model, autogen_calls.models[n].model);
    }
}

TEST_F(AutogenTest, CellsWithoutScenery)
{
    object("block_a", 2.0f);
    read("obj 0.5 0.5 0 1 0 block_a\n");
    const struct {
        const char* name;
        void (*spoil)();
    } cases[] = {
        {"airport", [] { is_apt[10][10] = 1; }},
        {"land use 97", [] { landuse[10][10] = 97; }},
        {"texture 7000", [] { PLOT_planetex[10][10] = 7000; }},
        {"not drawn", [] { ter_inrange[10][10] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        autogen_calls.models.clear();
        capture();
        EXPECT_EQ(autogen_calls.models.size(), 1u);
        const auto keep_apt = is_apt[10][10];
        const auto keep_lu = landuse[10][10];
        const auto keep_tex = PLOT_planetex[10][10];
        c.spoil();
        autogen_calls.models.clear();
        capture();
        EXPECT_TRUE(autogen_calls.models.empty());
        is_apt[10][10] = keep_apt, landuse[10][10] = keep_lu, PLOT_planetex[10][10] = keep_tex;
        ter_inrange[10][10] = 1;
    }
}

TEST_F(AutogenTest, ModelsPickedByTheChanceRatio)
{
    object("block_a", 2.0f);
    object("block_b", 6.0f);
    ren.agdist = 6;
    const struct {
        const char* name;
        const char* body;
        bool both;
    } cases[] = {
        {"even chance", "obj 0.5 0.5 0 0.5 0 block_a\nran block_b\n", false},
        {"always", "obj 0.5 0.5 0 1 0 block_a\nran block_b\n", true},
        {"named the wrong way round", "obj 0.5 0.5 0 1 0 block_b\nran block_a\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.body);
        const int first = list(0)[0].index1;
        autogen_calls.models.clear();
        capture();
        ASSERT_FALSE(autogen_calls.models.empty());
        std::set<int> drawn;
        for (const autogen_model_call& m : autogen_calls.models) drawn.insert(m.model);
        if (c.both) {
            EXPECT_EQ(drawn, (std::set<int>{list(0)[0].index1, list(0)[0].index2}));
        } else {
            EXPECT_EQ(drawn, std::set<int>{first});
        }
    }
}

TEST_F(AutogenTest, TileObjectsAlwaysAndTheNightVariant)
{
    object("block_a", 2.0f);
    read("obj 0.5 0.5 0 1 0 block_a\n");
    vec_ins_struct ins = zero_ins;
    ins.mod = list(0)[0].index1;
    ins.xyzpsi[0] = 1234.0f, ins.xyzpsi[1] = 55.0f, ins.xyzpsi[2] = -2345.0f, ins.xyzpsi[3] = 33.0f;
    buc[2][4].vec_ins.push_back(ins);    // far outside the autogen window, inside the visible cells
    buc[28][28].vec_ins.push_back(ins);  // outside the visible cells
    const struct {
        const char* name;
        float lite, vis;
        int cloud;
        float base_above_apt_ft;
        int night;
    } cases[] = {
        {"clear day", 0.0f, 20000.0f, 0, 0.0f, 0},
        {"a bright hazy day", 0.2188f, 20000.0f, 0, 0.0f, 0},
        {"dusk", 0.3f, 20000.0f, 0, 0.0f, 1},
        {"poor visibility", 0.0f, 9000.0f, 0, 0.0f, 1},
        {"low overcast", 0.0f, 20000.0f, 5, 1900.0f, 1},
        {"high overcast", 0.0f, 20000.0f, 5, 2100.0f, 0},
        {"low broken layer", 0.0f, 20000.0f, 4, 500.0f, 0},
    };
    vec_apt.assign(3, zero_apt);
    vec_apt[2].h = 300.0f;
    msc.loc_apt_wrl = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int level : {0, 2}) {
            ren.aglevel = level;
            ren.lite_rat_on = c.lite;
            atm.vis_rep = c.vis;
            atm.cld_type[0] = c.cloud;
            atm.base_h_MSL[0] = 300.0f + c.base_above_apt_ft * con.fttomtrs;
            autogen_calls.models.clear();
            capture();
            ASSERT_EQ(autogen_calls.models.size(), level ? 2u : 1u);
            const autogen_model_call& tile = autogen_calls.models[0];
            EXPECT_EQ(tile.x, 1234.0f);
            EXPECT_EQ(tile.y, 55.0f);
            EXPECT_EQ(tile.psi, 33.0f);
            for (const autogen_model_call& m : autogen_calls.models) EXPECT_EQ(m.night, c.night);
        }
    }
}

TEST_F(AutogenTest, LightsStandAboveTheGround)
{
    read("lit 0.5 0.5 0.1 1 3 10 10 10\nlit 0.3 0.6 0 1 0 5 0 0\n");
    ren.lite_rat_on = 1.0f;
    ren.view_xyz[1] = ren.local_y_vp + 500.0f;
    ren.agdist = 1;
    const auto prims = capture();
    int points = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POINT) continue;
        const auto w = world(p.v[0]);
        const auto cell = cell_of(w[0], w[2]);
        const float above = w[1] - hs_h(cell.first, cell.second, w[0], w[2]);
        const bool red = p.v[0].g < 0.01f;
        EXPECT_NEAR(above, red ? 11.0f : 14.0f, 0.05f) << "light + 1 m + 2 % of 500 m";
        EXPECT_NEAR(p.v[0].r, red ? 0.5f : 1.0f, 0.01f);
        EXPECT_GE(p.v[0].a, 0.35f - 1e-3f);
        points++;
    }
    EXPECT_EQ(points, 18) << "two lights in each of nine cells";

    // before dark only the lights whose ratio is below the night factor
    ren.lite_rat_on = 0.5f;
    int lit = 0;
    for (const fb_prim& p : capture()) lit += p.kind == fb_prim::POINT;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 18);
}

// ===========================================================================
// Trees and forests
// ===========================================================================

TEST_F(AutogenTest, TreesFromTheAtlas)
{
    const struct {
        int type;
        float s0, t0;
    } cases[] = {{9, 0.125f, 0.125f}, {73, 0.125f, 0.125f}, {0, 0.0f, 0.0f}, {63, 0.875f, 0.875f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        for (int shadows : {0, 1}) {
            read("tre 0.4 0.6 0 1 " + std::to_string(c.type) + "\n");
            ren.shadow_final_tex = shadows ? 77 : 0;
            std::vector<std::pair<int, int>> binds;
            terrain_bind_probe = [&](int tex, int unit) { binds.emplace_back(tex, unit); };
            const auto prims = capture();
            terrain_bind_probe = nullptr;
            float lo = 1e9f, hi = -1e9f, xlo = 1e9f, xhi = -1e9f, zlo = 1e9f, zhi = -1e9f;
            int verts = 0;
            for (const fb_prim& p : prims)
                for (const fb_vertex& v : p.v) {
                    EXPECT_TRUE(fb_near(v.s, c.s0, 1e-3f) || fb_near(v.s, c.s0 + 0.125f, 1e-3f)) << v.s;
                    EXPECT_TRUE(fb_near(v.t, c.t0, 1e-3f) || fb_near(v.t, c.t0 + 0.12f, 1e-3f)) << v.t;
                    const auto w = world(v);
                    lo = std::min(lo, w[1]), hi = std::max(hi, w[1]);
                    xlo = std::min(xlo, w[0]), xhi = std::max(xhi, w[0]);
                    zlo = std::min(zlo, w[2]), zhi = std::max(zhi, w[2]);
                    verts++;
                }
            ASSERT_GT(verts, 0);
            const float x = 10.4f * kCell, z = -10.6f * kCell;
            EXPECT_NEAR(lo, hs_h(10, 10, x, z), 0.05f);
            EXPECT_NEAR(hi - lo, 14.0f, 0.05f);
            EXPECT_NEAR(xhi - xlo, 14.0f, 0.05f);
            EXPECT_NEAR(zhi - zlo, 14.0f, 0.05f);
            EXPECT_NEAR((xhi + xlo) / 2.0f, x, 0.05f);
            bool unit1 = false;
            for (const auto& b : binds) unit1 = unit1 || b.second == 1;
            EXPECT_EQ(unit1, shadows == 1) << "the cloud shadows take the second unit";
        }
    }
}

TEST_F(AutogenTest, ForestLayersFollowTheirCell)
{
    ren.lgt_dx_by_dy = 0.2f;
    ren.lgt_dz_by_dy = -0.1f;
    const float ox = -15.0f * 0.2f, oz = -15.0f * -0.1f;
    const struct {
        int type;
        float s0, t0;
    } cases[] = {{3, 0.5f, 0.5f}, {1, 0.5f, 0.0f}, {2, 0.0f, 0.5f}, {0, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        read("for 0.3 0.8 0 1 " + std::to_string(c.type) + "\n");
        const float x = 10.3f * kCell, z = -10.8f * kCell;
        std::set<int> layers;
        for (const fb_prim& p : capture())
            for (const fb_vertex& v : p.v) {
                EXPECT_TRUE(fb_near(v.s, c.s0, 1e-3f) || fb_near(v.s, c.s0 + 0.5f, 1e-3f)) << v.s;
                EXPECT_TRUE(fb_near(v.t, c.t0, 1e-3f) || fb_near(v.t, c.t0 + 0.5f, 1e-3f)) << v.t;
                const auto w = world(v);
                // a corner of the 200 m square, or of the lowest layer moved along the light
                const bool shifted = !fb_near(std::fabs(w[0] - x), 100.0f, 0.05f);
                const float cx = shifted ? w[0] - ox : w[0], cz = shifted ? w[2] - oz : w[2];
                EXPECT_NEAR(std::fabs(cx - x), 100.0f, 0.05f);
                EXPECT_NEAR(std::fabs(cz - z), 100.0f, 0.05f);
                const float above = w[1] - hs_h(10, 10, cx, cz);
                const int L = int(std::lround((above - 3.0f) / 3.0f));
                EXPECT_NEAR(above, 3.0f * float(L) + 3.0f, 0.05f);
                EXPECT_EQ(L == 0, shifted) << "only the lowest layer lies along the light";
                layers.insert(L);
            }
        EXPECT_EQ(layers, (std::set<int>{0, 1, 2, 3, 4, 5}));
    }
}

// ===========================================================================
// Cars and airport edges
// ===========================================================================

TEST_F(AutogenTest, RoadCarsMoveRoundTheirLoop)
{
    read("roa 0 0 0 1\nret 0.5 0 0 1\n");
    ag_obj_struct& car = ag[kSlot][5].obj[0];
    const struct {
        float ratio, dt, after;
        int road;
    } cases[] = {
        {0.5f, 0.02f, 0.5012f, 0},        // cruising: 0.3 m of 250 m
        {0.0f, 0.02f, 0.00012f, 0},       // a tenth of that at the start
        {1.0f, 0.02f, 0.00012f, 1},       // and at the end, into the next segment
        {0.5f, 0.53f / 0.06f, 0.03f, 1},  // reaching 1.03
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        car.act_ratio = c.ratio;
        car.act_road = 0;
        mnw.prd_FM = c.dt;
        capture();
        EXPECT_NEAR(car.act_ratio, c.after, 2e-6f);
        EXPECT_EQ(car.act_road, c.road);
        EXPECT_EQ(car.act_brake, c.ratio > 0.75f ? 1 : 0);
    }
    // at density 0 nothing moves
    ren.aglevel = 0;
    car.act_ratio = 0.5f;
    capture();
    EXPECT_EQ(car.act_ratio, 0.5f);

    // a loop of one point stays where it is
    read("ret 0.5 0.5 0 1\n");
    ren.aglevel = 5;
    capture();
    EXPECT_EQ(ag[kSlot][5].obj[0].act_road, 0);
    EXPECT_FLOAT_EQ(ag[kSlot][5].obj[0].act_rat_x, 0.5f);
}

TEST_F(AutogenTest, SquareLoopHeadingsAndSignals)
{
    read("roa 0.1 0.1 0 1\nroa 0.9 0.1 0 1\nroa 0.9 0.9 0 1\nret 0.1 0.9 0 1\n");
    mnw.prd_FM = 0.5f;
    ag_obj_struct& car = ag[kSlot][5].obj[0];
    car.act_ratio = 0.0f;  // from the loop's first corner
    const float heading[4] = {90.0f, 0.0f, 270.0f, 180.0f};
    std::set<int> seen;
    for (int pass = 0; pass < 800 && seen.size() < 4; pass++) {
        const float before = car.act_ratio;
        capture();
        if (before > 0.5f && before < 0.7f) {
            EXPECT_NEAR(car.psi, heading[car.act_road], 1e-3f) << car.act_road;
            seen.insert(car.act_road);
        }
        if (car.act_ratio > 0.2f && car.act_ratio < 0.99f) { EXPECT_EQ(int(car.act_blink), before > 0.85f ? 0 : 1); }
    }
    EXPECT_EQ(seen.size(), 4u) << "once round the loop";
}

TEST_F(AutogenTest, ParkedAndRoadCarsJoinTheCarList)
{
    read("car 0.5 0.5 0 1 45\nret 0.2 0.2 0 1\n");  // a road car standing on a loop of one point
    // seeds of the types: 8 and 9 only for a low ratio, else the lower eight
    int kept = -1, moved = -1;
    for (int s = 0; s < 780 && (kept < 0 || moved < 0); s++) {
        if (s % 10 == 8 && randrat[s] <= 0.4f && kept < 0) kept = s;
        if (s % 10 == 9 && randrat[s] > 0.4f && moved < 0) moved = s;
    }
    ASSERT_GE(kept, 0);
    ASSERT_GE(moved, 0);
    const struct {
        int seed, type;
    } types[] = {{kept, 8}, {moved, moved % 8}, {23, 3}};
    capture();  // the road cars' first step
    for (const auto& c : types) {
        SCOPED_TRACE(c.seed);
        // one cell, k 0: the seed is i + j
        ren.ic_plot = ren.i1_plot = ren.i2_plot = c.seed / 2;
        ren.jc_plot = ren.j1_plot = ren.j2_plot = c.seed - c.seed / 2;
        for (int i = ren.ic_plot; i <= ren.ic_plot + 1; i++) ter_inrange[i][ren.jc_plot] = 1;
        ren.car_size = 0;
        capture();
        ASSERT_EQ(ren.car_size, 2);
        const vec_any_car_struct& parked = vec_any_car[0];
        const vec_any_car_struct& road = vec_any_car[1];
        EXPECT_EQ(parked.type, c.type);
        EXPECT_EQ(road.type, c.type);
        EXPECT_EQ(parked.xyzpsidissqr[3], 45.0f);
        EXPECT_EQ(parked.lites, 0);
        EXPECT_EQ(road.lites, 1);
        const float x = parked.xyzpsidissqr[0], z = parked.xyzpsidissqr[2];
        EXPECT_FLOAT_EQ(parked.xyzpsidissqr[1], hs_h(ren.ic_plot, ren.jc_plot, x, z));
        const float dx = x - ren.view_xyz[0], dz = z - ren.view_xyz[2];
        EXPECT_FLOAT_EQ(parked.xyzpsidissqr[4], dx * dx + dz * dz);
    }

    // the distance limits: parked cars by the parked one, road cars by the
    // moving one (the road car held still)
    mnw.prd_FM = 0.0f;
    ren.view_xyz[0] += 37.0f;
    ren.ic_plot = ren.jc_plot = ren.i1_plot = ren.j1_plot = ren.i2_plot = ren.j2_plot = 10;
    ren.car_size = 0;
    capture();
    ASSERT_EQ(ren.car_size, 2);
    const float parked_d2 = vec_any_car[0].xyzpsidissqr[4], road_d2 = vec_any_car[1].xyzpsidissqr[4];
    const struct {
        float parked, moving;
        int count;
        int lites_first;
    } limits[] = {{parked_d2, road_d2, 2, 0},
                  {parked_d2 * 0.99f, road_d2, 1, 1},
                  {parked_d2, road_d2 * 0.99f, 1, 0},
                  {0.0f, 0.0f, 0, 0}};
    const std::size_t grown = vec_any_car.size();
    for (const auto& l : limits) {
        scn.sqr_max_dis_parked = l.parked;
        scn.sqr_max_dis_moving = l.moving;
        ren.car_size = 0;
        capture();
        ASSERT_EQ(ren.car_size, l.count);
        if (l.count) { EXPECT_EQ(vec_any_car[0].lites, l.lites_first); }
    }
    EXPECT_EQ(vec_any_car.size(), grown) << "the list only grows";
}

TEST_F(AutogenTest, PeopleAndCarsAtAirportEdges)
{
    read("car 0.5 0.5 0 1 0\n");
    ren.agdist = 0;
    // a single airport cell, 2 cells from the eye's; or a wide airport
    // around the eye, whose cells all have airport neighbours
    const auto lone = [] { is_apt[12][9] = 1; };
    const auto wide = [] {
        for (int i = 5; i <= 15; i++)
            for (int j = 5; j <= 15; j++) is_apt[i][j] = 1;
    };
    const struct {
        const char* name;
        int objects, planet, aglevel;
        void (*airport)();
        std::size_t people;
        int autogen_cars;
    } cases[] = {
        {"lone airport cell", 1, 0, 5, +lone, 4, 1},
        {"density 0", 1, 0, 0, +lone, 4, 0},
        {"surrounded by airport", 1, 0, 5, +wide, 0, 0},
        {"objects off", 0, 0, 5, +lone, 0, 1},
        {"Mars", 1, 1, 5, +lone, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 30; i++)
            for (int j = 0; j < 30; j++) is_apt[i][j] = 0;
        c.airport();
        stg.drawobjects = c.objects;
        env.planet = c.planet;
        ren.aglevel = c.aglevel;
        ren.car_size = 0;
        autogen_calls.people.clear();
        capture();
        ASSERT_EQ(autogen_calls.people.size(), c.people);
        ASSERT_EQ(ren.car_size, int(c.autogen_cars + c.people)) << "a car beside each person";
        std::set<int> headings;
        for (std::size_t n = 0; n < c.people; n++) {
            const autogen_person_call& p = autogen_calls.people[n];
            const vec_any_car_struct& car = vec_any_car[n + std::size_t(c.autogen_cars)];
            headings.insert(int(p.psi));
            EXPECT_EQ(car.xyzpsidissqr[3], p.psi);
            EXPECT_EQ(car.blinker, 1);
            // 1 m beyond the edge, the car 5 m; both at the edge's height
            const float ex = p.x - car.xyzpsidissqr[0], ez = p.z - car.xyzpsidissqr[2];
            EXPECT_NEAR(std::hypot(ex, ez), 4.0f, 1e-3f);
            EXPECT_EQ(p.y, car.xyzpsidissqr[1]);
            const float x0 = 12.0f * kCell, x1 = 13.0f * kCell, z0 = -9.0f * kCell, z1 = -10.0f * kCell;
            const float out = std::max({x0 - p.x, p.x - x1, p.z - z0, z1 - p.z});
            EXPECT_NEAR(out, 1.0f, 1e-3f) << "outside the airport cell";
        }
        if (c.people) { EXPECT_EQ(headings, (std::set<int>{0, 90, 180, 270})); }
    }

    // beyond 4 cells from the eye, or with water at a corner, none
    for (int i = 0; i < 30; i++)
        for (int j = 0; j < 30; j++) is_apt[i][j] = 0;
    is_apt[12][9] = 1;
    stg.drawobjects = 1;
    env.planet = 0;
    for (auto spoil : {+[] { ren.ic_plot = 7; }, +[] { landuse[13][10] = 14; }}) {
        ren.ic_plot = 10;
        landuse[13][10] = kCode;
        spoil();
        autogen_calls.people.clear();
        capture();
        EXPECT_TRUE(autogen_calls.people.empty());
    }
    // the parked-car limit holds the edge cars too, never the people
    ren.ic_plot = 10;
    landuse[13][10] = kCode;
    scn.sqr_max_dis_parked = -1.0f;
    ren.car_size = 0;
    autogen_calls.people.clear();
    capture();
    EXPECT_EQ(autogen_calls.people.size(), 4u);
    EXPECT_EQ(ren.car_size, 0);

    // at the grid's edge the side without a neighbour has no one
    is_apt[12][9] = 0;
    is_apt[0][9] = 1;
    ren.ic_plot = 2;
    autogen_calls.people.clear();
    capture();
    ASSERT_EQ(autogen_calls.people.size(), 3u);
    for (const autogen_person_call& p : autogen_calls.people) EXPECT_GT(p.x, -0.5f) << p.psi;
}


// The figures at the airport edges go out in one run of quads: the same
// triangles, colours and texture coordinates, and the same pixels, as each
// figure drawn alone in its own frame. Cells of 4 m put the four figures of
// a lone airport cell into one close view, lit from the side and textured
// with a patterned picture, so that a wrong normal, corner or texture
// coordinate shows.
TEST_F(AutogenTest, PeopleInOneRunAsEachAlone)
{
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = 4.0f * float(i);
            planexyz[i][j][1] = 0.1f * float((i * 7 + j * 3) % 5);
            planexyz[i][j][2] = -4.0f * float(j);
        }
    is_apt[12][9] = 1;
    ren.view_xyz[0] = 50.0f, ren.view_xyz[1] = 10.0f, ren.view_xyz[2] = -38.0f;
    mnw.totl_time = 0.3f;  // the waving arm between its ends
    glPushAttrib(GL_LIGHTING_BIT | GL_FOG_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT);
    // 200 x 200 pixels over 10 m round the cell's middle, from above at 40
    // degrees, the light low from the side
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5.0, 5.0, -5.0, 5.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(40.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(25.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(-50.0f, -0.2f, 38.0f);
    const GLfloat from[4] = {0.7f, 0.4f, -0.3f, 0.0f}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, from);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1000.0f);
    // the person picture: 8 x 8 texels, each of its own colour
    unsigned char texels[8 * 8 * 3];
    for (int k = 0; k < 64; k++) {
        texels[3 * k] = (unsigned char)(40 + 25 * (k % 8));
        texels[3 * k + 1] = (unsigned char)(40 + 25 * (k / 8));
        texels[3 * k + 2] = (unsigned char)(k % 2 ? 220 : 60);
    }
    const GLuint tex = 195;
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    OGL_bind_forget(0);

    // who stands where
    autogen_calls.people.clear();
    plot_cus_spec();
    const std::vector<autogen_person_call> people = autogen_calls.people;
    ASSERT_EQ(people.size(), 4u);
    autogen_calls.record = false;
    // the pass with its figures taken out, and each drawn alone after it
    const auto alone = [&] {
        autogen_calls.record = true;
        plot_cus_spec();
        autogen_calls.record = false;
        for (const autogen_person_call& p : people) OGL_person(p.x, p.y, p.z, p.psi, 0.0f);
    };
    const auto run = [] { plot_cus_spec(); };

    const auto got = fb_capture(run), want = fb_capture(alone);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GE(got.size(), 4u * 7u * 4u) << "at least four faces of each box of each figure";
    for (std::size_t p = 0; p < got.size(); p++) {
        ASSERT_EQ(got[p].kind, want[p].kind) << p;
        ASSERT_EQ(got[p].v.size(), want[p].v.size()) << p;
        for (std::size_t k = 0; k < got[p].v.size(); k++) {
            const fb_vertex &g = got[p].v[k], &w = want[p].v[k];
            // a thousandth of a pixel (20 pixels a metre)
            EXPECT_TRUE(fb_near(g.x, w.x, 1e-3f) && fb_near(g.y, w.y, 1e-3f) && fb_near(g.z, w.z, 1e-5f))
                << p << "/" << k << ": " << g.x << "," << g.y << " against " << w.x << "," << w.y;
            EXPECT_TRUE(fb_near(g.r, w.r, 1e-4f) && fb_near(g.g, w.g, 1e-4f) && fb_near(g.b, w.b, 1e-4f) &&
                        fb_near(g.a, w.a, 1e-4f))
                << p << "/" << k;
            EXPECT_TRUE(fb_near(g.s, w.s, 1e-6f) && fb_near(g.t, w.t, 1e-6f)) << p << "/" << k;
        }
    }

    const auto pixels = [](const auto& draw) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        std::vector<unsigned char> px(200 * 200 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 200, 200, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const std::vector<unsigned char> a = pixels(run), b = pixels(alone);
    int drawn = 0, apart = 0;
    for (std::size_t k = 0; k < a.size(); k += 3) {
        drawn += (b[k] | b[k + 1] | b[k + 2]) != 0;
        for (std::size_t c = 0; c < 3; c++) apart += std::abs(int(a[k + c]) - int(b[k + c])) > 1;
    }
    EXPECT_GT(drawn, 4 * 100) << "each figure covers a hundred pixels or more";
    EXPECT_EQ(apart, 0) << "colour values more than one grey level apart";

    glDeleteTextures(1, &tex);
    OGL_bind_forget(0);
    glPopAttrib();
}

}  // namespace
