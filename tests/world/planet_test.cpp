// Planet constants, the custom-scenery airport merge, the GPS index limits,
// and the whole navigation-data load with its planet globe (under Xvfb).
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/text_table.h"
#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "tests/world/navdb_test_support.h"

namespace {

class PlanetTest : public NavdbTest {};

TEST_F(PlanetTest, EarthAndMarsConstants)
{
    set_planet_specs(1);
    EXPECT_EQ(env.planet, 1);
    EXPECT_EQ(con.planet_mu, 4.2845e13f);
    EXPECT_EQ(con.planet_rad, 3396200.0f);
    EXPECT_EQ(con.sl_T_cel, -60.0f);
    EXPECT_EQ(con.sl_P_pas, 920.0f);
    EXPECT_EQ(con.sl_r_met, 0.01505f);
    EXPECT_EQ(nav.baro_setting_HG, 0.3676f);
    EXPECT_NEAR(con.planet_deg_mtrs, 59168.57f, 0.01f);
    const con_struct mars = con;

    // a planet of its own keeps the constants and recomputes only the degree
    con.planet_deg_mtrs = 0.0f;
    set_planet_specs(2);
    EXPECT_EQ(env.planet, 2);
    EXPECT_EQ(std::memcmp(&con, &mars, sizeof con), 0);

    set_planet_specs(0);
    EXPECT_EQ(double(con.planet_mu), 398601184346112.0);
    EXPECT_EQ(con.planet_rad, 6378145.0f);
    EXPECT_EQ(con.planet_mu_air, 1.7894e-5f);
    EXPECT_EQ(con.planet_rho_water, 1000.0f);
    EXPECT_EQ(con.sl_T_cel, 15.0f);
    EXPECT_EQ(con.sl_P_pas, 101325.0f);
    EXPECT_EQ(con.sl_r_met, 1.225f);
    EXPECT_EQ(nav.baro_setting_HG, 29.92f);
    EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
    const con_struct earth = con;
    set_planet_specs(1);
    set_planet_specs(0);
    EXPECT_EQ(std::memcmp(&con, &earth, sizeof con), 0);  // bit for bit
}

std::string airport(const char* id, const char* name)
{
    return std::string("1 0 0 0 ") + id + " " + name + "\n10 1 2 16 0 100 0 0 50 0 1 0 0 0 1\n";
}

class MergeTest : public NavdbTest {
protected:
    // The default set: AP00 ... AP19, with ABCD at index 17.
    void default_set(const std::string& extra = "")
    {
        std::string body;
        for (int k = 0; k < 20; k++) {
            char id[16];
            std::snprintf(id, sizeof id, "AP%02d", k);
            body += airport(k == 17 ? "ABCD" : id, k == 17 ? "Default ABCD" : "Default");
        }
        put(earth("apt.dat"), "I\n715 c\n" + body + extra + "99\n");
        ASSERT_EQ(IO_apt(0, ""), 1);
    }
    // Lists the packages as the folder listing would (sorted by name).
    int packages(std::initializer_list<std::pair<const char*, std::string>> list)
    {
        int n = 0;
        for (const auto& p : list) {
            g_path[n] = cus_path + p.first + "/";
            g_file[n] = p.first;
            g_file_type[n] = 1;
            if (!p.second.empty()) put(g_path[n] + "Earth nav data/apt.dat", "I\n715 c\n" + p.second + "99\n");
            n++;
        }
        return n;
    }
};

TEST_F(MergeTest, PackageAirportTakesOverTheIndexOfItsIdentifier)
{
    default_set();
    const int n = packages({{"Pack", airport("NEW1", "New one") + airport("ABCD", "Package ABCD")}});
    WORLD_merge_custom_airports(n);
    ASSERT_EQ(vec_apt.size(), 21u);  // 22 after appending, one replaced and removed
    EXPECT_EQ(vec_apt[17].apt_name, "Package ABCD");
    EXPECT_STREQ(vec_apt[20].apt_id, "NEW1");
    EXPECT_EQ(apt_hash.at(apt_hash_key("ABCD")), 17);
    EXPECT_EQ(apt_hash.at(apt_hash_key("NEW1")), 20);
    EXPECT_EQ(apt_hash.size(), vec_apt.size());
}

TEST_F(MergeTest, FirstFolderWinsAndXXXXNeverSurvives)
{
    default_set(airport("XXXX", "Default placeholder"));
    const int n = packages({{"A", airport("ABCD", "From A")},
                            {"B", airport("ABCD", "From B") + airport("XXXX", "B placeholder") + airport("NEWB", "B new")},
                            {"C", ""}});  // a package without an airport file
    WORLD_merge_custom_airports(n);
    ASSERT_EQ(vec_apt.size(), 21u);
    EXPECT_EQ(vec_apt[17].apt_name, "From A");
    EXPECT_STREQ(vec_apt[20].apt_id, "NEWB");
    for (const vec_apt_struct& a : vec_apt) EXPECT_STRNE(a.apt_id, "XXXX");
    // the hash names each key's first airport in the merged vector
    for (const auto& [key, index] : apt_hash) {
        ASSERT_LT(index, int(vec_apt.size()));
        EXPECT_EQ(apt_hash_key(vec_apt[index].apt_id), key);
        for (int j = 0; j < index; j++) EXPECT_NE(apt_hash_key(vec_apt[j].apt_id), key);
    }
}

// A package's airport file that is no airport file is named once and left
// out; the other packages' airports and the default set stand.
TEST_F(MergeTest, APackageAirportFileOfNoAirportsIsNamed)
{
    std::string junk;
    unsigned v = 77;
    for (int i = 0; i < 3000; i++) junk += char((v = v * 1103515245u + 12345u) >> 16);
    for (const char* lang : {"english", "spanish"})
        for (const std::string& bytes : {junk, std::string()}) {
            SCOPED_TRACE(std::string(bytes.empty() ? "empty" : "random bytes") + " in " + lang);
            const text_table_scope table(lang);  // told in the language's words
            ASSERT_TRUE(table.loaded());
            ASSERT_FALSE(stl.text[994].empty());
            default_set();
            const int n = packages({{"A bad", ""}, {"B good", airport("NEW1", "New one")}});
            const std::string bad = put(g_path[0] + "Earth nav data/apt.dat", bytes);
            alert_trial = 1;
            alert_trial_verdict.clear();
            WORLD_merge_custom_airports(n);
            alert_trial = 0;
            EXPECT_NE(alert_trial_verdict.find(stl.text[994]), std::string::npos) << alert_trial_verdict;
            EXPECT_NE(alert_trial_verdict.find(stl.text[995]), std::string::npos) << alert_trial_verdict;
            EXPECT_EQ(alert_trial_verdict.find("This airport file is damaged") != std::string::npos,
                      std::string(lang) == "english")
                << alert_trial_verdict;
            EXPECT_NE(alert_trial_verdict.find(bad), std::string::npos) << alert_trial_verdict;
            ASSERT_EQ(vec_apt.size(), 21u);
            EXPECT_STREQ(vec_apt[20].apt_id, "NEW1");
            EXPECT_EQ(read_file(bad), bytes) << "the file is kept";
        }
}

TEST_F(MergeTest, MarsPackagesAndNoPackages)
{
    env.planet = 1;
    put(mar_path + "apt.dat", "I\n715 c\n" + airport("MAR1", "Base") + "99\n");
    ASSERT_EQ(IO_apt(0, ""), 1);
    g_path[0] = cus_path + "Pack/";
    put(g_path[0] + "Earth nav data/apt.dat", "I\n715 c\n" + airport("MAR1", "Earth file") + "99\n");
    put(g_path[0] + "Mars nav data/apt.dat", "I\n715 c\n" + airport("MAR1", "Mars file") + "99\n");
    WORLD_merge_custom_airports(1);
    ASSERT_EQ(vec_apt.size(), 1u);
    EXPECT_EQ(vec_apt[0].apt_name, "Mars file");
    WORLD_merge_custom_airports(0);
    EXPECT_EQ(vec_apt.size(), 1u);
}

// Saving the merged airports writes each record back to the file it was read
// from: the planet's file keeps the record a package took over and its own
// credit line, byte for byte; an edited package airport goes to its package.
TEST_F(MergeTest, ASaveWritesEachAirportToItsOwnFile)
{
    navdb_program = APP_SCENERY_EDITOR;
    std::string def_file, a_file, b_file;
    {
        // the files as the editor's writer gives them
        const std::string dat = "I\n715 c\n";
        put(ear_path + "tmp.dat", dat + airport("AP01", "One") + airport("ABCD", "Default ABCD") +
                                      airport("AP02", "Two") + airport("DUPE", "Default dupe") + "99\n");
        ASSERT_EQ(IO_apt(0, ear_path + "tmp.dat"), 1);
        copyright_apt = "The planet's own credit";
        ASSERT_EQ(IO_apt(1, earth("apt.dat")), 1);
        const vec_apt_struct abcd = vec_apt[1];
        vec_apt.assign(1, abcd);
        std::filesystem::create_directories(cus_path + "A/Earth nav data");
        std::filesystem::create_directories(cus_path + "B/Earth nav data");
        vec_apt[0].apt_name = "Package A ABCD";
        vec_apt[0].sta.push_back({1.5f, 2.5f, 90.0f, "Ramp"});
        vec_apt.push_back(vec_apt[0]);
        std::strcpy(vec_apt[1].apt_id, "NEWA");
        vec_apt[1].apt_name = "New in A";
        copyright_apt = "Package A's credit";
        ASSERT_EQ(IO_apt(1, cus_path + "A/Earth nav data/apt.dat"), 1);
        vec_apt[0].apt_name = "Package B ABCD";
        std::strcpy(vec_apt[1].apt_id, "DUPE");
        vec_apt[1].apt_name = "Package B dupe";
        copyright_apt = "Package B's credit";
        ASSERT_EQ(IO_apt(1, cus_path + "B/Earth nav data/apt.dat"), 1);
        std::filesystem::remove(ear_path + "tmp.dat");
        def_file = read_file(earth("apt.dat"));
        a_file = read_file(cus_path + "A/Earth nav data/apt.dat");
        b_file = read_file(cus_path + "B/Earth nav data/apt.dat");
    }

    ASSERT_EQ(IO_apt(0, ""), 1);
    const int n = packages({{"A", ""}, {"B", ""}});
    WORLD_merge_custom_airports(n);
    ASSERT_EQ(vec_apt.size(), 5u);
    ASSERT_EQ(vec_apt[1].apt_name, "Package A ABCD");  // A over B over the planet's
    ASSERT_EQ(vec_apt[3].apt_name, "Package B dupe");

    // Saved untouched, every file comes back as it was.
    ASSERT_EQ(IO_apt_save_files(), 1);
    EXPECT_EQ(read_file(earth("apt.dat")), def_file);
    EXPECT_EQ(read_file(cus_path + "A/Earth nav data/apt.dat"), a_file);
    EXPECT_EQ(read_file(cus_path + "B/Earth nav data/apt.dat"), b_file);

    // An edit of package A's ABCD goes to A only; an airport taken out of the
    // list goes from its file only.
    vec_apt[1].apt_name = "Edited in A";
    vec_apt.erase(vec_apt.begin() + 2);  // AP02, the planet's
    ASSERT_EQ(IO_apt_save_files(), 1);
    EXPECT_EQ(read_file(cus_path + "B/Earth nav data/apt.dat"), b_file);
    const std::string def_now = read_file(earth("apt.dat"));
    EXPECT_NE(def_now.find("Default ABCD"), std::string::npos);
    EXPECT_EQ(def_now.find("AP02"), std::string::npos);
    EXPECT_EQ(def_now.rfind("I\n715 The planet's own credit\n", 0), 0u) << def_now.substr(0, 60);
    // the planet's file is its old bytes without AP02's record (each record
    // unchanged keeps its own lines)
    const std::size_t at = def_file.find("\n1 0 0 0 AP02");
    const std::size_t end = def_file.find("\n1 ", at + 1);
    ASSERT_NE(at, std::string::npos) << def_file;
    EXPECT_EQ(def_now, def_file.substr(0, at) + def_file.substr(end));
    const std::string a_now = read_file(cus_path + "A/Earth nav data/apt.dat");
    EXPECT_NE(a_now.find("Edited in A"), std::string::npos);
    EXPECT_EQ(a_now.find("Package A ABCD"), std::string::npos);
    EXPECT_EQ(a_now.rfind("I\n715 Package A's credit\n", 0), 0u);

    // Read again, the edit is where the next merge finds it.
    ASSERT_EQ(IO_apt(0, ""), 1);
    WORLD_merge_custom_airports(n);
    EXPECT_EQ(vec_apt[1].apt_name, "Edited in A");
    EXPECT_EQ(copyright_apt, "Package A's credit");
}

// The four databases read side by side on the pool while the caller goes on;
// a read that ends by an alert is thrown on the caller's thread once all four
// have ended, and the next load starts afresh from the files.
TEST_F(PlanetTest, DatabasesReadSideBySideAndAFailedReadLeavesNothingPending)
{
    navdb_program = APP_SIMULATOR;
    put(earth("fix.dat"), "I\n600 c\n34.1 -117.2 ALPHA\n35.0 -118.0 BRAVO\n99\n");
    put(earth("awy.dat"), "I\n640 c\nA 1 2 B 3 4 1 0 0 V1\n99\n");
    put(earth("nav.dat"), "I\n740 c\n3 1 2 100 11000 40 5 ABC VOR\n99\n");
    // an airport with the same runway twice is fatal to the airport read
    put(earth("apt.dat"), "I\n715 c\n" + airport("KBAD", "Bad") + "10 1 2 16 0 100 0 0 50 0 1 0 0 0 1\n" +
                              airport("KSBD", "San Bernardino") + "99\n");
    THREAD_Init();
    read_planet_navdb_begin();
    read_planet_navdb_begin();  // a second start while the reads run adds none
    EXPECT_THROW(read_planet_navdb(), VException);

    put(earth("apt.dat"), "I\n715 c\n" + airport("KSBD", "San Bernardino") + airport("KAAA", "Alpha") + "99\n");
    vec_fix.clear();
    vec_awy.clear();
    read_planet_navdb_begin();
    read_planet_navdb();
    THREAD_Cleanup();
    EXPECT_EQ(vec_fix.size(), 2u);
    EXPECT_EQ(vec_awy.size(), 1u);
    EXPECT_EQ(vec_nav.size(), 7u);  // with the carriers' aids
    ASSERT_EQ(vec_apt.size(), 2u);
    EXPECT_EQ(vec_apt[0].apt_name, "San Bernardino");
}

// An airport file cut short, read on a worker: the airports before the cut
// are kept and the message naming the file comes on the caller's thread.
TEST_F(PlanetTest, AnAirportFileCutShortIsNamedOnTheCallersThread)
{
    navdb_program = APP_SIMULATOR;
    const std::string whole = "I\n715 c\n" + airport("KSBD", "San Bernardino") + airport("KAAA", "Alpha") + "99\n";
    const std::string path = put(earth("apt.dat"), whole.substr(0, whole.find("KAAA") + 33));
    THREAD_Init();
    alert_trial = 1;
    alert_trial_verdict.clear();
    read_planet_navdb_begin();
    EXPECT_NO_THROW(read_planet_navdb());
    alert_trial = 0;
    THREAD_Cleanup();
    EXPECT_NE(alert_trial_verdict.find(path), std::string::npos) << alert_trial_verdict;
    ASSERT_GE(vec_apt.size(), 1u);
    EXPECT_EQ(vec_apt[0].apt_name, "San Bernardino");
}

// The whole load with a GL context: databases, limits and the globe.
class ReadPlanetNavTest : public NavdbTest {
protected:
    void SetUp() override
    {
        NavdbTest::SetUp();
        ASSERT_TRUE(gl_test_context(640, 480));
    }
};

TEST_F(ReadPlanetNavTest, LoadsEveryDatabaseLimitsTheGpsAndBuildsTheGlobe)
{
    put(earth("apt.dat"), "I\n715 c\n" + airport("KSBD", "San Bernardino") + airport("KAAA", "Alpha") + "99\n");
    put(earth("nav.dat"), "I\n740 c\n3 1 2 100 11000 40 5 ABC VOR\n99\n");
    put(earth("awy.dat"), "I\n640 c\nA 1 2 B 3 4 1 0 0 V1\n99\n");
    // no fix.dat: the fix list stays empty
    THREAD_Init();
    nav.gps_type = 11;
    nav.gps_apt_index = 9;
    nav.gps_vor_index = -4;
    nav.gps_ndb_index = 3;
    nav.gps_fix_index = 5;
    nav.gps_use_index = 3;
    ren.DL_planet_map = 0;
    read_planet_nav();
    THREAD_Cleanup();
    EXPECT_EQ(vec_apt.size(), 2u);
    EXPECT_EQ(vec_nav.size(), 7u);
    EXPECT_EQ(vec_awy.size(), 1u);
    EXPECT_TRUE(vec_fix.empty());
    EXPECT_EQ(nav.gps_apt_index, 1);
    EXPECT_EQ(nav.gps_vor_index, 0);
    EXPECT_EQ(nav.gps_ndb_index, 3);
    EXPECT_EQ(nav.gps_fix_index, -1);
    EXPECT_EQ(nav.gps_use_index, -1);
    ASSERT_NE(ren.DL_planet_map, 0);
    EXPECT_TRUE(glIsList(GLuint(ren.DL_planet_map)));

    // Draw the globe at half size with unit matrices, so window coordinates
    // give the object coordinates back.
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(0.5f, 0.5f, 0.5f);
    glDisable(GL_CULL_FACE);  // both hemispheres come back
    // feedback: every polygon with its vertices (x, y, z, colour, s, t, r, q)
    std::vector<GLfloat> buf(1 << 23);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(GLuint(ren.DL_planet_map));
    const GLint n = glRenderMode(GL_RENDER);
    ASSERT_GT(n, 0);
    std::set<std::pair<int, int>> strips;  // (half, band)
    bool south_pole = false;
    for (GLint k = 0; k < n;) {
        ASSERT_EQ(int(buf[k]), GL_POLYGON_TOKEN);
        const int count = int(buf[k + 1]);
        k += 2;
        float t_min = 2.0f, z_sum = 0.0f;
        for (int v = 0; v < count; v++, k += 11) {
            const float x = (buf[k] / 320.0f - 1.0f) * 2.0f;
            const float y = (buf[k + 1] / 240.0f - 1.0f) * 2.0f;
            const float z = (buf[k + 2] * 2.0f - 1.0f) * 2.0f;
            const float s_tex = buf[k + 7], t_tex = buf[k + 8];
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.01f);
            if (std::fabs(y + 1.0f) < 1e-3f && std::fabs(x) < 1e-3f && std::fabs(z) < 1e-3f && t_tex < 1e-4f)
                south_pole = true;
            EXPECT_GE(s_tex, -1e-4f);
            EXPECT_LE(s_tex, 1.0f + 1e-4f);
            t_min = std::min(t_min, t_tex);
            z_sum += z;
        }
        // the first half lies on the +z side (sin i >= 0)
        strips.insert({z_sum < 0.0f ? 1 : 0, int(std::lround(t_min * 180.0f))});
    }
    EXPECT_TRUE(south_pole);
    EXPECT_EQ(strips.size(), 2u * 180u);
}

}  // namespace
