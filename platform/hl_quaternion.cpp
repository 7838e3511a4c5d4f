// Attitude quaternions: four floats, scalar first; element 1 turns about the
// roll axis, 2 about the pitch axis, 3 about the heading axis. Every
// integrator in the program keeps its attitude through these three, so all
// of them share one convention and one renormalisation.
#include "platform/hl_quaternion.h"

#include <cmath>

#include "platform/platform.h"
#include "records/rec_env.h"

void init_quaternion(float psi, float the, float phi, float* q)
{
    const float h = con.degtorad * 0.5f;
    const float cpsi = std::cos(psi * h), spsi = std::sin(psi * h);
    const float cthe = std::cos(the * h), sthe = std::sin(the * h);
    const float cphi = std::cos(phi * h), sphi = std::sin(phi * h);
    // heading first, then pitch, then roll
    q[0] = cpsi * cthe * cphi + spsi * sthe * sphi;
    q[1] = cpsi * cthe * sphi - spsi * sthe * cphi;
    q[2] = cpsi * sthe * cphi + spsi * cthe * sphi;
    q[3] = spsi * cthe * cphi - cpsi * sthe * sphi;
}

void mul_quat(const float* a, const float* b, float* c)
{
    // all four first: the integrators pass c as a or b
    const float w = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    const float x = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    const float y = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    const float z = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
    c[0] = w;
    c[1] = x;
    c[2] = y;
    c[3] = z;
}

void quat_to_euler(float* q, float* psi, float* the, float* phi)
{
    const float q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
    float h = std::atan2(2.0f * (q0 * q3 + q1 * q2), q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3) * con.radtodeg;
    // a slightly long quaternion near the vertical must not leave asin's domain
    const float s = fltlim(2.0f * (q1 * q3 - q0 * q2), -1.0f, 1.0f);
    float p = -std::asin(s) * con.radtodeg;
    float r = std::atan2(2.0f * (q0 * q1 + q2 * q3), q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3) * con.radtodeg;

    const float len2 = q0 * q0 + q1 * q1 + q2 * q2 + q3 * q3;
    if (len2 > 0.0f) {
        const float k = 1.0f / std::sqrt(len2);
        q[0] = q0 * k;
        q[1] = q1 * k;
        q[2] = q2 * k;
        q[3] = q3 * k;
    } else {
        // nothing to normalise: start again level, facing north
        q[0] = 1.0f;
        q[1] = q[2] = q[3] = 0.0f;
    }

    while (h < 0.0f) h += 360.0f;
    while (h >= 360.0f) h -= 360.0f;
    while (p < -180.0f) p += 360.0f;
    while (p > 180.0f) p -= 360.0f;
    while (r <= -180.0f) r += 360.0f;
    while (r > 180.0f) r -= 360.0f;
    *psi = h;
    *the = p;
    *phi = r;
}

// ---------------------------------------------------------------------------
// The region frame's axis shift
// ---------------------------------------------------------------------------
// The turn from the region frame to the local level at a point away from
// the region's reference point.
void axis_shift_to_quat(float dlat, float dlon, float* q)
{
    const int pl = (env.planet == 1) ? 1 : 0;
    const float latref = env.lat_sou + lat_secs_os[pl];
    const float dtr = con.degtorad;
    const float a = 0.5f * dlon * dtr;
    const float b = 0.5f * dlat * dtr;
    const float m = (latref - 0.5f * dlat) * dtr;
    q[0] = std::cos(a) * std::cos(b);
    q[1] = -std::sin(a) * std::cos(m);
    q[2] = std::cos(a) * std::sin(b);
    q[3] = std::sin(a) * std::sin(m);
}
