// Aircraft definition: the aircraft record `veh` of each aircraft slot.
#pragma once

#include "platform/platform.h"

constexpr int VEH_SLOTS = 10;     // aircraft slots
constexpr int VEH_ENGINES = 8;
constexpr int VEH_INS = 300;      // instrument slots of the panel
constexpr int VEH_WPN = 25;       // weapon records (24 usable slots)
constexpr int VEH_PARTS = 73;     // 0-7 thrust points, 8-43 lifting surfaces, 44-66 bodies, 67-72 gear
constexpr int VEH_TANKS = 3;
constexpr int VEH_WPN_SLOTS = 24;

struct wpn_struct {
    int type;          // 0 = empty slot
    int free_flyer;
    int action_mode;   // nonzero once released or fired
    float x_wpn_att, y_wpn_att, z_wpn_att;   // attach point on the weapon, m
    float added_mass;                         // station hardware, kg
    float total_weapon_mass_now;              // kg
};

struct veh_struct {
    char name[500];    // the aircraft file's name
    char path[500];    // the aircraft file's path
    int engn_type[VEH_ENGINES];   // 0, 1 piston, 2, 8 turboprop, 3 electric, 4, 5 jet, 6, 7 rocket
    int num_engines;              // 0 ... 8 (0 = glider)
    int num_thrustpoints;         // engines plus driven discs without an engine, 0 ... 8
    float engn_mass[VEH_ENGINES]; // kg; taken off when the engine separates
    int hide_prop_at_90_vect;     // a disc vectored 90 degrees or more is absent

    // parts and their geometry (aircraft axes from the CG: right, up, aft; m)
    int part_eq[VEH_PARTS];       // the aircraft has the part
    float Xarm[VEH_PARTS], Yarm[VEH_PARTS], Zarm[VEH_PARTS];
    float semilen_SEG[VEH_PARTS]; // span of the part itself
    float semilen_JND[VEH_PARTS]; // semi-span joined to the neighbours
    float Croot[VEH_PARTS], Ctip[VEH_PARTS];
    float average_MAC[VEH_PARTS];
    float dihednow[VEH_PARTS];    // current dihedral, degrees
    float h_eqlbm;                // resting height of the CG above the ground

    // landing gear
    float gear_deploy[VEH_PARTS]; // extension 0 ... 1
    int steer_gear;               // part of the gear whose wheel speed selects the steering range

    // engines and propellers
    float throt_max_FWD;          // largest forward throttle ratio
    float power_max;              // W
    float thrust_max;             // N
    float burner_inc;             // N; above 1 marks an afterburner
    float trq_max_eng;            // N m
    float MP_max;                 // inches of mercury
    float EPR_max;
    float SFC[VEH_ENGINES];       // fuel flow per W or per N, kg/s
    float RSC_redline_PROP;       // rad/s
    float max_EGT, max_ITT;       // gauge limits
    float max_pitch[VEH_ENGINES]; // blade pitch, degrees
    float rock_max_opt;           // rocket thrust at the optimum altitude, N

    // controls
    float blown_flap_min_engag;   // flap ratio at which blowing begins

    // masses and tanks
    float m_empty;
    float Jxx_unitmass, Jyy_unitmass, Jzz_unitmass;   // m^2, per kg of total mass
    int num_tanks;                // 0 ... 3
    float tank_X[VEH_TANKS], tank_Y[VEH_TANKS], tank_Z[VEH_TANKS];
    int jett_is_slung;            // the jettisonable load hangs on a line
    float m_displaced;            // displaced air at sea-level density, kg
    float m_displaced_y;          // arm of the buoyant lift, m
    float mass_shift;             // weight-shift mass, kg
    float mass_shift_dx, mass_shift_dz;   // its travel at full roll and pitch control, m

    // rockets, JATO, puffers, chute
    float puff_xyz[3];            // manoeuvring-rocket forces along x, y, z, N
    float puff_LMN[3];            // puffer moments at full control, N m
    float jato_thrust;            // N
    float jato_theta;             // thrust line inclined upward, degrees
    float jato_Y, jato_Z;         // bottle position, m
    float jato_sfc;               // propellant per thrust and hour
    float chute_area;             // m^2

    // weapon stations
    char wpn_name[VEH_WPN_SLOTS][500];   // empty = none
    float x_wpn_att[VEH_WPN_SLOTS], y_wpn_att[VEH_WPN_SLOTS], z_wpn_att[VEH_WPN_SLOTS];
    float average_MAC_acf;        // mean aerodynamic chord, m

    // panel layout
    int ins_type[VEH_INS];        // instrument type code, -1 = empty slot
    float ins_size[VEH_INS];      // drawing scale
    float ins_x[VEH_INS];         // place on the panel image, pixels
    float ins_y[VEH_INS];

    wpn_struct wpn[VEH_WPN];
};

extern veh_struct veh[VEH_SLOTS];

// Loads the aircraft file veh[p].path into slot p (the default aircraft when
// it cannot be read).
void load_plane(int p);
