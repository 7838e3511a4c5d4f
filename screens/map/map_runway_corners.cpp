// The four corners of a runway's paved rectangle, blast pads included, for
// the map and for the scenery loader.
#include <GL/gl.h>

#include <cmath>

#include "screens/screens.h"
#include "platform/platform.h"
#include "world/world.h"

float ymin, xsum, vrts;

void plot_build_rwy(int apt_wrl, int rwy_wrl, float* corner_lat, float* corner_lon, float* corner_ele,
                    int plot_runways)
{
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
    const vec_rwy_struct& rwy = apt.rwy[std::size_t(rwy_wrl)];

    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, rwy.lat, rwy.lon, apt.h);
    const float x0 = float(dx), y0 = float(dy), z0 = float(dz);

    // The local grid's north turns away from true north with the distance
    // from the region's reference meridian.
    const float psi_corrected = z_north_os(rwy.lat, rwy.lon) + rwy.psi_true;
    // A pad length that is negative or not a number is no pad: it would
    // pull the runway's end inside its own length or lose the corners.
    const float blast = (std::isfinite(rwy.blast) && rwy.blast > 0.0f) ? rwy.blast : 0.0f;
    const float blas = std::trunc(blast);
    const float blasR = (blast - blas) * 10000.0f;
    const float s_width = rwy.width * 0.5f;
    const float s_len1 = rwy.len * 0.5f + blas * con.fttomtrs;
    const float s_len2 = rwy.len * 0.5f + blasR * con.fttomtrs;
    const float corner_xyz[4][2] = {{-s_width, s_len1}, {s_width, s_len1}, {-s_width, -s_len2}, {s_width, -s_len2}};

    const float s = float(std::sin(psi_corrected * con.degtorad));
    const float c = float(std::cos(psi_corrected * con.degtorad));
    float px[4], py[4];
    for (int k = 0; k < 4; k++) {
        const float a = corner_xyz[k][0], b = corner_xyz[k][1];
        const float x = x0 + a * c - b * s;
        const float z = z0 + b * c + a * s;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y0, z);
        corner_lat[k] = float(lat);
        corner_lon[k] = float(lon);
        corner_ele[k] = float(ele);
        px[k] = (x - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix;
        py[k] = mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter;
    }

    ymin = fltmin2(ymin, fltmin4(py[0], py[1], py[2], py[3]));
    xsum += px[0] + px[1] + px[2] + px[3];
    vrts += 4.0f;

    if (plot_runways) {
        for (int k : {2, 3, 1, 0}) glVertex2f(mnw.win_x + px[k], mnw.win_y + py[k]);
    }
}
