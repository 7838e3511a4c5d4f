// Highway cars: each frame of the line pass moves the cars along their
// roads and lists the near ones for the car drawing; the frame's car list,
// which the land textures' cars join too.
#include <cmath>

#include "world/world.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "platform/platform.h"

// Places each highway car on its road piece, lists it if it is near enough, then advances it for
// the next pass. vec_move_cars keeps a car's state as piece r, fraction s along it and signed dir,
// whose sign picks the side of the road and whose size picks the lane there. vec_car_add appends
// to the shared list vec_any_car, where ren.car_size, not the vector's size, tells how many
// entries count.
static float vec_lane_offset(float dir)
{
    if (dir < 0.0f) return dir > -1.0f ? 8.5f : 11.7f;
    return dir < 1.0f ? 27.5f : 24.3f;
}

int vec_car_type(int seed)
{
    const int type = seed % 10;
    // Types 8 and 9 survive only a draw of at most 0.4; otherwise seed 18, for one, gives 18 % 8 =
    // 2. A negative seed would give a negative type.
    if (type >= 8 && flt_seedrand(0.0f, 1.0f, seed) > 0.4f) return seed % 8;
    return type;
}

void vec_car_add(int type, float x, float y, float z, float psi, char lites, char brakes, char blinker)
{
    const float d2 = (z - ren.view_xyz[2]) * (z - ren.view_xyz[2]) + (x - ren.view_xyz[0]) * (x - ren.view_xyz[0]);
    // The test is negated so that a NaN distance drops the car too.
    if (!(d2 <= (lites ? scn.sqr_max_dis_moving : scn.sqr_max_dis_parked))) return;
    ren.car_size++;
    // Entries beyond car_size are reused, so the list grows only when the count passes its size.
    // The reference is taken afterwards because push_back may move the storage.
    if (int(vec_any_car.size()) < ren.car_size) vec_any_car.push_back(zero_any_car);
    vec_any_car_struct& c = vec_any_car[std::size_t(ren.car_size - 1)];
    c.type = type;
    c.xyzpsidissqr[0] = x;
    c.xyzpsidissqr[1] = y;
    c.xyzpsidissqr[2] = z;
    c.xyzpsidissqr[3] = psi;
    c.xyzpsidissqr[4] = d2;
    c.lites = lites;
    c.brakes = brakes;
    c.blinker = blinker;
}

void vec_move_cars(vec_box box)
{
    const float car_v = 65.0f * con.sm_to_nm * con.nmtomtrs / 3600.0f * mnw.prd_FM * 0.01389f;
    for (int i = box.i1; i <= box.i2; i++)
        for (int j = box.j1; j <= box.j2; j++) {
            if (!ter_inrange[i][j]) continue;
            buc_struct& b = buc[i][j];
            const int nodes = int(b.vec_roads.size());
            for (std::size_t c = 0; c < b.vec_hwy_car.size(); c++) {
                vec_hwy_car_struct& car = b.vec_hwy_car[c];
                // A car whose road is not in its cell (a damaged tile) stays put.
                if (car.r < 0 || car.r + 1 >= nodes) continue;
                const vec_lin_struct& p = b.vec_roads[std::size_t(car.r)];
                const vec_lin_struct& q = b.vec_roads[std::size_t(car.r + 1)];
                const float head = p.data[6];
                const float off = vec_lane_offset(car.dir);
                // The tables are indexed by whole degrees 0 to 359; fmod keeps the sign, so -90
                // becomes 270.
                int k = std::isfinite(head) ? int(std::fmod(head, 360.0f)) : 0;
                if (k < 0) k += 360;
                const float x = p.data[0] + (q.data[0] - p.data[0]) * car.s + off * lookup_cos[k];
                const float y = p.data[1] + (q.data[1] - p.data[1]) * car.s;
                const float z = p.data[2] + (q.data[2] - p.data[2]) * car.s + off * lookup_sin[k];
                vec_car_add(vec_car_type(int(c % 2147483647u)), x, y, z, car.dir < 0.0f ? head + 180.0f : head, 1, 0, 1);
                // A piece without length ends the road: the car turns round.
                if (!(p.data[7] > 0.0f)) {
                    car.s = car.dir >= 0.0f ? 1.0f : 0.0f;
                    car.dir = -car.dir;
                    continue;
                }
                // With car_v x dir at 2 and a length of 50, s grows by 0.04.
                car.s += car_v * car.dir / p.data[7];
                if (car.s > 1.0f) {
                    // Overshoot is dropped: s = 1.03 becomes 0 on the next piece, or 1 with dir
                    // reversed when that node's data[8] is not positive.
                    if (car.r + 1 < nodes && b.vec_roads[std::size_t(car.r + 1)].data[8] > 0.0f) {
                        car.r++;
                        car.s = 0.0f;
                    } else {
                        car.dir = -car.dir;
                        car.s = 1.0f;
                    }
                } else if (car.s < 0.0f) {
                    if (car.r - 1 >= 0 && b.vec_roads[std::size_t(car.r - 1)].data[8] > 0.0f) {
                        car.r--;
                        car.s = 1.0f;
                    } else {
                        car.dir = -car.dir;
                        car.s = 0.0f;
                    }
                }
            }
        }
}
