// The scene objects' shared state `scn`.
#pragma once

constexpr int SCN_BALLOONS = 4;       // hot-air balloons around the user's aircraft
constexpr int SCN_WASH_RINGS = 8;     // engine-wash particle rings, one per engine
constexpr int SCN_WASH_PARTS = 1000;  // particles of a ring

// Scene objects' shared state; cleared once at start-up.
struct scn_struct {
    int vis_math_level;  // scene level 0 ... 5

    // set by the load of the user's aircraft
    float vis_scale;  // 2 x size_tot / (g x m_max)

    // the region's forest-fire site
    int fire_avail;        // a fire is burning
    int fire_on[10];       // fire point k burns
    float firexyz[10][3];  // fire positions, local m

    // boat wakes: six wake slots of 30 control points
    float cp[6][30][3][7];     // control points: x, z first
    int connect[6][30];        // point joined to the next newer one
    int e_base[6];             // newest control point, 0 ... 29
    float xlast[6], zlast[6];  // last wake point of each boat, local m

    // set by the ground-cover pass
    float sqr_max_dis_moving;  // moving cars are listed within this squared distance, m^2
    float sqr_max_dis_parked;  // parked cars are drawn within this squared distance, m^2

    // engine-wash particle rings
    int cont_index[SCN_WASH_RINGS];                       // slot the next particle takes
    char cont_inited[SCN_WASH_RINGS][SCN_WASH_PARTS];     // live particle; zeroed at a flight start
    float cont_age[SCN_WASH_RINGS][SCN_WASH_PARTS];       // s
    float cont_agemax[SCN_WASH_RINGS][SCN_WASH_PARTS];    // lifetime, s
    float cont_xyz[SCN_WASH_RINGS][SCN_WASH_PARTS][3];    // position, local m
    float cont_vxyz[SCN_WASH_RINGS][SCN_WASH_PARTS][3];   // own velocity without the wind, m/s
    float cont_sizeinc[SCN_WASH_RINGS][SCN_WASH_PARTS];   // growth of the half-size, m/s
    float cont_size[SCN_WASH_RINGS][SCN_WASH_PARTS];      // half-size of the square, m
    float cont_rot_rate[SCN_WASH_RINGS][SCN_WASH_PARTS];  // roll rate about the trail, rad/s
    float cont_phirad[SCN_WASH_RINGS][SCN_WASH_PARTS];    // roll angle, 0 ... 2 pi
    float cont_sinpsi[SCN_WASH_RINGS][SCN_WASH_PARTS], cont_cospsi[SCN_WASH_RINGS][SCN_WASH_PARTS];
    float cont_sinthe[SCN_WASH_RINGS][SCN_WASH_PARTS], cont_costhe[SCN_WASH_RINGS][SCN_WASH_PARTS];
    float cont_xyz_vertex[SCN_WASH_RINGS][SCN_WASH_PARTS][4][3];  // corners of the square, local m

    // hot-air balloons, placed and drifted by the ground-cover pass
    float balloon_x[SCN_BALLOONS], balloon_y[SCN_BALLOONS], balloon_z[SCN_BALLOONS];  // local m
    int balloon_i[SCN_BALLOONS], balloon_j[SCN_BALLOONS];                             // terrain cell hint under each
};

extern scn_struct scn;
