// Slats and downwash: how far full slats stretch each wing's airfoil data,
// which elements of each lifting part sit behind which other part, and how
// strong each part's downwash is per unit of its lift coefficient.
#include <cmath>

#include "aircraft/aircraft_local.h"

namespace {

void acf_slats(int p)
{
    veh_struct& v = veh[p];
    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 6)) continue;
        bool has_slat = false;
        for (int j = 0; j < intlim(v.els[i], 0, VEH_ELS); j++)
            if (v.slat[i][j]) has_slat = true;
        // A part that never stalls has nothing for a slat to stretch.
        if (!has_slat || v.alpha_max[i] == 0.0f) {
            v.slat_effect[i] = 1.0f;
            continue;
        }
        v.slat_effect[i] = (v.slat_inc + v.alpha_max[i]) / v.alpha_max[i];
        if (p != 0) continue;
        cyc << "For " << acf_part_name(i) << ":\n";
        cyc << "Full slat deployment will cause coefficient data to spread out alpha-wise to "
            << acf_num(100.0f * v.slat_effect[i], 4, 2) << "% of original.\n";
        cyc << "Full slat deployment will also change the lift coefficient by the same amount (keeping the lift "
               "SLOPE the same).\n\n";
    }
}

// An element lies behind a washer ahead of it on the same side whose span
// covers the element's middle; fins neither wash nor are washed.
void acf_downwash_map(int p)
{
    veh_struct& v = veh[p];
    for (int i = 8; i <= 27; i++) {
        if (!(std::fabs(v.dihed1[i]) < 45.0f)) continue;
        for (int j = 8; j <= 27; j++) {
            if (j == i || !(std::fabs(v.dihed1[j]) < 45.0f)) continue;
            if (!have_this_part(p, i, 6) || !have_this_part(p, j, 6)) continue;
            if (!(v.Zarm[j] < v.Zarm[i])) continue;
            if (!(std::fabs(v.dihednow[j] - v.dihednow[i]) < 45.0f)) continue;
            if (v.lat_sign[j] != v.lat_sign[i]) continue;
            const float outer = std::fabs(get_el_base_loc(p, j, float(v.els[j]), 'X'));
            const float inner = std::fabs(get_el_base_loc(p, j, 0.0f, 'X'));
            for (int e = 0; e < intlim(v.els[i], 0, VEH_ELS); e++) {
                const float mid = std::fabs(get_el_base_loc(p, i, float(e) + 0.5f, 'X'));
                if (inner <= mid && mid <= outer) v.in_downwash[i][j][e] = 1;
            }
        }
    }
}

// Left wing from tip to root, the fuselage, right wing from root to tip.
void acf_downwash_picture(int p)
{
    const veh_struct& v = veh[p];
    static const char* const label[6] = {"W1", "W2", "W3", "W4", "HS", "VS"};
    cyc << "DOWNWASH SITUATION:  W1=wing 1\n";
    cyc << "                     W2=wing 2\n";
    cyc << "                     W3=wing 3\n";
    cyc << "                     HS=horiz stab (additional 'misc' wings not shown, though they are calculated)\n\n";
    auto cell_block = [&](int i, int e) {
        cyc << " ";
        if (e >= v.els[i & ~1]) {
            cyc << "            ";
        } else {
            for (int k = 0; k < 6; k++) {
                const int washer = 8 + 2 * k + (i & 1);
                cyc << (v.in_downwash[i][washer][e] ? label[k] : "--");
            }
        }
        cyc << " ";
    };
    for (int i = 8; i <= 26; i += 2) {
        if (!have_this_part(p, i, 6)) continue;
        cyc << acf_part_name(i) << ": ";
        for (int e = 9; e >= 0; e--) cell_block(i, e);
        cyc << "FUSE";
        for (int e = 0; e <= 9; e++) cell_block(i + 1, e);
        cyc << "\n";
    }
    cyc << "\n";
}

// Degrees of downwash per unit lift coefficient of washer j, from its
// separation from washee i in semi-spans, its aspect and taper ratios.
void acf_downwash_strength(int p)
{
    veh_struct& v = veh[p];
    for (int i = 8; i <= 27; i++) {
        for (int j = 8; j <= 27; j++) {
            bool washed = false;
            for (int e = 0; e < intlim(v.els[i], 0, VEH_ELS); e++)
                if (v.in_downwash[i][j][e] == 1) washed = true;
            // Without a span the washer's separations cannot be measured.
            if (!washed || !(v.semilen_JND[j] > 0.0f)) continue;
            const float yDs = std::fabs(v.Yarm[i] - v.Yarm[j]) / v.semilen_JND[j];
            const float zDs = std::fabs(v.Zarm[i] - v.Zarm[j]) / v.semilen_JND[j];
            v.spec_wash[j] = interp(0.6f, 5.1f, 1.6f, 4.1f, zDs, 0) + interp(0.0f, 0.0f, 0.6f, -3.2f, yDs, 0) +
                             interp(6.0f, 2.0f, 12.0f, -2.0f, v.AR[j], 0) + interp(1.0f, -1.1f, 0.0f, 1.1f, v.TR[j], 0);
            const std::string& washer = acf_part_name(j);
            const std::string& washee = acf_part_name(i);
            if (std::fabs(v.Zarm[i] - v.Zarm[j]) < std::fabs(v.Croot[i] + v.Croot[j])) {
                v.spec_wash[j] *= 0.5f;
                cyc << "The root chord of the " << washer << " and the " << washee << " overlap,\n";
                cyc << "so the downwash is halved from the " << washer << " onto the " << washee << ".\n\n";
            }
            cyc << "Based on the " << washer << " AR of " << acf_num(v.AR[j], 7, 4) << ",\n";
            cyc << "                         TR of " << acf_num(v.TR[j], 7, 4) << ",\n";
            cyc << "                         long-separation of " << acf_num(zDs, 7, 4)
                << " semi-spans, (z washer=" << acf_num(v.Zarm[j], 7, 2) << ", z washee=" << acf_num(v.Zarm[i], 7, 2)
                << ", semilen washer=" << acf_num(v.semilen_JND[j], 7, 2) << ")\n";
            cyc << "                     and vert-separation of " << acf_num(yDs, 7, 4)
                << " semi-spans, (y washer=" << acf_num(v.Yarm[j], 7, 2) << ", y washee=" << acf_num(v.Yarm[i], 7, 2)
                << ", semilen washer=" << acf_num(v.semilen_JND[j], 7, 2) << ")\n";
            cyc << "the downwash of the " << washer << " on the " << washee << " will be "
                << acf_num(v.spec_wash[j], 7, 2) << " deg per coefficient of lift\n";
            cyc << "TIMES THE COSINE of the " << washer << " sweep.\n\n";
        }
    }
}

}  // namespace

void acf_slats_downwash(int p)
{
    acf_slats(p);
    acf_downwash_map(p);
    if (p != 0) return;
    acf_downwash_picture(p);
    acf_downwash_strength(p);
}
