// The moving map's symbols and text: what the maps that draw them call.
#pragma once

// One map symbol of kind ico_typ with its label, dx_mtr east and dz_mtr
// south of the user aircraft, into the open quad batch with the slot's
// symbol atlas bound; nothing unless it falls inside the box mapx1 ...
// mapy2 (pixels from the map origin, edges included). n indexes the
// airport, navaid or fix; for traffic it is the height above the user
// aircraft in feet.
void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
                 float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map);
// `input` in the map font, its first glyph's lower-left corner at (x, y)
// window pixels, into the open quad batch; row picks the glyph column of
// the panel maps' atlas.
void HS_plot_str(float x, float y, const char* input, float row);
