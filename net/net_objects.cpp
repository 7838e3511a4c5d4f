// Objects an outside program puts into the world: "OBJN" names the object
// file of an object number, "OBJL" gives its position; between positions
// the objects move on by dead reckoning, once per frame, and are drawn.
#include "net/net_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"
#include "world/world.h"

#include <cmath>
#include <cstring>
#include <string>

// Holds objects placed by outside programs and moves them smoothly between packets. OBJN sets an
// object's model and OBJL turns the gap to the reported place into velocities and turn rates,
// which plot_OBJ7 applies frame by frame before it draws. The two packets may come in either
// order, as each writes its own fields of the entry. After net_objects_reset nothing is drawn
// until an OBJN gives a model index above zero.
obj7_struct arr_obj7[NET_OBJECTS];

namespace {

// totl_time of the frame the objects last moved in: a second pass of the
// same frame draws them where they are.
float stepped_at = -1.0e30f;

bool object_number_ok(int i, const char* routine)
{
    if (i >= 0 && i < NET_OBJECTS) return true;
    if (mnw.track_net)
        xer << "We made it to " << routine << " but cant do anything since the index sent in is " << i
            << ", which is outside the range 0 to " << NET_OBJECTS - 1 << "!\n";
    return false;
}

// Gives the short way round, from -180 to 180: 350 becomes -10. fmod keeps the sign, so -350
// becomes 10 through the second test.
float wrap180(float a)
{
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// A rate that closes the error in one packet interval, plus half the error per second. An error of
// 10 m with packets 0.5 s apart gives 5 + 20 = 25 m/s.
float track(float err, float dtc) { return 0.5f * err + err / dtc; }

}  // namespace

void net_objects_reset()
{
    // All zeros means no model and not inited, so the next position is taken over directly.
    std::memset(arr_obj7, 0, sizeof arr_obj7);
    stepped_at = -1.0e30f;
}

void handle_OBJN()
{
    const int i = net_objN.index;
    if (!object_number_ok(i, "handle_OBJN")) return;
    char rel_c[sizeof net_objN.path + 1] = {};
    std::memcpy(rel_c, net_objN.path, strnlen(net_objN.path, sizeof net_objN.path));
    const std::string rel = rel_c;
    std::string file;
    const int found = net_program_file(app_path, rel, &file);
    if (found == NET_PATH_UNSAFE) return net_drop_record("OBJN", NET_DROP_RANGE, "an object outside the program folder");
    if (found == NET_PATH_LONG) return net_drop_record("OBJN", NET_DROP_RANGE, "an object path too long");
    // a file that is not there hides the object
    const int model = found == NET_PATH_OK ? build_obs(0, 0, 0, -1, file, 8, 12) : -1;
    // Position and motion stay as they are, so an object can change its model on the way.
    arr_obj7[i].model_index = model;
    if (mnw.track_net || model < 0)
        xer << "OK we will now read object #" << i << " with path " << net_log_text(rel)
            << " to Aviora object index " << model << " (index -1 means object was NOT FOUND!)\n";
    if (model < 0)
        xer << "   I COULD NOT FIND THAT OBJECT! SO I CAN NOT DRAW IT! REMEMBER TO ENTER THE OBJECT PATH "
               "RELATIVE TO THE PROGRAM FOLDER! THE OBJECT MUST BE INSIDE THE PROGRAM FOLDER!\n";
}

void handle_OBJL()
{
    const objL_struct& l = net_objL;
    const int i = l.index;
    if (!object_number_ok(i, "handle_OBJL")) return;
    double lle[3];  // the record's doubles may sit on 4-byte offsets
    std::memcpy(lle, l.lat_lon_ele, sizeof lle);
    float angles[3];
    std::memcpy(angles, l.psi_the_phi, sizeof angles);
    // smoke puffs are metres across; a negative size makes none
    if (!net_place_ok(lle) || !net_attitude_ok(angles) || !(std::fabs(l.smoke_size) <= 1000.0f))
        return net_drop_record("OBJL", NET_DROP_RANGE, "a position, attitude or smoke size out of range");

    obj7_struct& o = arr_obj7[i];
    const float dt = mnw.totl_time - o.last_rec_time;
    o.last_rec_time = mnw.totl_time;
    // Two packets in the same frame give a dt of zero; the floor of 0.01 s keeps track from
    // dividing by it.
    const float dtc = fltmax2(0.01f, dt);
    double xd, yd, zd;
    xdob_xyz_with_latlonel(&xd, &yd, &zd, lle[0], lle[1], lle[2]);
    const float x = (float)xd, y = (float)yd, z = (float)zd;
    const float psi = l.psi_the_phi[0], the = l.psi_the_phi[1], phi = l.psi_the_phi[2];

    const float dx = x - o.x, dy = y - o.y, dz = z - o.z;
    // Wrapped so that going from 359 to 1 degree is a turn of +2 and not -358.
    const float wpsi = wrap180(psi - o.psi), wthe = wrap180(the - o.the), wphi = wrap180(phi - o.phi);
    const float s = std::sin(o.phi * (float)(M_PI / 180.0)), c = std::cos(o.phi * (float)(M_PI / 180.0));
    o.vx = track(dx, dtc);
    o.vy = track(dy, dtc);
    o.vz = track(dz, dtc);
    o.P = track(wphi, dtc);
    // Roll decides how heading and pitch errors split between the body axes. Level, Q takes the
    // pitch error and R the heading error; at 90 degrees of roll, Q takes the heading error and R
    // the negative pitch error.
    o.Q = track(wthe * c + wpsi * s, dtc);
    o.R = track(wpsi * c - wthe * s, dtc);

    // The first position, or one more than 1000 m away, is taken over at once and the rates just
    // computed are dropped. Otherwise the object stays put here and plot_OBJ7 moves it.
    if (!o.inited || std::sqrt(dx * dx + dy * dy + dz * dz) > 1000.0f) {
        o.inited = 1;
        o.x = x;
        o.y = y;
        o.z = z;
        o.psi = psi;
        o.the = the;
        o.phi = phi;
        o.vx = o.vy = o.vz = 0.0f;
        o.P = o.Q = o.R = 0.0f;
        // plot_OBJ7 derives the angles from the quaternion, so it has to be set along with them or
        // the object would turn back.
        init_quaternion(psi, the, phi, o.q);
    }
    o.on_ground = l.on_ground;
    o.smoke_size = l.smoke_size;
    if (mnw.track_net) {
        xer << "OK we will now set the object location of object #" << i << "\n";
        xer << "   lat=" << lle[0] << " deg\n   lon=" << lle[1] << " deg\n   ele=" << lle[2] << " m\n";
        xer << "     x=" << o.x << " m\n     y=" << o.y << " m\n     z=" << o.z << " m\n";
        xer << "    vx=" << o.vx << " m/s\n    vy=" << o.vy << " m/s\n    vz=" << o.vz << " m/s\n";
    }
}

void plot_OBJ7()
{
    // While paused, or in a second pass of the same frame, objects are drawn without being moved.
    const bool step = !mnw.paused && mnw.totl_time != stepped_at;
    if (step) stepped_at = mnw.totl_time;
    const float dt = mnw.prd_FM;
    for (int i = 0; i < NET_OBJECTS; i++) {
        obj7_struct& o = arr_obj7[i];
        // Skips both -1, a file not found, and 0, an entry that has had no model since the reset.
        if (o.model_index <= 0) continue;
        if (step) {
            o.x += o.vx * dt;
            o.y += o.vy * dt;
            o.z += o.vz * dt;
            float dq[4], q[4];
            // The turn of this frame as a small rotation, in the order heading, pitch, roll. It is
            // multiplied onto the attitude, and the angles are then read back from the result.
            init_quaternion(o.R * dt, o.Q * dt, o.P * dt, dq);
            mul_quat(o.q, dq, q);
            std::memcpy(o.q, q, sizeof q);
            quat_to_euler(o.q, &o.psi, &o.the, &o.phi);
        }
        // Overrides the height from the velocity step, so the object follows the terrain; this
        // also runs while paused.
        if (o.on_ground) {
            float vx, vy, vz;
            int gi, gj;
            o.y = find_local_y(o.x, o.z, &vx, &vy, &vz, &gi, &gj, 0);
        }
        net_imports.plot_build_obj(o.model_index, 0, o.x, o.y, o.z, o.psi, o.the, o.phi,
                                   ren.lite_rat_on > 0.0f ? 1 : 0, 1, 1);
        if (o.smoke_size > 0.0f && mnw.puff10) world_imports.spawn_puff(o.x, o.y, o.z, 0, 0, 0, o.smoke_size, 14, 1.0f);
        if (mnw.track_net)
            xer << "PLOT object #" << i << " which is Aviora index " << o.model_index << " at location:\n     x="
                << o.x << " m\n     y=" << o.y << " m\n     z=" << o.z << " m\n";
    }
}
