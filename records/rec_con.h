// Physical constants, unit factors and the planet values `con`.
#pragma once

#include <cstdint>

// Physical constants, unit factors and the planet and local-air values.
// All fields are single-precision floats except the two display switches.
struct con_struct {
    float planet_mu;         // gravitational parameter of the current planet, m^3/s^2
    float planet_rad;        // radius of the current planet, m
    float planet_mu_air;     // viscosity of the planet's air
    float planet_rho_water;  // density of the planet's water, kg/m^3
    float planet_deg_mtrs;   // metres per degree of arc on the surface
    float sl_T_cel;          // sea-level temperature, deg C
    float sl_P_pas;          // sea-level pressure, Pa
    float sl_r_met;          // sea-level air density, kg/m^3
    float lcl_T_cel;         // air temperature at the aircraft, deg C
    float lcl_T_cel_total;   // total (ram) air temperature at the aircraft, deg C
    float lcl_P_pas;         // air pressure at the aircraft, Pa
    float lcl_r_met;         // air density at the aircraft, kg/m^3
    float lcl_sig;           // density ratio to sea level
    float lcl_a;             // speed of sound at the aircraft, m/s
    float lcl_g;             // gravity at the aircraft, m/s^2
    float pi;
    float pim2;
    float pid2;
    float R;  // gas constant of air, J/(kg K)
    float c;  // speed of light, m/s
    float g;  // standard gravity used by the unit factors, m/s^2
    float lb_per_gallon_gas;
    float lbstokgs;
    float kgstolbs;
    float fttomtrs;
    float mtrstoft;
    float hptowatt;
    float watttohp;
    float radtodeg;
    float degtorad;
    float ktstofps;
    float fpstokts;
    float ktstomsc;
    float msctokts;
    float rpmtorsc;
    float rsctorpm;
    float fpmtomsc;
    float msctofpm;
    float nmtomtrs;
    float mtrstonm;
    float sftosmtr;
    float smtrtosf;
    float lbstontn;  // pounds-force to newtons
    float ntntolbs;
    float ftlbtonm;
    float nmtoftlb;
    float endtomed;  // English to metric density
    float medtoend;
    float enptomep;  // pounds per square foot to Pa
    float meptoenp;
    float enItomtI;  // pound-square-feet to kilogram-square-metres
    float mtltoenl;
    float nm_to_sm;
    float sm_to_nm;
    float pasto_hg;
    float hg_topas;
    float milto_hg;
    float hg_tomil;
    float lbhtokgs;  // pounds per hour to kilograms per second
    float kgstolbh;
    int32_t metric_temp;   // nonzero: temperatures shown in deg C, else deg F
    int32_t metric_press;  // nonzero: pressures shown in millibars, else inches of mercury
};

extern con_struct con;
