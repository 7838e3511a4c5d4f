// The part reports of the cockpit overlay: flow along every element of the
// propellers, the wings and the tail surfaces of the user's aircraft.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/gl/gl.h"

namespace {

// The lowest line of the last report drawn: the next report's box reaches
// down to it (set from the first start height at the first call).
bool have_lowest = false;
float y_lowest;

void label(float y, const char* text) { OGL_string(40, 289.0f, y, text, 9999.0f, 100); }

}  // namespace

void part_rep(int type, float* y)
{
    if (!have_lowest) {
        y_lowest = *y;
        have_lowest = true;
    }
    OGL_grayrect(287.0f, y_lowest - 2.0f, 737.0f, *y + 9.0f, 0.5f);
    const int first = type == 0 ? 0 : (type == 1 ? 8 : 16);
    const int last = type == 0 ? 7 : (type == 1 ? 15 : 19);
    const bool prop = type == 0;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    for (int j = first; j <= last; j++) {
        if (!have_this_part(0, j, 6)) continue;
        int n = v.els[j];
        if (n < 0) n = 0;
        if (n > FLT_ELS) n = FLT_ELS;
        OGL_string(40, 289.0f, *y, stl.text[820 + j], 9999.0f, 100);
        if (prop) OGL_string(40, 361.0f, *y, "(blade at 12 O'Clock looking along direction of thrust)", 9999.0f, 101);
        *y -= 10.0f;
        label(*y, "Element:");
        for (int e = 0; e < n; e++) OGL_number(40, 406.0f + 36.0f * e, *y, (float)e, 1, 0, 101);
        *y -= 10.0f;
        label(*y, "V (KTAS)");
        for (int e = 0; e < n; e++) OGL_number(40, 388.0f + 36.0f * e, *y, f.v_el[j][e][0] * con.msctokts, 4, 0, 101);
        *y -= 10.0f;
        label(*y, "Alpha (deg)");
        for (int e = 0; e < n; e++) OGL_number(40, 388.0f + 36.0f * e, *y, f.alpha_el[j][e][0], 4, 1, 101);
        *y -= 10.0f;
        label(*y, "Flow Dir (deg)");
        for (int e = 0; e < n; e++) OGL_number(40, 388.0f + 36.0f * e, *y, f.del_dir[j][e][0], 4, 1, 101);
        if (!prop) {
            *y -= 10.0f;
            label(*y, "Downwash (deg)");
            for (int e = 0; e < n; e++) OGL_number(40, 388.0f + 36.0f * e, *y, f.downwash_deg[j][e], 4, 1, 101);
        } else {
            *y -= 10.0f;
            label(*y, "Propwash (KTAS)");
            for (int e = 0; e < n; e++)
                OGL_number(40, 394.0f + 36.0f * e, *y, f.RING_DVinc[j][e] * con.msctokts, 3, 0, 101);
            *y -= 10.0f;
            label(*y, "Tip Speed (Mach)");
            // a part without elements has no tip: the line stays empty
            if (n > 0 && con.lcl_a > 0.0f)
                for (int c = 0; c < FLT_BLADES; c++)
                    OGL_number(40, 388.0f + 36.0f * c, *y, f.v_el[j][n - 1][c] / con.lcl_a, 4, 3, 101);
            OGL_string(40, 540.0f, *y, "(data at 4 clock positions)", 9999.0f, 101);
        }
        *y -= 10.0f;
        label(*y, "Q center (span)");
        for (int c = 0; c < (prop ? FLT_BLADES : 1); c++)
            OGL_number(40, 388.0f + 36.0f * c, *y, f.Q_centroid_loc[j][c], 4, 3, 101);
        y_lowest = *y;
        *y -= 20.0f;
    }
}
