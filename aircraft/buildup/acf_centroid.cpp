// Mean chords of every present part and of the whole aircraft, and the
// area-weighted fore-aft centroid of the lifting elements with the static
// margins it gives.
#include "aircraft/aircraft_local.h"

// Averages the chords of each present part and finds where the lifting area as a whole sits fore
// and aft. Parts 0 to 27 each get a mean chord, but only elements of parts 8 and up feed the
// area-weighted moments. Dividing those sums by the total area gives two centroids, and dividing a
// centroid by the mean chord gives a margin. The chords are stored in the aircraft record;
// centroids and margins go only to the log. The elements' areas and chords and delta_fac must be
// filled in beforehand.
void acf_centroids(int p)
{
    veh_struct& v = veh[p];
    float moment_025 = 0.0f, moment_delta = 0.0f, total_mac = 0.0f, total_s = 0.0f;
    int elements = 0;
    for (int i = 0; i <= 27; i++) {
        if (!have_this_part(p, i, 6)) continue;
        v.average_MAC[i] = 0.0f;
        const int els = intlim(v.els[i], 0, VEH_ELS);
        for (int j = 0; j < els; j++) {
            if (i >= 8) {
                const float z = get_el_base_loc(p, i, float(j), 'Z');
                moment_025 += v.s[i][j] * z;
                // A delta_fac of 1 shifts the element a quarter chord aft, from 25% to 50%. With a
                // 2 m chord and a factor of 0.4 the shift is 0.2 m.
                moment_delta += v.s[i][j] * (z + 0.25f * v.delta_fac[i] * v.mac[i][j]);
                total_mac += v.mac[i][j];
                total_s += v.s[i][j];
                elements++;
            }
            // With no elements this loop never runs, so the division cannot meet a zero count and
            // the mean stays 0.
            v.average_MAC[i] += v.mac[i][j] / float(els);
        }
    }
    // Without a lifting element there is no centroid, chord or margin: all 0.
    const float centroid_025 = (total_s != 0.0f) ? moment_025 / total_s : 0.0f;
    const float centroid_delta = (total_s != 0.0f) ? moment_delta / total_s : 0.0f;
    // This is a plain mean over elements, not weighted by area as the centroids are.
    v.average_MAC_acf = (elements > 0) ? total_mac / float(elements) : 0.0f;
    const float margin_025 = (v.average_MAC_acf != 0.0f) ? centroid_025 / v.average_MAC_acf : 0.0f;
    const float margin_delta = (v.average_MAC_acf != 0.0f) ? centroid_delta / v.average_MAC_acf : 0.0f;
    if (p != 0) return;
    cyc << "\nThe centroid of all foils is at       " << acf_num(centroid_025, 7, 2)
        << " m (positive aft from CG) when the 25% chord is assumed to be the element location.\n";
    cyc << "The centroid of all foils is at       " << acf_num(centroid_delta, 7, 2)
        << " m (positive aft from CG) when the wing is looked at partially as a delta-wing based on taper ratio.\n";
    cyc << "The average chord of all foils is     " << acf_num(v.average_MAC_acf, 7, 2) << " m.\n";
    cyc << "So you could say the static margin is " << acf_num(margin_025, 7, 2)
        << " (positive stable) when the 25% chord is assumed to be the element location.\n";
    cyc << "So you could say the static margin is " << acf_num(margin_delta, 7, 2)
        << " (positive stable) when the wing is looked at partially as a delta-wing based on taper ratio.\n\n";
}
