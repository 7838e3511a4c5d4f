/*
 * Sets up and tears down the world the object tests share, with helpers to write files and build
 * models. SetUp points app_path at a scratch folder named after the test and resets global state,
 * so files from put and put_bmp are found there; TearDown restores the path and deletes the
 * folder. A model comes from text through read_obj or from commands through obj_model_of. Puffs
 * are caught by a linker wrapper and gathered in obj_calls.
 */
#include "tests/world/obj/obj_test_support.h"

#include <filesystem>
#include <fstream>

obj_calls_struct obj_calls;

extern "C" {
void __real__Z10spawn_pufffffffffif(float, float, float, float, float, float, float, int, float);

// With the linker's --wrap option, calls to spawn_puff from other object files arrive here, and
// the puff is recorded instead of made. The name holds the mangled parameter list, so a changed
// signature needs a changed name.
void __wrap__Z10spawn_pufffffffffif(float x, float y, float z, float vx, float vy, float vz, float size1,
                                    int color1, float alpha1)
{
    obj_calls.puffs.push_back({x, y, z, vx, vy, vz, size1, color1, alpha1});
}
}

void ObjTest::SetUp()
{
    ASSERT_TRUE(ogl_2d_setup()) << "no OpenGL context (run under Xvfb)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::absolute(std::string("scratch_obj_") + info->test_suite_name() + "_" + info->name())
               .string() +
           "/";
    // A run that was broken off may have left files here, and tests of missing files need an empty
    // folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    saved_app_path_ = app_path;
    app_path = dir_;
    vec_mod.clear();
    veh[0].cockpit_M = -1;
    obj_calls = obj_calls_struct{};
    ren.lite_rat_on = 1.0f;
    ren.zoom_act = 1.0f;
    ren.deg_per_mtr_x = ren.deg_per_mtr_z = 0.0f;
    ren.final_psi = ren.final_the = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    net.getting_terrain = 0;
    mnw.totl_time = 0.0f;
    mnw.puff05 = 0;
    inf_use = 0;
}

void ObjTest::TearDown()
{
    vec_mod.clear();
    app_path = saved_app_path_;
    obj_calls = obj_calls_struct{};
    std::filesystem::remove_all(dir_);
}

std::string ObjTest::put(const std::string& rel, const std::string& bytes) const
{
    const std::string full = dir_ + rel;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream f(full, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return full;
}

void ObjTest::put_bmp(const std::string& rel) const
{
    // 14 + 40 header bytes, then 4 x 4 pixels of 3 bytes. A row is 12 bytes, a multiple of 4, so
    // it needs no padding.
    std::string b(54 + 48, '\0');
    auto u32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; k++) b[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    u32(2, uint32_t(b.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, 4);
    u32(22, 4);
    b[26] = 1;
    b[28] = 24;
    u32(34, 48);
    for (int k = 54; k < int(b.size()); k++) b[k] = char(0x80);
    put(rel, b);
}

int ObjTest::read_obj(const std::string& name, const std::string& text, int build_type)
{
    return build_obs(0, 0, 0, 0, put(name, text), 8, build_type);
}

std::vector<int> ObjTest::codes(int M, int L)
{
    std::vector<int> out;
    for (const vec_act_struct& a : vec_mod[M].vec_lod[L].vec_act) out.push_back(a.act);
    return out;
}

int obj_model_of(const std::vector<vec_act_struct>& acts, int tex1, int tex2)
{
    vec_mod.push_back(zero_mod);
    const int M = int(vec_mod.size()) - 1;
    vec_mod[M].path = "hand made " + std::to_string(M);
    vec_mod[M].tex1 = tex1;
    vec_mod[M].tex2 = tex2;
    vec_mod[M].vec_lod.push_back(zero_lod);
    vec_mod[M].vec_lod[0].dis_far_sqr = 1e8f;
    vec_mod[M].vec_lod[0].vec_act = acts;
    // The commands must be in place before these two calls, which differ just in the ninth
    // argument.
    plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    return M;
}

void obj_view()
{
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-200, 200, -200, 200, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_FOG);
}
