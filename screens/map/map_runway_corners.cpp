// A runway's paved rectangle on the map, blast pads included.
#include <GL/gl.h>

#include "screens/screens.h"
#include "platform/platform.h"
#include "world/world.h"

// Projects a runway's four corners onto the map, adds them to the running label extents that
// plot_build_apt seeds and reads, and optionally emits them as a quad.
float ymin, xsum, vrts;

void plot_build_rwy(int apt_wrl, int rwy_wrl, float* corner_lat, float* corner_lon, float* corner_ele,
                    int plot_runways)
{
    float x[4], z[4];
    rwy_corner_points(apt_wrl, rwy_wrl, corner_lat, corner_lon, corner_ele, x, z);
    float px[4], py[4];
    for (int k = 0; k < 4; k++) {
        px[k] = (x[k] - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix;
        py[k] = mnw.map_y1_pix - (z[k] - mnw.map_os_z) * mnw.map_pix_per_meter;
    }

    ymin = fltmin2(ymin, fltmin4(py[0], py[1], py[2], py[3]));
    xsum += px[0] + px[1] + px[2] + px[3];
    vrts += 4.0f;

    // The caller must already have glBegin(GL_QUADS) open; only these vertices take the window
    // origin, the label sums stay window-relative.
    if (plot_runways) {
        for (int k : {2, 3, 1, 0}) glVertex2f(mnw.win_x + px[k], mnw.win_y + py[k]);
    }
}
