// The one-cycle dump of the flight model into "Aviora.out": the header of
// the sub-step, the rocket blocks, the running-total reports, the mass lines,
// the grand totals and the stability-derivative report. Bars and title lines
// are 100 bytes of 0xA5 around the text; numbers go out in fixed notation
// with the width and precision each line asks for.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_msc.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cstring>
#include <iomanip>

namespace {

// Width in bytes of a bar or a finished title line, without the newline. The literal mark counts
// further down are worked out against this number, so they have to change with it.
constexpr int CYC_LINE = 100;
// The explicit cast is needed because 0xA5 is 165, outside the range of a signed char. The byte
// that put() writes is the same either way.
constexpr char CYC_MARK = char(0xA5);

}  // namespace

// Zero or a negative n writes nothing, because the loop condition fails at once. cyc_title depends
// on that for long titles.
void cyc_marks(int n)
{
    for (int k = 0; k < n; k++) cyc.put(CYC_MARK);
}

void cyc_bar()
{
    cyc_marks(CYC_LINE);
    cyc << '\n';
}

// 3 marks, the title, marks up to the full line.
void cyc_title(const char* title)
{
    // The fill is what is left of the line after 3 marks and the text. "GRAND TOTALS AT END OF
    // FORCE AND MOMENT BUILD-UP" has 48 characters, so 49 marks follow and 3 + 48 + 49 = 100. A
    // title over 97 characters makes the count negative: it gets no closing marks and the line
    // runs past 100.
    const int len = int(std::strlen(title));
    cyc_marks(3);
    cyc << title;
    cyc_marks(CYC_LINE - 3 - len);
    cyc << '\n';
}

// A number right-aligned in w characters with p decimals; the precision
// stays for the numbers that follow without their own.
void cyc_num(double v, int w, int p)
{
    // setw applies to this one number and then resets, while setprecision stays on the stream. A
    // value that needs more than w characters is printed in full and pushes the rest of the line
    // right.
    cyc << std::setprecision(p) << std::setw(w) << v;
}

// Writes no newline of its own; unit must carry it. Callers use this to put two values on one
// line: the first unit ends without a newline, and the second call passes an empty label.
void cyc_line(const char* label, double v, int w, int p, const char* unit)
{
    cyc << label;
    cyc_num(v, w, p);
    cyc << unit;
}

namespace {

// The three forces come from the caller and belong to one group (aerodynamic, propulsive or gear).
// The moments are read from flt[0], where there is a single L, M, N shared by all blocks, so a
// report shows the moments summed so far from every group.
void forcerep(const char* title, const char* from_str, float faxil, float fside, float fnrml)
{
    const flt_struct& f = flt[0];
    cyc_bar();
    cyc_title(title);
    cyc_bar();
    cyc << from_str << '\n';
    cyc_line("   f_axil=", faxil, 10, 2, " N, pos aft,      L=");
    cyc_line("", f.L, 10, 2, " N-m, pos right.\n");
    cyc_line("   f_side=", fside, 10, 2, " N, pos right,    M=");
    cyc_line("", f.M, 10, 2, " N-m, pos up.\n");
    cyc_line("   f_nrml=", fnrml, 10, 2, " N, pos up,       N=");
    cyc_line("", f.N, 10, 2, " N-m, pos right.\n");
    cyc_bar();
    cyc << '\n';
}

}  // namespace

// ------------------------------------------------------ running totals

void aero_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    forcerep("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str,
             f.faxil_aero_acf, f.fside_aero_acf, f.fnrml_aero_acf);
}

// Besides the rocket dump, the manoeuvring-rocket, JATO and puffer blocks call this right after
// adding their part. The difference between two successive reports is what was added between them.
void prop_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    forcerep("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str,
             f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf);
}

void gear_forcerep(const char* from_str)
{
    const flt_struct& f = flt[0];
    forcerep("RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM", from_str,
             f.faxil_gear_acf, f.fside_gear_acf, f.fnrml_gear_acf);
}

// ------------------------------------------------------ sub-step blocks

void FM_dump_header(const fm_prediction& pr)
{
    const flt_struct& f = flt[0];
    const float rtd = con.radtodeg;
    cyc << '\n';
    cyc_bar();
    cyc_bar();
    // This line is filled by hand to the bar width: 3 marks, 8 characters of "AT TIME=", 8 for the
    // number and 81 marks make 100. A time above 99999.99 needs a ninth character and makes the
    // line longer.
    cyc_marks(3);
    cyc << "AT TIME=";
    cyc_num(mnw.totl_time, 8, 2);
    cyc_marks(81);
    cyc << '\n';
    cyc_bar();
    cyc_bar();
    cyc_line("h       =", f.dob_y, 7, 2, " meters.\n");
    cyc_line("rho     =", con.lcl_r_met, 7, 4, " kg/cubic meter, density ratio=");
    cyc_line("", con.lcl_sig, 7, 4, ".\n");
    // The three velocities set no format of their own. They take the 4 decimals left on the stream
    // by the density ratio just above, so a change of precision there also changes these lines.
    cyc << "vx      =" << f.vx << '\n';
    cyc << "vy      =" << f.vy << '\n';
    cyc << "vz      =" << f.vz << '\n';
    cyc_line("mach-1  =", con.lcl_a, 7, 2, " m/s\n");
    cyc_line("airspeed=", f.AV_msc, 7, 2, " m/s\n");
    cyc_line("mach    =", f.Mach, 7, 4, ".\n");
    cyc << '\n';
    cyc_line("flight control ptch=", f.FC_ptch, 7, 4, " ratio.\n");
    cyc_line("flight control hdng=", f.FC_hdng, 7, 4, " ratio.\n");
    cyc_line("flight control roll=", f.FC_roll, 7, 4, " ratio.\n");
    cyc << '\n';
    cyc_line("psi=", f.psi, 7, 2, " deg.\n");
    cyc_line("the=", f.the, 7, 2, " deg.\n");
    cyc_line("phi=", f.phi, 7, 2, " deg.\n");
    cyc << '\n';
    cyc_line("alpha=", f.alpha, 7, 2, " deg. (pos nose up)\n");
    cyc_line("beta =", f.beta, 7, 2, " deg. (pos nose right)\n");
    cyc << '\n';
    // Body rates are kept in radians per second in Prad, Qrad and Rrad, and are converted for
    // display.
    cyc_line("P=", f.Prad * rtd, 7, 2, " deg/second.\n");
    cyc_line("Q=", f.Qrad * rtd, 7, 2, " deg/second.\n");
    cyc_line("R=", f.Rrad * rtd, 7, 2, " deg/second.\n");
    cyc << '\n';
    cyc_line("y-value of terrain under aircraft      =", f.terrain_y_cg, 7, 2, " m.\n");
    cyc_line("resting height of aircraft above ground=", veh[0].h_eqlbm, 7, 2, " m.\n");
    cyc << '\n';
    // The count comes from the aircraft data, so it is clamped to the array size before it is used
    // as an index limit.
    const int n_tp = intlim(veh[0].num_thrustpoints, 0, FLT_ENGINES);
    for (int n = 0; n < n_tp; n++) {
        cyc << "current vertcant[" << n << "]=";
        cyc_num(f.vert_disc_cant_cyclic[n], 7, 2);
        cyc << " deg.\n";
        cyc << "current sidecant[" << n << "]=";
        cyc_num(f.side_disc_cant_cyclic[n], 7, 2);
        cyc << " deg.\n";
    }
    // Extrapolated values that set_vel_flight prepares before the dump. Angles are in degrees
    // already, while the rates below are in radians per second and need the conversion.
    cyc_line("alpha_use (after prediction)=", pr.A_use, 7, 2, " deg.\n");
    cyc_line("beta_use  (after prediction)=", pr.B_use, 7, 2, " deg.\n");
    cyc << '\n';
    cyc_line("P_use (after prediction)=", pr.P_use * rtd, 7, 2, " deg/second.\n");
    cyc_line("Q_use (after prediction)=", pr.Q_use * rtd, 7, 2, " deg/second.\n");
    cyc_line("R_use (after prediction)=", pr.R_use * rtd, 7, 2, " deg/second.\n");
    // Pushes the header out of the stream buffer before the force blocks run, so it is in the file
    // even if a later block stops the program.
    cyc.flush();
}

// Call it after the thrust of engine e has been applied, as rocket_engine does. The propulsive
// report at the end then includes this engine.
void FM_dump_rocket(int e)
{
    const flt_struct& f = flt[0];
    cyc << '\n';
    cyc_bar();
    cyc_marks(3);
    // Engines are counted from 0 in the arrays and from 1 in the text. The 15 characters here, 2
    // digits, 3 marks before and 80 after fill the 100 bytes.
    cyc << "ROCKET ENGINE #" << std::setw(2) << (e + 1);
    cyc_marks(80);
    cyc << '\n';
    cyc_bar();
    cyc_line("   Thrust=", f.POINT_thrust[e], 10, 2, " N.\n");
    cyc_line("   Exhaust speed (based on thrust and fuel-flow)=", f.POINT_DVinc[e], 7, 2, " m/s.\n");
    prop_forcerep("After rockets:");
}

// Prints the moments as they stand at the time of the call, so the caller has to change L, M and N
// first.
void FM_dump_mass(const char* comment, float m)
{
    const flt_struct& f = flt[0];
    // The mass has no format of its own and takes the precision of the last number written.
    cyc << "I am adding mass or the " << comment << ", adding " << m;
    // the width set here meets a longer text and adds nothing
    cyc << std::setw(10) << " kg, and changing the moments to:\n";
    cyc_line("   L=", f.L, 10, 2, " N-m, pos right.\n");
    cyc_line("   M=", f.M, 10, 2, " N-m, pos up.\n");
    cyc_line("   N=", f.N, 10, 2, " N-m, pos right.\n");
}

// Runs after integrate(), so the velocities shown are the ones already advanced by this sub-step,
// and the accelerations are those left by special_cases().
void FM_dump_grand_totals()
{
    const flt_struct& f = flt[0];
    cyc << '\n';
    cyc_bar();
    cyc_title("GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP");
    cyc_bar();
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    cyc_line("f_axial   =", f.faxil_prop_acf, 10, 2, " N.\n");
    cyc_line("f_side    =", f.fside_prop_acf, 10, 2, " N.\n");
    cyc_line("f_normal  =", f.fnrml_prop_acf, 10, 2, " N.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL GEAR FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    cyc_line("f_axial   =", f.faxil_gear_acf, 10, 2, " N.\n");
    cyc_line("f_side    =", f.fside_gear_acf, 10, 2, " N.\n");
    cyc_line("f_vertical=", f.fnrml_gear_acf, 10, 2, " N.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL AERODYNAMIC FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    cyc_line("f_axial   =", f.faxil_aero_acf, 10, 2, " N.\n");
    cyc_line("f_side    =", f.fside_aero_acf, 10, 2, " N.\n");
    cyc_line("f_normal  =", f.fnrml_aero_acf, 10, 2, " N.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL MOMENTS BEFORE ASSYMETRIC LOADING EFFECTS");
    cyc_line("L         =", f.L, 10, 2, " N-m, pos right.\n");
    cyc_line("M         =", f.M, 10, 2, " N-m, pos up.\n");
    cyc_line("N         =", f.N, 10, 2, " N-m, pos right.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("MASSES TO GET FROM FORCES TO ACCELERATIONS");
    cyc_line("mass      =", f.m_total, 10, 2,
             " kg (ice accretion will change mass and MI if present! Ice accretion mass ratio is ");
    // The ice ratio follows the 2 decimals of the mass just before it, so a ratio of 0.004 shows
    // as 0.00.
    cyc << f.frame_ice << " now)\n";
    // The axis letters do not follow the order roll, pitch, yaw: roll is about z, pitch about x
    // and yaw about y. accelerations() divides L, M and N by the same three.
    cyc_line("roll  MI  =", f.Jzz_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    cyc_line("pitch MI  =", f.Jxx_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    cyc_line("yaw   MI  =", f.Jyy_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos north/east/up)");
    cyc_line("a_x=", f.ax, 7, 2, " m/ss.\n");
    cyc_line("a_y=", f.ay, 7, 2, " m/ss.\n");
    cyc_line("a_z=", f.az, 7, 2, " m/ss.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)");
    cyc_line("Pdot (roll) =", f.Pdot, 7, 2, " deg/ss.\n");
    cyc_line("Qdot (pitch)=", f.Qdot, 7, 2, " deg/ss.\n");
    cyc_line("Rdot (yaw)  =", f.Rdot, 7, 2, " deg/ss.\n");
    cyc << '\n';

    cyc << '\n';
    cyc_title("FINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS (pos north/east/up)");
    cyc_line("v_x=", f.vx, 7, 2, " m/s.\n");
    cyc_line("v_y=", f.vy, 7, 2, " m/s.\n");
    cyc_line("v_z=", f.vz, 7, 2, " m/s.\n\n");
    cyc.flush();
}

// The reference sizes come from overall_coefficients(), which must have run in the same sub-step
// because C_m and C_n are read from flt[0] here. The caller clears the test flags afterwards.
void FM_dump_stability(float S_ref, float C_ref, float B_ref)
{
    const flt_struct& f = flt[0];
    // The two tests are independent. If both flags are set, the pitch and yaw lines are both
    // printed, and the shared Sref and Q lines appear once.
    const int ptch = msc.stab_ptch_test != 0;
    const int hdng = msc.stab_hdng_test != 0;
    cyc << '\n';
    cyc_bar();
    if (ptch) cyc_line("OK I have offset the  pitch  by exactly 1 degree  up  (at ", f.AV_sig_kts, 7, 2, " KIAS, CG=");
    if (ptch) cyc_line("", f.cgz_ref_to_default, 7, 2, " m from ref, pos aft) to find the stability derivative!\n");
    if (hdng) cyc_line("OK I have offset the heading by exactly 1 degree left (at ", f.AV_sig_kts, 7, 2, " KIAS, CG=");
    if (hdng) cyc_line("", f.cgz_ref_to_default, 7, 2, " m from ref, pos aft) to find the stability derivative!\n");
    cyc << '\n';
    if (ptch) cyc << "Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n";
    if (hdng) cyc << " Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n";
    cyc << '\n';
    if (ptch) cyc_line("   M   =", f.M, 10, 2, " N*m.     (pitch-moment when offset by 1 degree)\n");
    if (hdng) cyc_line("   N   =", f.N, 10, 2, " N*m.     ( yaw -moment when offset by 1 degree)\n");
    cyc_line("   Sref=", S_ref, 10, 2, " m*m.     (total wing area of the craft, based on all wings, but not stabs)\n");
    if (ptch) cyc_line("   Cref=", C_ref, 10, 2, " m.       (average chord   of the craft, based on all wings, but not stabs)\n");
    if (hdng) cyc_line("   Bref=", B_ref, 10, 2, " m.       (wingspan        of the craft, checking all wings, but not stabs)\n");
    cyc_line("   Q   =", f.Qstatic, 10, 2, " N/(m*m). (dynamic pressure at current flight condition)\n");
    if (ptch) {
        // The offset is one degree, so the coefficient itself is the per-degree value. Multiplying
        // by radtodeg gives the per-radian one: 0.01000 per degree becomes 0.57296 per radian.
        // Five decimals keep such small numbers readable.
        cyc_line("so Cm  =", f.C_m, 10, 5, ".         (stability derivative from the equation above, /degree, or ");
        cyc_line("", f.C_m * con.radtodeg, 10, 5, "/radian).\n");
    }
    if (hdng) {
        cyc_line("so Cn  =", f.C_n, 10, 5, ".         (stability derivative from the equation above, /degree, or ");
        cyc_line("", f.C_n * con.radtodeg, 10, 5, "/radian).\n");
    }
    cyc_bar();
    cyc << '\n';
    // The report is a one-time result, so it is written out at once instead of waiting in the
    // buffer.
    cyc.flush();
}

// ------------------------------------------ lines for the other blocks

void FM_cyc_marks(int n) { cyc_marks(n); }

// Unlike cyc_title, the caller chooses the closing marks, so the line is 100 bytes only if 3, the
// title length and marks_after add up to that.
void FM_cyc_title(const char* title, int marks_after)
{
    cyc_marks(3);
    cyc << title;
    cyc_marks(marks_after);
    cyc << '\n';
}

// Gives other source files the same formatting, including the sticky precision: a number they
// write directly afterwards keeps p decimals.
void FM_cyc_line(const char* label, double v, int w, int p, const char* unit) { cyc_line(label, v, w, p, unit); }
