// The scenery editor's settings record `stg`. Linked into the scenery
// editor only; the other programs have their own records of this name.
#pragma once

#include <cstdint>

#include "records/rec_stg_mark.h"

struct stg_struct {
    int32_t mainW_tab;                     // current mode: 0 terrain, 1 objects, 2 vectors, 3 airports, 4 navaids
    int32_t map_mode;                      // terrain-mode tool
    int32_t vec_mode;                      // vector-mode setting
    int32_t obj_mode;                      // object-mode setting
    int32_t env_dirty;                     // the tile has changes not yet written
    int32_t ins_index;                     // selected object
    int32_t nav_dirty;                     // the navaid database has changes not yet written
    int32_t nav_index;                     // selected navaid
    int32_t apt_dirty;                     // the airport database has changes not yet written
    int32_t apt_index;                     // selected airport
    int32_t rwy_index;                     // selected runway of the selected airport
    int32_t sta_index;                     // selected start location of the selected airport
    int32_t map_i_elev;                    // terrain node marked on the map, i
    int32_t vec_typ_sel;                   // selected vector layer
    int32_t map_j_elev;                    // terrain node marked on the map, j
    int32_t vec_ind_sel;                   // selected vector vertex
    int32_t has_overlay;                   // an overlay image is loaded
    int32_t units;                         // elevation unit of the map labels: 625 feet, 626 metres
    int32_t show_polynum;                  // label map cells with their indices
    int32_t show_texname;                  // label map nodes with their land use
    int32_t show_tex;                      // terrain drawn textured (1) or shaded (0)
    int32_t tex_list_os;                   // scroll offset of the terrain-mode texture list
    int32_t map_tex_app;                   // texture or land use to apply
    float dx_use, dx_tot, dy_use, dy_tot;  // kept in the record and the file, used nowhere
};

static_assert(sizeof(stg_struct) == 108, "the settings record is 27 fields of 4 bytes");

extern stg_struct stg;

// Every object that includes this header names the record's size.
STG_SIZE_SEEN(stg_struct);
