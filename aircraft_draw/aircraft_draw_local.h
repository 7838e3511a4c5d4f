// Internals shared by the aircraft drawing's own files.
#pragma once

#include <GL/gl.h>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"

// ---- the geometry build (ad_geo_*.cpp) ----------------------------------------
// Mesh size of part slot `part`: stations (sdim) and points per station (rdim);
// a wing-type part has two stations per element of its element count held
// within 0 ... VEH_ELS.
int ad_geo_els(const veh_struct& v, int part);
int ad_geo_stations(const veh_struct& v, int part);
int ad_geo_points(int part);
// Vertex positions, hinge points and hinge axes of wing-type part `part`
// (0 ... 43) of aircraft p.
void ad_geo_sections(int p, int part);
// Unit normals of every present part, then of every carried store's body.
void ad_geo_normals(int p);
// Paint coordinates of every present part, then of every carried store's body.
void ad_geo_texcoords(int p);
// The paint, night, propeller-disc, legacy-panel and store images of aircraft
// p into their texture slots, and the three flags they set.
void ad_geo_paints(int p);

// Shadow image side in pixels for a texture-resolution setting.
int ad_shadow_pixdim(int tex_res);
// Measures aircraft p's plan view into size_x, size_z and size_tot and fills
// its silhouette into the alpha of rgba (pix x pix, 4 bytes a pixel, white),
// unblurred.
void ad_shadow_raster(int p, int pix, unsigned char* rgba);
// Softens the alpha of the pix x pix image in place with a 3 x 3 mean, the
// outermost rows and columns left as they are.
void ad_shadow_blur(unsigned char* rgba, int pix);

// ---- the drawing (ad_part.cpp, ad_panels.cpp, ad_gear_legs.cpp) --------------
// Paint coordinate st to every enabled texture unit (none for a unit count
// outside 1 ... 4), then the position xyz.
void ad_vertex(const float* st, const float* xyz);
// glRotatef about (x, y, z), nothing for a zero axis (whose rotation OpenGL
// leaves undefined).
void ad_rotate(float deg, float x, float y, float z);
// From the aircraft's axes to engine en's disc hub: the thrust point moved
// along the vectoring arm, tilted by the cyclic and turned by the blades.
void ad_to_disc_hub(int p, int en);
// A flat textured quad on the ground plane of the current matrix, half_x
// across and half_z along, the texture once over it.
void ad_ground_quad(float half_x, float half_z);
// The leg, gear body and tyres of gear-leg slot g (67 ... 72) of aircraft p.
void ad_gear_leg(int p, int g);
// Fills texture slot index with a 1 x 1 black picture (a night picture that
// adds nothing), leaving the bound texture as it was.
void ad_black_texture(int index);

// ---- the fixed pieces of wings, pylons and bodies (ad_mesh_arrays.cpp) -------
// Each piece is one strip, fan or triangle of a part's mesh, numbered within
// its kind by element (wings, pylons) or station (bodies).
enum ad_piece_kind {
    AD_WING_CLOSED,    // element strip closed across points 6, 7 (5, 8 left out)
    AD_WING_CUT,       // element strip cut at the hinge (6, 7 left out)
    AD_WING_SURFACE,   // the element's control surface: points 5, 6, 7, 8, 5
    AD_WING_CAP_ROOT,  // the hinge cut's end triangle at the root, and at the tip
    AD_WING_CAP_TIP,
    AD_WING_ROOT,  // the root and tip faces, whole or without 6, 7
    AD_WING_ROOT_CUT,
    AD_WING_TIP,
    AD_WING_TIP_CUT,
    AD_PYLON_STRIP,  // element strip, all 14 points
    AD_PYLON_ROOT,   // end faces in the strips' last normal
    AD_PYLON_TIP,
    AD_BODY_STRIP,  // station strip, outer face, and its reverse (inner skin)
    AD_BODY_INNER,
    AD_PIECE_KINDS
};
constexpr int AD_PIECE_MAX = 20;

// Sine (mirrored by the side) and cosine of part en's dihedral.
void ad_dihedral(const veh_struct& v, int en, float* sindi, float* cosdi);
// Makes the buffers of every present wing, pylon and body of aircraft p
// (a load does; a draw makes again any whose mesh has changed since).
void ad_mesh_arrays_make(int p);
// 1 (the start) draws the pieces from buffers where the driver has them,
// 0 always vertex by vertex.
void ad_mesh_arrays_use(int on);
// False where the enabled linear fog cannot reach aircraft p placed at the
// present matrix's origin: its every fog factor is one.
bool ad_fog_reaches(int p);
// 1 (the start) draws an aircraft's parts without the scene's fog where that
// fog cannot reach it, 0 always with the fog the scene set.
void ad_nil_fog_off(int on);
// Draws part en's pieces from its buffer (made or made again here) from now
// until ad_pieces_end; the client arrays and buffer binding are left as
// found at the end.
void ad_pieces_begin(int p, int en);
// Piece `kind` number i of part en in `mode`. Pieces may wait to go out
// together: ad_pieces_send before changing the matrix, the front face or
// drawing anything else.
void ad_piece(int p, int en, int kind, int i, GLenum mode);
void ad_pieces_send();
void ad_pieces_end();

// ---- what plot_plane_3D draws after the parts (ad_lights.cpp, ad_flames.cpp,
//      ad_forces.cpp) ----------------------------------------------------------
// The external lights of aircraft p, in its body frame (every pass).
void ad_plane_lights(int p, int ren_type);
// The JATO flame, propeller discs and exhaust flames (passes 1 and 2).
void ad_plane_discs(int p);
// The force-vector display of the user's aircraft (every pass).
void ad_plane_forces();
