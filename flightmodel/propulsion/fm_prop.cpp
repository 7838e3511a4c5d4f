// One propeller, rotor or lift fan as blade elements: every radial element
// of the blades is met by the air at the 12, 3, 6 and 9 o'clock positions,
// its airfoil force summed into thrust, drag torque, the aircraft's force
// totals and three sets of moments; then the moments go to the airframe as
// a propeller's or through the rotor head, and the wash, coning, efficiency
// and swirl follow.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "world/world.h"

#include <cmath>

// The shaft code divides by this, so a zero, negative or NaN inertia comes back as 0.01.
float prop_inertia(int en)
{
    const float I = veh[0].mi_prop_rpm[en];
    return (I > 0.01f) ? I : 0.01f;
}

namespace {

// A vector given in disc axes carried into body axes: side cant first.
void disc_to_body(const prop_call& c, float a, float b, float d, float* X, float* Y, float* Z)
{
    // Must stay the inverse of the axes in set_disc_axes: feeding in (0, 0, 1) gives (-ss, -cs *
    // sv, cs * cv), which is zd. With both cants at zero the vector passes through unchanged.
    const float x1 = a * c.cs - d * c.ss;
    const float z1 = d * c.cs + a * c.ss;
    *X = x1;
    *Y = b * c.cv - z1 * c.sv;
    *Z = z1 * c.cv + b * c.sv;
}

// With one of the disc axes as u, this gives the component of a body vector along that axis, the
// opposite direction to disc_to_body.
float dot3(const float* u, float x, float y, float z) { return u[0] * x + u[1] * y + u[2] * z; }

// Has to run before any use of disc_to_body, which reads the sines and cosines kept here. The
// three axes are unit vectors at right angles, written in body coordinates.
void set_disc_axes(prop_call& c)
{
    const flt_struct& f = flt[0];
    const float side = f.side_disc_cant_cyclic[c.en] * con.degtorad;
    const float vert = f.vert_disc_cant_cyclic[c.en] * con.degtorad;
    c.cs = std::cos(side);
    c.ss = std::sin(side);
    c.cv = std::cos(vert);
    c.sv = std::sin(vert);
    const float xd[3] = {c.cs, -c.ss * c.sv, c.ss * c.cv};
    const float yd[3] = {0.0f, c.cv, c.sv};
    const float zd[3] = {-c.ss, -c.cs * c.sv, c.cs * c.cv};
    for (int k = 0; k < 3; k++) {
        c.xd[k] = xd[k];
        c.yd[k] = yd[k];
        c.zd[k] = zd[k];
    }
}

// ------------------------------------------------------------------ dump

void dump_first_block(const prop_call& c, const float* hub_air, float dirty_fac, float air_rand)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int en = c.en;
    cyc << '\n';
    cyc_bar();
    cyc_bar();
    cyc_title(stl.text[820 + en].c_str());
    cyc_bar();
    cyc_bar();
    cyc << "   The prop is turning " << (c.cw ? "clockwise" : "counter-clockwise") << " at ";
    cyc_num(f.POINT_tac_rad[en], 7, 2);
    cyc << " rad per sec.\n\n";
    const char* const pivot[3] = {"   X location of the pivot-point of the thrust vector  :",
                                  "   Y location of the pivot-point of the thrust vector  :",
                                  "   Z location of the pivot-point of the thrust vector  :"};
    const float arm[3] = {v.Xarm[en], v.Yarm[en], v.Zarm[en]};
    for (int k = 0; k < 3; k++) cyc_line(pivot[k], arm[k], 7, 2, " m.\n");
    cyc << '\n';
    const char* const hub[3] = {"   X location of the prop hub                          :",
                                "   Y location of the prop hub                          :",
                                "   Z location of the prop hub                          :"};
    for (int k = 0; k < 3; k++) cyc_line(hub[k], f.POINT_XYZ[en][k], 7, 2, " m.\n");
    cyc << '\n';
    cyc_line("   flt[0].vx_air_on_acf                                :", f.vx_air_on_acf, 7, 2, " m/s.\n");
    cyc_line("   flt[0].vy_air_on_acf                                :", f.vy_air_on_acf, 7, 2, " m/s.\n");
    cyc_line("   flt[0].vz_air_on_acf                                :", f.vz_air_on_acf, 7, 2, " m/s.\n");
    cyc << '\n';
    cyc_line("   vx air acting on prop in prop coord sys             :", hub_air[0], 7, 2, " m/s.\n");
    cyc_line("   vy air acting on prop in prop coord sys             :", hub_air[1], 7, 2, " m/s.\n");
    cyc_line("   vz air acting on prop in prop coord sys             :", hub_air[2], 7, 2, " m/s.\n");
    cyc << '\n';
    cyc_line("   flt[0].Prad                                         :", f.Prad, 7, 2, " deg/s/s.\n");
    cyc_line("   flt[0].Qrad                                         :", f.Qrad, 7, 2, " deg/s/s.\n");
    cyc_line("   flt[0].Rrad                                         :", f.Rrad, 7, 2, " deg/s/s.\n");
    cyc << '\n';
    // Half of the wash increase has been gained when the air reaches the disc, the same share the
    // blade loop uses.
    const float aft = c.Vz + f.POINT_DVinc[en] * 0.5f;
    const float side = std::sqrt(c.Vx * c.Vx + c.Vy * c.Vy);
    cyc_line("   Total airflow thru the disc                         :", std::sqrt(aft * aft + side * side), 7, 4,
             " m/s.\n");
    cyc_line("   Airflow sideways into disc                          :", side, 7, 4, " m/s.\n");
    cyc_line("   Dirty air factor                                    :", dirty_fac, 7, 4, "\n");
    cyc_line("   Randomization in propwash from settling with power  :", air_rand, 7, 4, "\n");
    cyc << '\n';
    cyc_line("   Geometric Vz (air into the disc, pure geo)          :", c.Vz, 7, 2, " m/s.\n");
    cyc_line("   Geometric Vz (air into the disc, including wash)    :", aft, 7, 2, " m/s.\n");
    cyc_line("   Geometric Vx (air attacking to the right)           :", c.Vx, 7, 2, " m/s.\n");
    cyc_line("   Geometric Vy (air attacking up from below)          :", c.Vy, 7, 2, " m/s.\n");
    cyc_line("   Total 'mixed' propwash INCREASE in speed behind prop:", f.POINT_DVinc[en], 7, 2,
             " m/s, pos in from ahead.\n");
}

void dump_ring_header(int en, int el, int els)
{
    cyc << "\n\n";
    cyc_bar();
    // the marks fill the line to 100 bytes whatever the part's name
    const std::string& name = stl.text[820 + en];
    cyc_marks(3);
    cyc << name << " BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT ";
    cyc_num(el + 1, 2, 0);
    cyc << " of ";
    cyc_num(els, 2, 0);
    cyc_marks(intmax2(0, 30 - int(name.size())));
    cyc << '\n';
    cyc_marks(100);
    cyc << "\n\n";
}

void dump_propeller_block(const prop_call& c, float Lg, float Mg, float Ng)
{
    const flt_struct& f = flt[0];
    const int en = c.en;
    cyc_line("   pitch-moment of prop on aircraft, as seen looking along axis of prop from behind: ",
             c.M_PRP_on_HUB_prp_coord, 10, 2, " n-m, positive pitch up.\n");
    cyc_line("   yaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: ",
             c.N_PRP_on_HUB_prp_coord, 10, 2, " n-m, positive yaw right.\n");
    cyc_line("   pitch-rate   of prop on aircraft: ", f.Q_rotor_rad[en], 7, 2,
             " rad/sec, plus any rotation rates of the aircraft.\n");
    cyc_line("   yaw  -rate   of prop on aircraft: ", f.R_rotor_rad[en], 7, 2,
             " rad/sec, plus any rotation rates of the aircraft.\n");
    cyc_line("   new resultant cyclic tilt of prop for pitch: ", f.cyclic_elev_disc_tilt[en], 7, 2,
             " deg, positive pitch up.\n");
    cyc_line("   new resultant cyclic tilt of prop for roll:  ", f.cyclic_ailn_disc_tilt[en], 7, 2,
             " deg, positive yaw or roll right.\n\n");
    cyc_line("   L_prop_gyro=", Lg, 10, 2, "\n");
    cyc_line("   M_prop_gyro=", Mg, 10, 2, "\n");
    cyc_line("   N_prop_gyro=", Ng, 10, 2, "\n");
    cyc_line("   L_PRP_on_COG_acf_coord=", c.L_PRP_on_COG_acf_coord, 10, 2, "\n");
    cyc_line("   M_PRP_on_COG_acf_coord=", c.M_PRP_on_COG_acf_coord, 10, 2, "\n");
    cyc_line("   N_PRP_on_COG_acf_coord=", c.N_PRP_on_COG_acf_coord, 10, 2, "\n\n");
    prop_forcerep("After torque applications:");
}

// ------------------------------------------------------------ propeller

// The thrust distribution's moments about the CG, damping against each body
// rate and the gyroscopic cross terms; none of the in-plane forces' moments.
void propeller_moments(const prop_call& c)
{
    flt_struct& f = flt[0];
    // The speed loses its sign here; the sense of rotation enters the cross terms through pd
    // alone.
    const float w = std::fabs(f.POINT_tac_rad[c.en]);
    const float Iw = prop_inertia(c.en) * w;
    const float ax = c.zd[0], ay = c.zd[1], az = c.zd[2];
    const float pd = c.prop_dir;
    // Each root is the part of the shaft at right angles to that body axis. With no cant the shaft
    // is (0, 0, 1), so roll is not damped while pitch and yaw get the full Iw.
    const float L_prop_gyro = -f.Prad * Iw * std::sqrt(ay * ay + ax * ax);
    const float M_prop_gyro = -f.Qrad * Iw * std::sqrt(az * az + ay * ay);
    const float N_prop_gyro = -f.Rrad * Iw * std::sqrt(az * az + ax * ax);
    // The cross terms turn a rate about one axis into a moment about another, with the sign set by
    // the sense of rotation. With no cant, ss and sv are 0 and cs and cv are 1, so the pitch term
    // goes to yaw, the yaw term to pitch, and roll gets nothing.
    f.L += c.L_PRP_on_COG_acf_coord + L_prop_gyro - N_prop_gyro * pd * c.ss + M_prop_gyro * pd * c.sv;
    f.M += c.M_PRP_on_COG_acf_coord + M_prop_gyro - N_prop_gyro * pd * c.cs;
    f.N += c.N_PRP_on_COG_acf_coord + N_prop_gyro + M_prop_gyro * pd * c.cv;
    if (mnw.cyc_out) dump_propeller_block(c, L_prop_gyro, M_prop_gyro, N_prop_gyro);
}

// A blade below the ground strikes it, unless only open water is there.
void blade_strike(const prop_call& c, float bx, float by, float bz)
{
    flt_struct& f = flt[0];
    float wx, wy, wz;
    any_to_wrl(bx, by, bz, &wx, &wy, &wz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    // The sum is made in double so that a small blade offset is not lost against a large altitude.
    const double height = double(wy) + f.dob_y;
    if (!(height < double(f.terrain_y_cg))) return;
    // Any of the three env flags makes the strike count even where the polygon is wet.
    if (poly_is_wet(f.i, f.j) && !env.over_carr && !env.over_frig && !env.over_obs) return;
    const int en = c.en;
    // Stopping the point here also affects the positions still to come in this call, since the
    // blade loop reads the speed afresh each time. Type 5 uses the single slot 48, which
    // linked_transmission checks to hold that propeller still; the others use 54 + en.
    f.ENGN_tacrad[en] = 0.0f;
    f.POINT_tac_rad[en] = 0.0f;
    f.fail_stat[(veh[0].prop_type[en] == 5) ? 48 : 54 + en] = 6;
}

}  // namespace

// Runs after do_all_props has integrated the shaft speeds, so the drag torque summed here is what
// brakes the shaft in the next step.
void do_a_prop(int en)
{
    if (en < 0 || en >= FLT_ENGINES) return;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int type = v.prop_type[en];
    const int is_rotor = (type == 3 || type == 7);

    // Starts the moment sums at zero, since the blade loop only adds to them.
    prop_call c{};
    c.en = en;
    c.apply_cyclic_def = is_rotor && (v.cyclic_def_elev > 0.0f || v.cyclic_def_ailn > 0.0f);
    c.apply_disc_tilt = is_rotor && (v.disc_tilt_elev > 0.0f || v.disc_tilt_ailn > 0.0f);
    // Either kind of steering selects the rotor path: blade positions from
    // rotor_point_of_application, and rotor_head in place of propeller_moments at the end.
    c.steer_disc = c.apply_cyclic_def || c.apply_disc_tilt;
    c.prop_dir = v.prop_dir[en];
    c.cw = c.prop_dir > 0.0f;
    c.k = 1.0f;

    // Only this disc's own force is cleared. The aircraft's force totals are left alone because
    // the other discs add to them too.
    f.force_XYZ[en][0][0] = f.force_XYZ[en][0][1] = f.force_XYZ[en][0][2] = 0.0f;
    set_disc_axes(c);

    // the air at the hub: the CG's plus what the body rates make there
    const float* hub = f.POINT_XYZ[en];
    float dvx = 0.0f, dvy = 0.0f, dvz = 0.0f;
    inc_v(&dvx, &dvy, &dvz, hub[0], hub[1], hub[2]);
    const float hub_air[3] = {f.vx_air_on_acf + dvx, f.vy_air_on_acf + dvy, f.vz_air_on_acf + dvz};
    // From here on the hub's air is in disc axes: Vx and Vy lie in the disc and Vz runs through
    // it.
    c.Vx = dot3(c.xd, hub_air[0], hub_air[1], hub_air[2]);
    c.Vy = dot3(c.yd, hub_air[0], hub_air[1], hub_air[2]);
    c.Vz = dot3(c.zd, hub_air[0], hub_air[1], hub_air[2]);
    if (type == 6) {
        // a lift fan takes no air sideways, and none through it while stowed
        c.Vx = c.Vy = 0.0f;
        if (f.vect_rat < 0.01f) c.Vz = 0.0f;
    }

    float dirty_fac, air_rand;
    prop_dirty_air(en, c.Vx, c.Vy, c.Vz, c.steer_disc, &dirty_fac, &air_rand);

    // Thrust and drag torque are built up element by element below, so the previous step's sums
    // must go first.
    f.POINT_drag_TRQ[en] = 0.0f;
    f.POINT_thrust[en] = 0.0f;
    if (mnw.cyc_out) dump_first_block(c, hub_air, dirty_fac, air_rand);

    if (c.steer_disc) rotor_cyclic_setup(c);

    const int els = intlim(v.els[en], 0, FLT_ELS);
    // Only four positions are worked out however many blades there are, so each stands for a
    // quarter of them: 3 blades weigh each position by 0.75, 4 blades by 1.
    const float quarter = v.num_blades[en] * 0.25f;
    // The seed moves on twice per unit of totl_time, not at every step, and adding bld gives the
    // four positions different seeds.
    const int noise_step = intround(mnw.totl_time * 2.0f);
    const float sin_e = std::sin(f.cyclic_elev_blad_alph[en] * con.degtorad);
    const float sin_a = std::sin(f.cyclic_ailn_blad_alph[en] * con.degtorad);
    const float pd = c.prop_dir;

    for (int el = 0; el < els; el++) {
        // The ring's wash from the previous step, halved for its value at the disc and scaled for
        // dirty air.
        const float dv_disc = f.RING_DVinc[en][el] * 0.5f * dirty_fac;
        float ringthrust = 0.0f;
        if (mnw.cyc_out) dump_ring_header(en, el, els);

        // Elements are sampled at their middle, so the first lies at 0.5 and not at the hub.
        const float u = float(el) + 0.5f;
        const float r = get_el_base_loc(0, en, u, 'X');
        const float s = get_el_base_loc(0, en, u, 'Z');
        const float phi = v.bladesweep[en][el] * con.degtorad;
        const float rc = r * std::cos(phi), ss_ = s * std::sin(phi);
        // blade_arm sets the speed through the air and allows for sweep, while torque_arm is the
        // plain distance from the hub. With r 3, s 4 and no sweep they are 3 and 5.
        const float blade_arm = std::sqrt(rc * rc + ss_ * ss_);
        const float torque_arm = std::sqrt(r * r + s * s);
        // Tip rockets and the ground check belong to the outermost element only.
        const bool last = (el == els - 1);

        for (int bld = 0; bld < FLT_BLADES; bld++) {
            float px, py;
            if (c.steer_disc) {
                rotor_point_of_application(c, bld, r, &px, &py);
            } else {
                // Right and up in the disc for 12, 3, 6 and 9 o'clock, the same order as the cases
                // of the switch below.
                static const float at[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
                px = at[bld][0] * r;
                py = at[bld][1] * r;
            }
            float bx, by, bz;
            disc_to_body(c, px, py, 0.0f, &bx, &by, &bz);
            bx += hub[0];
            by += hub[1];
            bz += hub[2];

            float wx, wy, wz;
            ret_wind_spds_acf(bx, by, bz, &wx, &wy, &wz, 0);
            // Only the flow along the shaft is taken from the local wind; air within the disc
            // comes from the hub's Vx and Vy in the switch.
            float DVnormal = dot3(c.zd, wx, wy, wz) + dvz + dv_disc;
            if (air_rand != 0.0f) DVnormal += flt_seedrand(0.0f, dv_disc * air_rand, bld + noise_step);

            // the blades move through the commanded flapping in a quarter
            // turn (none while the shaft stands)
            const float quarter_turns_per_sec = f.POINT_tac_rad[en] * con.radtodeg / 90.0f;
            // The flapping height r * sin_e is covered in one quarter turn. At 31.4 rad/s there
            // are about 20 quarter turns a second, so r 5 m and 2 degrees give 5 * 0.035 * 20 =
            // 3.5 m/s.
            const float flap_ptch_msc = r * sin_e * quarter_turns_per_sec;
            const float flap_roll_msc = r * sin_a * quarter_turns_per_sec;

            // the turning blade's speed plus the hub's in-plane air meeting or following it
            float rotationspeed = f.POINT_tac_rad[en] * blade_arm;
            float cyclic = 0.0f;
            const float turn = c.cw ? 1.0f : -1.0f;
            // Opposite positions take opposite signs, so cyclic and flapping load one side of the
            // disc and unload the other. A clockwise blade at 200 m/s with Vx 10 meets 190 at 12
            // o'clock, where it moves with the air, and 210 at 6 o'clock.
            switch (bld) {
            case 0:
                rotationspeed -= c.Vx * turn;
                cyclic = -f.cyclic_ailn_blad_alph[en] * pd;
                DVnormal += flap_roll_msc * pd;
                break;
            case 1:
                rotationspeed += c.Vy * turn;
                cyclic = f.cyclic_elev_blad_alph[en] * pd;
                DVnormal -= flap_ptch_msc * pd;
                break;
            case 2:
                rotationspeed += c.Vx * turn;
                cyclic = f.cyclic_ailn_blad_alph[en] * pd;
                DVnormal -= flap_roll_msc * pd;
                break;
            default:
                rotationspeed -= c.Vy * turn;
                cyclic = -f.cyclic_elev_blad_alph[en] * pd;
                DVnormal += flap_ptch_msc * pd;
                break;
            }
            // This drops the cyclic blade angle only; the flapping speeds already added to
            // DVnormal stay.
            if (!c.apply_cyclic_def) cyclic = 0.0f;

            const float pitch = f.POINT_pitch_deg_use[en] + v.incidence[en][el] + cyclic;
            // Air coming in from ahead lowers the angle of attack. With DVnormal 50 and
            // rotationspeed 200 the angle is about -14 degrees, so a pitch of 20 leaves 6. atan2
            // also copes with a standing blade or one met from behind, where a plain division
            // would not.
            const float dd = std::atan2(-DVnormal, rotationspeed) * con.radtodeg;
            f.del_dir[en][el][bld] = dd;
            f.v_el[en][el][bld] = std::sqrt(rotationspeed * rotationspeed + DVnormal * DVnormal);
            f.alpha_el[en][el][bld] = pitch + dd;

            float lift, drag, momt;
            // Only the indices identify the element here, so its speed and angles have to be
            // stored in the arrays beforehand.
            F_el_force(0.0f, 0.0f, 0.0f, &lift, &drag, &momt, en, el, bld);

            float disc_anti_rot = drag * quarter;
            // Forward is negative along the shaft, so lift enters with a minus sign and is turned
            // back when thrust is summed.
            float faxil_disc = -lift * quarter;
            // the drag opposes the blade's own motion at its position
            float fside_disc = 0.0f, fnrml_disc = 0.0f;
            // A counter-clockwise blade moves the opposite way at each position, so it borrows the
            // direction of the position across the disc: 0 becomes 2 and 1 becomes 3.
            const int pos = c.cw ? bld : (bld + 2) % 4;
            if (pos == 0) fside_disc = -disc_anti_rot;
            if (pos == 2) fside_disc = disc_anti_rot;
            if (pos == 1) fnrml_disc = disc_anti_rot;
            if (pos == 3) fnrml_disc = -disc_anti_rot;

            // The rocket pushes along the pitched blade: its sine part adds thrust and its cosine
            // part offsets drag torque. At 10 degrees, 1000 N gives 174 N of thrust and takes 985
            // N off the drag. The in-plane forces were set above and keep the blade's drag alone.
            if (v.engn_type[en] == 7 && last) {
                const float T = get_rocket_thrust(en) * quarter;
                const float th = f.POINT_pitch_deg_use[en] * con.degtorad;
                faxil_disc -= T * std::sin(th);
                disc_anti_rot -= T * std::cos(th);
            }

            ringthrust -= faxil_disc;
            f.POINT_thrust[en] -= faxil_disc;
            // The rocket's share can outweigh the drag and make this torque negative, which then
            // drives the shaft.
            f.POINT_drag_TRQ[en] += disc_anti_rot * torque_arm;

            float Fx, Fy, Fz;
            disc_to_body(c, fside_disc, fnrml_disc, faxil_disc, &Fx, &Fy, &Fz);
            f.faxil_prop_acf += Fz;
            f.fside_prop_acf += Fx;
            f.fnrml_prop_acf += Fy;
            f.force_XYZ[en][0][2] += Fz;
            f.force_XYZ[en][0][0] += Fx;
            f.force_XYZ[en][0][1] += Fy;
            float Sx, Sy, Sz;
            // The axial force by itself, without the drag in the disc plane, for the moments that
            // propeller_moments applies.
            disc_to_body(c, 0.0f, 0.0f, faxil_disc, &Sx, &Sy, &Sz);

            // Three sets are kept side by side: PRP_on_HUB in disc axes about the hub, HUB_on_COG
            // with the whole force acting at the hub, and PRP_on_COG with the axial force acting
            // at the element's own place. A change to the forces has to reach all three.
            addFaprop_MOMENT_ONLY(faxil_disc, px, py, &c.M_PRP_on_HUB_prp_coord, &c.N_PRP_on_HUB_prp_coord);
            addFsprop_MOMENT_ONLY(fside_disc, py, 0.0f, &c.L_PRP_on_HUB_prp_coord, &c.N_PRP_on_HUB_prp_coord);
            addFnprop_MOMENT_ONLY(fnrml_disc, px, 0.0f, &c.L_PRP_on_HUB_prp_coord, &c.M_PRP_on_HUB_prp_coord);
            addFaprop_MOMENT_ONLY(Fz, hub[0], hub[1], &c.M_HUB_on_COG_acf_coord, &c.N_HUB_on_COG_acf_coord);
            addFsprop_MOMENT_ONLY(Fx, hub[1], hub[2], &c.L_HUB_on_COG_acf_coord, &c.N_HUB_on_COG_acf_coord);
            addFnprop_MOMENT_ONLY(Fy, hub[0], hub[2], &c.L_HUB_on_COG_acf_coord, &c.M_HUB_on_COG_acf_coord);
            addFaprop_MOMENT_ONLY(Sz, bx, by, &c.M_PRP_on_COG_acf_coord, &c.N_PRP_on_COG_acf_coord);
            addFsprop_MOMENT_ONLY(Sx, by, bz, &c.L_PRP_on_COG_acf_coord, &c.N_PRP_on_COG_acf_coord);
            addFnprop_MOMENT_ONLY(Sy, bx, bz, &c.L_PRP_on_COG_acf_coord, &c.M_PRP_on_COG_acf_coord);

            if (last) blade_strike(c, bx, by, bz);
        }
        // Updated once the ring's four positions are summed, so they all saw the same wash and the
        // new value counts from the next step.
        f.RING_DVinc[en][el] = get_dv_total(f.RING_DVinc[en][el], ringthrust, v.ringarea[en][el], c.Vz);
    }
    // The disc's mean wash comes from the total thrust over the whole disc area and is kept apart
    // from the ring values that feed the blades.
    f.POINT_DVinc[en] = get_dv_total(f.POINT_DVinc[en], f.POINT_thrust[en], v.discarea[en], c.Vz);
    if (mnw.cyc_out) prop_forcerep("Before torque applications:");

    // One path or the other passes the moments to the airframe; propeller_moments adds them to L,
    // M and N directly.
    if (c.steer_disc)
        rotor_head(c);
    else
        propeller_moments(c);
    rotor_coning(en);
    prop_eff_and_swirl(en);
}
