// The land-use table: which terrain texture draws each land-use code, which
// textures are water, and the check that the terrain pictures are there.
#include <string>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

namespace {

constexpr int landuse_rows = 80;
constexpr int landuse_codes_last = REN_LANDUSE_CODES - 1;  // codes 0 ... 96

bool is_water_code(int code) { return code == 14 || code == 15; }

}  // namespace

// A table damaged part way (cut short, a code or a name garbled) is told
// once, naming the file; the rows read before the damage stay, and every
// class no row named draws with texture 0, as the table's own rule has it.
// Only a table missing everywhere ends the start.
static void landuse_damaged(const std::string& path, const std::string& what, int row)
{
    MACIBM_alert(0, "A 'land_use.txt' file is damaged; the rows after the damage are left out:", path,
                 what + " (row " + std::to_string(row + 1) + ").", "Re-install it or revert to a backup of it!",
                 ALERT_MESSAGE);
}

void MACIBM_read_landuse()
{
    const std::string path = bmp_path + "terrain:land_use.txt";
    const io_soft_scope soft;
    if (!inf_open(path, 0, 3, 1)) {
        if (inf[inf_use].is_open()) inf[inf_use].close();
        if (IO_path_exists(path)) {
            landuse_damaged(path, "It does not start as a land-use table does", -1);
            return;
        }
        MACIBM_alert(0, "Could not open the land_use file!", "You should re-install Aviora!", "Exact path is:",
                     path, ALERT_FATAL);
        return;
    }
    for (int i = 0; i < 5; i++) lin_scan(path);

    // Each row's texture name and the texture it was given.
    std::string row_name[landuse_rows];
    int row_tex[landuse_rows];

    for (int k = 0; k < landuse_rows; k++) {
        wrd_scan(C_s, CS_DIM, 0);
        const int code = int_scan(path);
        if (!inf[inf_use].is_open() || inf[inf_use].fail()) {
            landuse_damaged(path, "It ends early", k);
            break;
        }
        if (code < 0 || code > landuse_codes_last) {
            landuse_damaged(path, "Invalid land-use " + std::to_string(code), k);
            break;
        }
        str_scan(C_s, CS_DIM, 0);
        row_name[k] = C_s;
        // A row before the last one that the file's end cuts off (no line end
        // after its name) names a texture only in part: it is left out, not
        // looked for under a name no row gives.
        if (inf[inf_use].fail() && k < landuse_rows - 1) {
            landuse_damaged(path, "It ends early", k);
            break;
        }
        if (row_name[k].empty()) {
            landuse_damaged(path, "A row names no texture", k);
            break;
        }

        // A name given before shares that row's texture.
        bool already_found = false;
        for (int j = 0; j < k; j++) {
            if (row_name[j] == row_name[k]) {
                row_tex[k] = row_tex[j];
                already_found = true;
            }
        }
        if (!already_found) {
            const int n = ren.num_land_texes;
            if (n >= REN_LAND_TEXES) {
                landuse_damaged(path, "Too many land-use textures! Maximum allowable is 50", k);
                break;
            }
            if (n >= 1 && is_water_code(code) && !ren.tex_is_water[n - 1]) {
                landuse_damaged(path,
                                "I found a water land-use type declared AFTER a NON water land-use type; "
                                "water land-use types come FIRST",
                                k);
                break;
            }
            row_tex[k] = n;
            stl.tex_path[n] = "terrain:" + row_name[k] + "0_000";
            ren.tex_is_water[n] = is_water_code(code) ? 1 : 0;
            ren.num_land_texes = n + 1;
        }
        ren.tex_of_use[code] = row_tex[k];
    }
    if (inf[inf_use].is_open()) inf[inf_use].close();
}

void MACIBM_check_landuse()
{
    for (int t = 0; t < ren.num_land_texes && t < REN_LAND_TEXES; t++) {
        std::string paths[5];
        platform_imports.border_get_tex_paths(t, &paths[0], &paths[1], &paths[2], &paths[3], &paths[4], 0.0f, 0.0f);
        for (std::string& p : paths) {
            p = bmp_path + p;
            set_dir_chars(&p);
        }
        if (ren.tex_is_water[t]) continue;

        // A land-use table naming a texture that is not there is told, by the
        // first missing picture, once; the texture's borders are drawn without
        // it and a plain texture stands in.
        VMappedFile corner(nullptr, nullptr);
        for (int c = 1; c <= 4; c++)
            if (corner.retry(paths[c].c_str()) == nullptr) {
                MACIBM_alert(0, "Pre-flight texture-check: Could not open land-use texture!", paths[c], "", "",
                             ALERT_MESSAGE);
                return;
            }
    }
}
