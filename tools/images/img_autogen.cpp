// Auto-placed scenery: the placement files beside a few land-use
// textures (what each cell of that ground carries: trees and forest
// patches, houses, lights, parked cars, a road loop with moving cars) and
// the small objects they name, with their texture, under
// "Custom Scenery/AutoGen".
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_objects.h"
#include "img_parts.h"

namespace img {
namespace {

std::string num(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// The shared texture of the objects: walls in the lower half (a door and
// windows), roof tiles in the upper half.
bool object_texture(const std::string& path)
{
    Canvas cv(128, 128);
    Fbm n(8, 3, 1901);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float u = (x + 0.5f) / 128, v = (y + 0.5f) / 128;
            Rgba c;
            if (v < 0.5f) {
                c = scaled(rgb(206, 192, 168), 1.0f + 0.05f * n.at(u, v));
                float fu = u * 4 - static_cast<int>(u * 4);
                if (v > 0.22f && v < 0.4f && fu > 0.3f && fu < 0.7f) c = rgb(70, 84, 100);  // windows
                if (u > 0.44f && u < 0.56f && v < 0.3f) c = rgb(110, 70, 44);               // door
            } else {
                bool row = static_cast<int>(v * 32) % 2 == 0;
                c = scaled(rgb(150, 62, 44), (row ? 1.0f : 0.85f) * (1.0f + 0.06f * n.at(u, v)));
            }
            c.a = 1;
            cv.at(x, y) = c;
        }
    return save_bmp(path, cv);
}

// A house: four walls (the lower half of the texture) and a gabled roof
// (the upper half), w x d metres, walls h high, ridge along x.
std::string house(const std::string& title, float w, float d, float h, float ridge)
{
    const float x = w / 2, z = d / 2;
    std::string t = "I\n700\n" + title + "\n";
    t += "autogen_walls\n";
    auto quad = [&](const char* kw, const float(*v)[5]) {
        t += std::string(kw) + "\n";
        for (int k = 0; k < 4; ++k)
            t += num(v[k][0]) + " " + num(v[k][1]) + " " + num(v[k][2]) + " " + num(v[k][3]) + " " + num(v[k][4]) + "\n";
    };
    const float front[4][5] = {{-x, 0, -z, 0, 0}, {-x, h, -z, 0, 0.49f}, {x, h, -z, 1, 0.49f}, {x, 0, -z, 1, 0}};
    const float back[4][5] = {{x, 0, z, 0, 0}, {x, h, z, 0, 0.49f}, {-x, h, z, 1, 0.49f}, {-x, 0, z, 1, 0}};
    const float left[4][5] = {{-x, 0, z, 0, 0}, {-x, h, z, 0, 0.49f}, {-x, h, -z, 0.5f, 0.49f}, {-x, 0, -z, 0.5f, 0}};
    const float right[4][5] = {{x, 0, -z, 0, 0}, {x, h, -z, 0, 0.49f}, {x, h, z, 0.5f, 0.49f}, {x, 0, z, 0.5f, 0}};
    t += "ATTR_LOD 0 2500\n";
    for (const auto* q : {front, back, left, right}) quad("quad", q);
    t += "tri\n" + num(-x) + " " + num(h) + " " + num(-z) + " 0 0.3\n" + num(-x) + " " + num(ridge) + " 0 0.25 0.45\n" + num(-x) +
         " " + num(h) + " " + num(z) + " 0.5 0.3\n";
    t += "tri\n" + num(x) + " " + num(h) + " " + num(z) + " 0 0.3\n" + num(x) + " " + num(ridge) + " 0 0.25 0.45\n" + num(x) + " " +
         num(h) + " " + num(-z) + " 0.5 0.3\n";
    const float roof_s[4][5] = {{-x, h, -z, 0, 0.51f}, {-x, ridge, 0, 0, 1}, {x, ridge, 0, 1, 1}, {x, h, -z, 1, 0.51f}};
    const float roof_n[4][5] = {{x, h, z, 0, 0.51f}, {x, ridge, 0, 0, 1}, {-x, ridge, 0, 1, 1}, {-x, h, z, 1, 0.51f}};
    quad("quad", roof_s);
    quad("quad", roof_n);
    t += "end\n";
    return t;
}

struct Spec {
    const char* texture;  // land-use texture in the world folder
    std::string text;
};

std::string header(const char* what) { return std::string("I\n1 version\ncom ") + what + "\n"; }

// A road loop around the cell's middle, with the given corners' inset.
std::string road_loop(float in)
{
    const float a = in, b = 1.0f - in;
    return "roa " + num(a) + " " + num(a) + " 0.02 1\nroa " + num(b) + " " + num(a) + " 0.02 1\nroa " + num(b) + " " + num(b) +
           " 0.02 1\nret " + num(a) + " " + num(b) + " 0.02 1\n";
}

std::vector<Spec> specs()
{
    std::vector<Spec> s;
    // Forests: single trees of the tree atlas's types and canopy patches.
    struct Forest {
        const char* texture;
        int trees[3];
        int canopy;
    };
    const Forest forests[] = {{"forest_conifer", {0, 2, 4}, 0}, {"forest_boreal", {0, 6, 8}, 0}, {"forest_mixed", {0, 1, 2}, 1}, {"forest_broadleaf", {1, 3, 5}, 1}, {"forest_tropical", {1, 5, 7}, 3}};
    for (const Forest& f : forests) {
        std::string t = header("trees and canopy");
        t += "for 0.50 0.50 0.30 0.60 " + std::to_string(f.canopy) + "\n";
        t += "for 0.25 0.75 0.20 0.40 " + std::to_string(f.canopy + 2 > 3 ? f.canopy : f.canopy + 2) + "\n";
        const float at[6][2] = {{0.15f, 0.2f}, {0.4f, 0.15f}, {0.8f, 0.3f}, {0.7f, 0.7f}, {0.3f, 0.85f}, {0.85f, 0.85f}};
        for (int k = 0; k < 6; ++k)
            t += "tre " + num(at[k][0]) + " " + num(at[k][1]) + " 0.10 0.80 " + std::to_string(f.trees[k % 3]) + "\n";
        t += "end\n";
        s.push_back({f.texture, t});
    }
    // Towns: houses along a road loop, street lights and parked cars.
    struct Town {
        const char* texture;
        float chance;
    };
    for (const Town& w : {Town{"town_outskirts", 0.5f}, Town{"town_residential", 0.8f}, Town{"crops_towns", 0.3f}}) {
        std::string t = header("houses along a lane");
        const float at[4][3] = {{0.3f, 0.12f, 0}, {0.7f, 0.12f, 0}, {0.3f, 0.88f, 180}, {0.7f, 0.88f, 180}};
        for (const auto& h : at) {
            t += "obj " + num(h[0]) + " " + num(h[1]) + " 0.03 " + num(w.chance) + " " + num(h[2]) + " autogen_house_a\n";
            t += "ran autogen_house_b\n";
        }
        for (float x : {0.2f, 0.5f, 0.8f}) t += "lit " + num(x) + " 0.25 0.00 0.90 5.00 10 9 6\n";
        t += "car 0.45 0.22 0.02 0.50 90\n";
        t += "car 0.55 0.78 0.02 0.50 270\n";
        t += road_loop(0.25f);
        t += "end\n";
        s.push_back({w.texture, t});
    }
    // Farmland: a barn by a track, a tractor's loop.
    {
        std::string t = header("a farm");
        t += "obj 0.20 0.20 0.05 0.40 30 autogen_barn\n";
        t += "tre 0.30 0.15 0.05 0.50 1\n";
        t += "car 0.25 0.30 0.02 0.30 120\n";
        t += road_loop(0.1f);
        t += "end\n";
        s.push_back({"cropland", t});
    }
    return s;
}

}  // namespace

bool make_autogen(const std::string& app)
{
    const std::string ag = app + "/Custom Scenery/AutoGen";
    const std::string world = app + "/Resources/bitmaps/terrain/-90+90 -180+180";
    if (!make_dirs(ag + "/custom objects") || !make_dirs(ag + "/custom object textures") || !make_dirs(world)) {
        std::fprintf(stderr, "make_images: cannot make the autogen folders under %s\n", app.c_str());
        return false;
    }
    struct Obj {
        const char* name;
        std::string text;
    };
    const Obj objects[] = {{"autogen_house_a", house("Autogen house: one storey, gabled roof", 10, 8, 3, 5.5f)},
                           {"autogen_house_b", house("Autogen house: two storeys, gabled roof", 9, 9, 6, 8.5f)},
                           {"autogen_barn", house("Autogen barn: long and low", 24, 12, 5, 9)}};
    for (const Obj& o : objects) {
        const std::string path = ag + "/custom objects/" + o.name + ".obj";
        if (!write_text(path, o.text)) {
            std::fprintf(stderr, "make_images: cannot write %s\n", path.c_str());
            return false;
        }
    }
    if (!object_texture(ag + "/custom object textures/autogen_walls.bmp")) return false;
    for (const Spec& s : specs()) {
        const std::string path = world + "/" + s.texture + "0_000.txt";
        if (!write_text(path, s.text)) {
            std::fprintf(stderr, "make_images: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace img
