// The object tests' world: a scratch program folder with object files and
// textures, an empty model list, the OpenGL test context (under Xvfb), the
// puffs the objects send and a switch to read models as the scenery editor.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "render/render.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/world/navdb_test_support.h"
#include "world/world.h"

struct obj_puff {
    float x, y, z, vx, vy, vz, size;
    int color;
    float alpha;
};

// What the wrappers record.
struct obj_calls_struct {
    std::vector<obj_puff> puffs;
};
extern obj_calls_struct obj_calls;

// Reads as the scenery editor, which keeps every command of a model: the
// running program the platform's table names, for the object's life.
struct EditorReading {
    EditorReading() { platform_imports.program = APP_SCENERY_EDITOR; }
    ~EditorReading() { platform_imports.program = kept_; }
    int kept_ = platform_imports.program;
};

class ObjTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the scratch program folder; its full path.
    std::string put(const std::string& rel, const std::string& bytes) const;
    // A 4 x 4 BMP image below the scratch folder.
    void put_bmp(const std::string& rel) const;
    // build_obs of an object file written from text (network build type 12).
    int read_obj(const std::string& name, const std::string& text, int build_type = 12);

    // Command codes of level L of model M.
    static std::vector<int> codes(int M, int L = 0);
    static const vec_act_struct& act(int M, int L, int C) { return vec_mod[M].vec_lod[L].vec_act[C]; }

    std::string dir_;  // ends with '/'
    std::string saved_app_path_;
};

// A model made by hand on level 0 from (code, dat) commands, compiled like a
// read one; its index.
int obj_model_of(const std::vector<vec_act_struct>& acts, int tex1 = 479, int tex2 = 479);

// An orthographic view 400 m wide around the origin looking down -z, the
// camera at view_xyz = (0, 0, 0).
void obj_view();

// Runs f on a worker thread; the alert it raised, if any.
template <class F>
std::optional<VException> obj_alert_of(F f)
{
    return alert_of(f);
}
