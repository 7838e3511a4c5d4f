// The scene objects' shared state `scn`.
#pragma once

// Scene objects' shared state.
struct scn_struct {
    int vis_math_level;          // scene level 0 ... 5
    int fire_avail;              // a fire is burning
    float firexyz[10][3];        // fire positions, local m
    char cont_inited[8][1000];   // zeroed at a flight start
    int fire_on[10];             // fire point k burns
    float cont_xyz[8][1000][3];  // contrail points, local m
    float cp[6][30][3][7];       // boat wake control points: x, z first
    float xlast[6], zlast[6];    // last wake point of each boat, local m

    // set by the load of the user's aircraft
    float vis_scale;             // 2 x size_tot / (g x m_max)

    // set by the ground-cover pass
    float sqr_max_dis_moving;    // moving cars are listed within this squared distance, m^2
    float sqr_max_dis_parked;    // parked cars are drawn within this squared distance, m^2
};

extern scn_struct scn;
