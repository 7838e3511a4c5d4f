// Tile files: finding, parsing and reading a tile into the model, and
// writing the model back through the shared tile writer.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "apps/geoforge/geoforge.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

namespace gf {

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------
namespace {

// The editor reads a tile whole or not at all: a file that ends early, a
// node or a line vertex off the tile, stops the read with its reason. Stray
// words among the objects are passed over; an object off the tile and its
// value are taken as they stand. Numbers follow the file's own mark, and a
// name keeps all 150 characters of its field.
constexpr tile_parse_policy editor_policy = {TILE_ORDER_MARK, TILE_NODE_CODE, TILE_STOP_SHORT | TILE_STOP_LINE_OFF,
                                             false, TILE_NAME_BYTES};

// The parse's records into a tile_parsed; nodes in file order, `row` to a row.
struct parsed_into {
    tile_parsed* out;
    int row;
};

void parsed_node_in(void* to, int i, int j, const tile_parsed_node& n)
{
    tile_parsed* out = static_cast<parsed_into*>(to)->out;
    const int k = j * static_cast<parsed_into*>(to)->row + i;
    out->code[k] = n.code < 0 ? n.code + 10000 : n.code;
    out->elevation[k] = n.elevation;
    out->word[k] = n.word;
}

// Types 1 and 4 are dropped.
void parsed_object_in(void* to, int type, float lat, float lon, float value, const std::string& name)
{
    if (type == 1 || type == 4) return;
    static_cast<parsed_into*>(to)->out->objects.push_back({type, lat, lon, value, name});
}

void parsed_vertex_in(void* to, int layer, float lat, float lon, bool ends)
{
    static_cast<parsed_into*>(to)->out->layers[layer].push_back({lat, lon, ends});
}

static_assert(TEX_SLOTS == TILE_MAX_TEXTURES);
void parsed_texture_in(void* to, int k, const std::string& name, bool in_file)
{
    static_cast<parsed_into*>(to)->out->names[k] = in_file ? name : std::string("Untitled");
}

}  // namespace

// The editor also refuses a name with a ':' anywhere in it.
int tile_name_unsafe(const std::string& name) { return tile_name_escapes(name, true); }

void texture_slot_load(int k, const std::string& path)
{
    const int slot = 1000 + k;
    std::string file, fault;
    if (!path.empty() && OGL_texbmp_user(tex_type_upload, slot, filt_key_mip, path, &file, &fault) == 1) return;
    OGL_texbmp(tex_type_upload, slot, filt_key_mip, "blank.bmp");
}

int custom_name_of(int type, const std::string& path, std::string* rel)
{
    std::string abs = path, name;
    rel_abs_custom_file_path(type, &name, &abs, 0);
    // The tile keeps a name in a field of TILE_NAME_BYTES with its NUL: a
    // longer one would come back cut and name no file.
    if (int(name.size()) > TILE_NAME_BYTES - 1) {
        MACIBM_alert(0, "This file's name is too long for the scenery file:", name,
                     "A name may have at most " + std::to_string(TILE_NAME_BYTES - 1) + " characters.",
                     "Give the file a shorter name or move it up a folder.", ALERT_MESSAGE);
        return 0;
    }
    *rel = name;
    return 1;
}

int tile_parse(const unsigned char* bytes, int size, int planet, int lat0, int lon0, tile_parsed* out,
               std::string* fault)
{
    const int p = planet == 1 ? 1 : 0;
    out->nodes = (file_imax[p] + 1) * (file_jmax[p] + 1);
    out->objects.clear();
    for (std::vector<parsed_vertex>& l : out->layers) l.clear();
    parsed_into into{out, file_imax[p] + 1};
    tile_parse_report r;
    tile_parse_bytes(bytes, size, planet, lat0, lon0, editor_policy,
                     {&into, parsed_node_in, nullptr, parsed_object_in, parsed_vertex_in, nullptr, parsed_texture_in},
                     &r);
    out->version = r.version;
    out->nodes_whole = r.nodes_whole;
    switch (r.result) {
    case TILE_PARSED: return 1;
    case TILE_NOT_A_TILE: *fault = "It is no scenery tile of a version I can read."; break;
    case TILE_SHORT_NODES: *fault = "It ends inside its terrain nodes."; break;
    case TILE_NODE_OFF: *fault = "A terrain node lies outside the tile."; break;
    case TILE_SHORT_OBJECTS: *fault = "It ends inside its objects."; break;
    case TILE_SHORT_LINES: *fault = "It ends inside its lines."; break;
    default: *fault = "A line vertex lies outside the tile."; break;  // TILE_LINE_OFF, the policy's last stop
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
void tile_list_local()
{
    const int la0 = int(env.lat_sou - 0.1f), la1 = int(env.lat_sou + 1.1f);
    const int lo0 = int(env.lon_wes - 0.1f), lo1 = int(env.lon_wes + 1.1f);
    auto in_box = [&](float lat, float lon) {
        return lat >= float(la0) && lat <= float(la1) && lon >= float(lo0) && lon <= float(lo1);
    };
    for (vec_nav_struct& n : vec_nav) n.inreg = in_box(n.lat, n.lon) ? 1 : 0;
    apt_lcl_max = -1;
    for (std::size_t a = 0; a < vec_apt.size() && apt_lcl_max < APT_LCL_DIM - 1; a++)
        if (!vec_apt[a].rwy.empty() && in_box(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = int(a);
}

namespace {

// Maps the tile's file through the region's finder: the first package in
// name order that has it in an accepted version, else the default
// scenery's. Empty path when none; *found tells what was passed over.
std::string tile_find(VMappedFile* map, tile_file_found* found)
{
    unsigned char* bytes = nullptr;
    const int planet = env.planet == 1 ? 1 : 0;
    if (!tile_find_file(planet, int(env.lat_sou), int(env.lon_wes), false, true, map, &bytes, found))
        return std::string();
    return found->path;
}

void tile_texture(int k)
{
    std::string rel = texpath[k], path;
    if (!tile_name_unsafe(rel)) rel_abs_custom_file_path(18, &rel, &path, 1);
    texture_slot_load(k, path);
}

// Each node's terrain word as read, and the word the model gave for it
// right after the read: a node the model still gives that word for is
// written back as read (a rotation digit 0, digits the model does not keep),
// so a save without an edit changes no byte.
int32_t word_read[TILE_I * TILE_J];
int32_t word_model[TILE_I * TILE_J];
bool words_held = false;

void tile_apply(const tile_parsed& t)
{
    const int imax = tile_imax(), jmax = tile_jmax();
    for (int j = 0, k = 0; j <= jmax; j++)
        for (int i = 0; i <= imax; i++, k++) {
            code_to_lat_lon(t.code[k], &planelat[i][j], &planelon[i][j], env.lat_sou, env.lon_wes);
            planexyz[i][j][0] = planexyz[i][j][2] = 0.0f;
            planexyz[i][j][1] = float(t.elevation[k]);
            code_to_state(&landuse[i][j], planest[i][j], &tex_polys[i][j], &i_in[i][j], &j_in[i][j],
                          &ter_body_id[i][j], t.word[k]);
            word_read[k] = t.word[k];
            word_model[k] = state_to_code(i, j);
        }
    words_held = true;
}

void tile_apply_contents(const tile_parsed& t)
{
    for (const parsed_object& ob : t.objects) {
        if (ob.type == 8 && tile_name_unsafe(ob.name)) continue;
        std::string rel = ob.type == 8 ? ob.name : std::string(1, char('0' + ob.type)), path;
        rel_abs_custom_file_path(5, &rel, &path, 1);
        build_obs(ob.lon, ob.lat, ob.value, 0.0f, path, ob.type, 10);
    }
    buc_struct& b = buc[0][0];
    std::vector<vec_lin_struct>* layer[6] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                             &b.vec_power, &b.vec_taxis, &b.vec_river};
    for (int l = 0; l < 6; l++)
        for (const parsed_vertex& v : t.layers[l]) {
            vec_lin_struct e{};
            e.data[0] = v.lat;
            e.data[1] = v.lon;
            e.data[8] = v.ends ? -999.0f : 1.0f;
            layer[l]->push_back(e);
        }
    for (int k = 0; k < TEX_SLOTS; k++) {
        texpath[k] = t.names[k];
        if (texpath[k] != "Untitled") tile_texture(k);
    }
}

// The package tile the last read found damaged (its package stays the
// current one): the next save keeps its bytes aside and takes its place,
// where the next read of the tile, here and in the simulator, looks first.
std::string damaged_tile;

// The terrain the simulator shows in place of a damaged tile, into the
// model: for a package's tile the default scenery's, for a default tile its
// nodes where they were read whole; else the flat sea. Says which.
void env_read_damaged(const std::string& path, const std::string& fault, tile_parsed* parsed)
{
    std::string start;
    bool applied = false;
    if (!damaged_tile.empty()) {
        unsigned char* bytes = nullptr;
        VMappedFile map(nullptr, &bytes);
        tile_file_found f;
        std::string def_fault;
        const int planet = env.planet == 1 ? 1 : 0;
        if (tile_find_file(planet, int(env.lat_sou), int(env.lon_wes), true, true, &map, &bytes, &f) &&
            tile_parse(map.begin(), int(map.size() > 0x7fffffff ? 0x7fffffff : map.size()), env.planet,
                       int(env.lat_sou), int(env.lon_wes), parsed, &def_fault)) {
            tile_apply(*parsed);
            check_env();
            tile_apply_contents(*parsed);
            applied = true;
            std::string shown = f.path;
            set_dir_chars(&shown);
            start = "The tile starts from the default scenery's, as the simulator shows it: " + shown;
        }
    } else if (parsed->nodes_whole) {
        tile_apply(*parsed);
        check_env();
        applied = true;
        start =
            "The tile starts from its terrain, as the simulator shows it, without its objects, lines and "
            "textures.";
    }
    if (!applied) {
        tile_flat();
        check_env();
        start = "The tile starts as a flat sea at 0 m, as the simulator shows it.";
    }
    MACIBM_alert(0, "This scenery file is damaged, so I did not load it:", path, fault,
                 damaged_tile.empty() ? start : start + " A save keeps the damaged file aside.", ALERT_MESSAGE);
}

int env_read()
{
    words_held = false;
    damaged_tile.clear();
    vec_mod.clear();
    buc_struct& b = buc[0][0];
    for (auto* v : {&b.vec_roads, &b.vec_trail, &b.vec_rails, &b.vec_power, &b.vec_taxis, &b.vec_river}) v->clear();
    b.vec_ins.clear();
    tile_list_local();

    stl.custom_scene_path.clear();
    unsigned char* bytes = nullptr;
    VMappedFile map(nullptr, &bytes);
    tile_file_found where;
    const std::string path = tile_find(&map, &where);

    static std::unique_ptr<tile_parsed> parsed;
    if (!parsed) parsed = std::make_unique<tile_parsed>();
    std::string fault;
    int found = 0;
    if (!where.passed_over.empty() && !where.custom) {
        // A package's tile that is no tile file at all (an empty file,
        // random bytes) is damaged as any other: its package stays the one
        // a save goes to.
        damaged_tile = where.passed_over;
        stl.custom_scene_path = where.passed_over_package;
        std::string shown = damaged_tile;
        set_dir_chars(&shown);
        env_read_damaged(shown, "It is no scenery tile of a version I can read.", parsed.get());
    } else if (!path.empty()) {
        found = tile_parse(map.begin(), int(map.size() > 0x7fffffff ? 0x7fffffff : map.size()),
                           env.planet, int(env.lat_sou), int(env.lon_wes), parsed.get(), &fault);
        if (!found) {
            damaged_tile = stl.custom_scene_path.empty() ? std::string() : path;
            env_read_damaged(path, fault, parsed.get());
        }
    }

    if (found) {
        tile_apply(*parsed);
        check_env();
        tile_apply_contents(*parsed);
    } else if (path.empty() && damaged_tile.empty()) {
        tile_flat();
        check_env();
    }

    env.lo_x = env.lon_wes;
    env.hi_x = env.lon_wes + 1.0f;
    env.lo_z = env.lat_sou;
    env.hi_z = env.lat_sou + 1.0f;
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.lo_z;
    stg.map_tex_app = -49;
    stg.vec_typ_sel = 0;
    stg.vec_ind_sel = 0;
    stg.env_dirty = 0;
    return found;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
bool on_tile(float lat, float lon)
{
    return lat >= env.lat_sou && lat <= env.lat_sou + 1.0f && lon >= env.lon_wes && lon <= env.lon_wes + 1.0f;
}

void refuse(const char* what)
{
    MACIBM_alert(0, what, "", "", "", ALERT_MESSAGE);
}

// The objects of the model, with names relative to the package `pkg`; 0
// after the message of an object off the tile.
int write_objects(const std::string& pkg, tile_file* t)
{
    const std::string held = stl.custom_scene_path;
    stl.custom_scene_path = pkg;
    int ok = 1;
    for (const vec_ins_struct& ins : buc[0][0].vec_ins) {
        if (ins.mod < 0 || std::size_t(ins.mod) >= vec_mod.size()) continue;
        const int type = vec_mod[ins.mod].mod_type;
        if (type < 2 || type > 8) continue;
        ::tile_object ob{type, ins.xyzpsi[2], ins.xyzpsi[0], ins.xyzpsi[3], std::string()};
        if (!on_tile(ob.lat, ob.lon)) {
            // where it stands, so that it can be found and moved back
            char at[80];
            std::snprintf(at, sizeof at, "latitude %.4f, longitude %.4f", double(ob.lat), double(ob.lon));
            MACIBM_alert(0, "Object latitude and longitude out of the scenery file area!", "The first one stands at",
                         at, "", ALERT_MESSAGE);
            ok = 0;
            break;
        }
        if (type == 8) {
            std::string abs = vec_mod[ins.mod].path;
            rel_abs_custom_file_path(5, &ob.name, &abs, 0);
        }
        t->objects.push_back(ob);
    }
    stl.custom_scene_path = held;
    return ok;
}

// The six layers as chains; 0 after the message of a vertex without its
// chain mark or off the tile.
int write_layers(tile_file* t)
{
    buc_struct& b = buc[0][0];
    const std::vector<vec_lin_struct>* layer[6] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                                   &b.vec_power, &b.vec_taxis, &b.vec_river};
    for (int l = 0; l < TILE_LAYERS; l++) {
        std::vector<int32_t> chain;
        std::vector<tile_taxi_vertex> taxi;
        for (const vec_lin_struct& v : *layer[l]) {
            const float lat = v.data[0], lon = v.data[1], mark = v.data[8];
            if (!(std::fabs(mark) >= 0.5f)) {
                refuse("Un-inited data to be output!");
                return 0;
            }
            if (!on_tile(lat, lon)) {
                refuse("Lat lon out of range for linear segment!");
                return 0;
            }
            const bool ends = mark < 0.0f;
            if (l == TILE_TAXIS) {
                taxi.push_back({lat, lon});
                if (ends) t->taxi_chains.push_back(std::move(taxi)), taxi.clear();
                continue;
            }
            int32_t code = lat_lon_to_code(lat, lon, env.lat_sou, env.lon_wes);
            // Code 0 cannot carry the end's sign, and a going-on 99 would
            // read as the layer's end: both move by 1 / 9999 of a degree.
            if (ends && code == 0) code = 1;
            if (!ends && code == 99) code = 100;
            chain.push_back(code);
            if (ends) t->chains[l].push_back(std::move(chain)), chain.clear();
        }
        // a last chain left open ends with its layer
        if (!chain.empty()) {
            if (chain.back() == 0) chain.back() = 1;
            t->chains[l].push_back(std::move(chain));
        }
        if (!taxi.empty()) t->taxi_chains.push_back(std::move(taxi));
    }
    return 1;
}

void write_nodes_and_names(tile_file* t)
{
    const int imax = tile_imax(), jmax = tile_jmax();
    bool used[TEX_SLOTS] = {};
    for (int j = 0; j <= jmax; j++)
        for (int i = 0; i <= imax; i++) {
            const int32_t code = lat_lon_to_code(planelat[i][j], planelon[i][j], env.lat_sou, env.lon_wes);
            // The file stores whole metres, cut toward zero from the
            // elevation + 10000; the writer rounds what it is given.
            const float ele = float(std::trunc(double(planexyz[i][j][1]) + 10000.0) - 10000.0);
            const int k = j * (imax + 1) + i;
            int32_t word = state_to_code(i, j);
            if (words_held && word == word_model[k]) word = word_read[k];
            t->nodes.push_back({code, ele, word});
            if (landuse[i][j] >= 1000 && landuse[i][j] < 1000 + TEX_SLOTS) used[landuse[i][j] - 1000] = true;
        }
    int last = -1;
    for (int k = 0; k < TEX_SLOTS; k++) {
        if (!used[k]) texpath[k] = "Untitled";
        if (texpath[k] != "Untitled") last = k;
    }
    for (int k = 0; k <= last; k++) t->textures.push_back(texpath[k]);
}

int env_write()
{
    check_env();
    const int planet = env.planet == 1 ? 1 : 0;
    std::string name;
    return_latlon_str_ENV(int(env.lat_sou), int(env.lon_wes), &name);
    const bool new_package = !has_cus_scene();
    const std::string pkg = new_package ? cus_path + "New Custom Scenery:" : stl.custom_scene_path;

    tile_file t;
    if (!write_objects(pkg, &t) || !write_layers(&t)) return 0;
    write_nodes_and_names(&t);

    std::string path;
    if (new_package) {
        stl.custom_scene_path = pkg;
        const std::string nav = pkg + (planet == 1 ? "Mars nav data:" : "Earth nav data:");
        make_dir(cus_path);
        make_dir(pkg);
        make_dir(nav);
        make_dir(nav + name.substr(0, name.size() - 11));
        path = nav + name;
    } else if (!damaged_tile.empty()) {
        path = damaged_tile;
    } else {
        path = pkg + (planet == 1 ? "Mars Nav Data:" : "Earth Nav Data:") + name;
    }
    set_dir_chars(&path);

    auto could_not = [&] {
        MACIBM_alert(0, "Could not save the file!", "Could you be missing the folder that this ENV file must sit inside?",
                     path, "", ALERT_MESSAGE);
        return 0;
    };
    if (!ouf_open(path, 17, TILE_VERSION)) return could_not();
    const std::string bytes = tile_bytes(t);
    ouf.write(bytes.data() + 5, std::streamsize(bytes.size() - 5));
    if (!ouf.good()) {
        ouf.discard();
        ouf.clear();
        return could_not();
    }
    // The damaged file is kept under a name of its own before the new one
    // takes its place, and put back when that fails.
    std::string aside;
    if (!damaged_tile.empty()) {
        aside = IO_keep_aside(path);
        if (aside.empty()) {
            ouf.discard();
            ouf.clear();
            MACIBM_alert(0, "Could not save the file!", "I could not move the damaged scenery file aside:", path,
                         "It is left as it was.", ALERT_MESSAGE);
            return 0;
        }
    }
    const bool done = ouf.commit();
    ouf.clear();
    if (!done) {
        if (!aside.empty()) std::rename(aside.c_str(), IO_resolve_path(path).c_str());
        return could_not();
    }
    if (!aside.empty()) {
        damaged_tile.clear();
        MACIBM_alert(0, "The damaged scenery file was kept aside as:", aside, "The tile was saved in its place:", path,
                     ALERT_MESSAGE);
    }
    return 1;
}

}  // namespace

int IO_env(int mode)
{
    if (mode == 0) return env_read();
    if (mode == 1) return env_write();
    return 0;
}

}  // namespace gf
