/*
 * Gives each console test a pseudo-terminal in place of the serial port: the test holds the master
 * end while the console code opens the slave. SetUp saves the shared records, brings the globals
 * to a known state and registers the slave's path; TearDown closes the port and puts the records
 * back. In between, open_port() has to come first, because feed() waits on the descriptor it
 * opens. msg() then writes bytes to the master and runs one frame, and out() collects what the
 * console wrote.
 */
#include "tests/cockpit_io/console/con_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/host/host.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

extern "C" {
// With the linker's wrap option, calls to a symbol go to its __wrap_ version and __real_ reaches
// the original. The names are already mangled, so they are declared with C linkage.
void __real__Z19update_hardware_outv();
void __real__Z17SOUND_play_bufferiff(int index, float pitch, float volume);

// Recorded, then played: the sound tests of the same program play for real.
void __wrap__Z17SOUND_play_bufferiff(int index, float pitch, float volume)
{
    joy_log.push_back("sound " + std::to_string(index) + " " + std::to_string((int)pitch) + " " +
                      std::to_string((int)volume));
    __real__Z17SOUND_play_bufferiff(index, pitch, volume);
}
}  // extern "C"

void ConTest::SetUp()
{
    // Saved once until TearDown clears the flag; a second save would take altered records for the
    // originals.
    if (!kept_now_) kept_.keep(flt).keep(veh).keep(stg);
    kept_now_ = true;
    con_reset();
    if (xer.is_open()) xer.close();
    xer.clear();
    xer.open("Error.out", std::ios::out | std::ios::trunc);

    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // grantpt and unlockpt must come before the slave can be opened. ptsname returns a static
    // buffer, so the name is copied.
    slave = ptsname(master);
    // Keeps a read in out() from blocking.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    HOST_serial_set_path(0, slave.c_str());
    HOST_serial_set_path(1, "/nonexistent/second");
    net.ser_com = 0;
    net.getting_ptch = net.getting_roll = net.getting_hdng = 0;
    net.last_PFC_auto_button_input = 0;

    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    mnw.eq_pfc_centercon = mnw.eq_pfc_switches = mnw.eq_pfc_brake_tog = 0;
    mnw.eq_ped_wibrk = mnw.eq_ped_nobrk = 0;
    mnw.has_joy = 0;
    mnw.is_veritor = 0;
    mnw.track_net = 0;
    // Makes every frame an output frame unless a test says otherwise.
    mnw.puff20 = 1;
    mnw.prd_FM = 0.05f;
    mnw.totl_time = 100.0f;
    mnw.real_time = 100.0f;
    mnw.top_win = 0;
    stg.joyW_tab = 0;
    for (int i = 0; i < 3; i++) {
        mnw.joy_null_rat[i] = 0.0f;
        mnw.joy_power_rat[i] = 1.0f;
    }
    for (int k = 0; k < MNW_PFC_LEVERS; k++) {
        mnw.PFC_thro_min[k] = 0.0f;
        mnw.PFC_thro_max[k] = 255.0f;
    }
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(k + 32);
    std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;

    std::memset(&nav, 0, sizeof nav);
    // Far in the past, so no annunciator test is running at the start.
    nav.auto_test_timeout = nav.auto_disc_timeout = -999.0f;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;

    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.throt_max_FWD = 1.2f;
    v.throt_max_REV = 0.5f;
    v.RSC_mingreen_PROP = 100.0f;
    v.RSC_redline_PROP = 200.0f;
    v.elev_trim_speedrat = 1.0f;
    v.has_SC_fd = v.has_DC_fd = v.has_hsi = v.has_radalt = 0;
    for (int e = 0; e < 8; e++) v.engn_type[e] = 0;
    for (int g = 67; g <= 69; g++) v.gear_deploy[g] = 0.0f;

    flt_struct& f = flt[0];
    for (int e = 0; e < 8; e++) {
        f.CONT_thro_ref[e] = 0.5f;
        f.CONT_prop_rsc[e] = 150.0f;
        f.CONT_mixt[e] = 0.5f;
        f.CONT_heat[e] = 0.0f;
        f.CONT_cowl[e] = 0.5f;
        f.CONT_ignition[e] = 0;
        f.CONT_prop_mode[e] = 1;
        f.fail_stat[78 + e] = 0;
    }
    f.elev_trim = 0.0f;
    f.gear_handle = 1;
    f.parkbrake = 0.0f;
    f.l_brake_add = f.r_brake_add = 0.0f;
    f.sbrk_rqst = 0.0f;

    stg.battery = stg.avionics = 0;
    stg.tran_mode = 0;
    stg.tran_alpha = 0.0f;
    stg.fuel_tank_sel = stg.fuel_tank_xfr = 0;
    stg.ice_all = 0;
    joy_log_clear();
}

void ConTest::TearDown()
{
    close_hardware_out();
    con_reset();
    if (master >= 0) close(master);
    HOST_serial_set_path(0, nullptr);
    HOST_serial_set_path(1, nullptr);
    // The log goes with the case's folder: later cases write their own.
    if (xer.is_open()) xer.close();
    kept_.put_back();
    kept_now_ = false;
}

void ConTest::open_port() { ASSERT_EQ(init_hardware_out(), 1); }

// Returns the waiting bytes as hex pairs, or an empty string. The wait starts again after each
// read, so a silent port costs one full wait_ms.
std::string ConTest::out(int wait_ms)
{
    std::string s;
    unsigned char b[512];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, wait_ms) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = read(master, b, sizeof b);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; i++) {
            EXPECT_NE(b[i], 0xFF) << "an absent byte went out";
            char h[4];
            std::snprintf(h, sizeof h, "%02X", b[i]);
            s += (s.empty() ? "" : " ") + std::string(h);
        }
    }
    return s;
}

void ConTest::feed(std::initializer_list<int> bytes)
{
    unsigned char b[256];
    int n = 0;
    for (int v : bytes) b[n++] = (unsigned char)v;
    ASSERT_EQ(write(master, b, (size_t)n), n);
    ASSERT_GE(con_st.fd, 0);
    // Waits until the bytes have reached the slave, so that the next frame is sure to find them.
    pollfd p{con_st.fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
}

void ConTest::frame(float dt)
{
    // Both clocks move before the update, so the console sees the new time.
    mnw.totl_time += dt;
    mnw.real_time += dt;
    __real__Z19update_hardware_outv();
}

void ConTest::msg(int id, int value, float dt)
{
    feed({id, value});
    frame(dt);
}

std::string ConTest::error_log()
{
    // The file is read through a second stream, which sees only what has been flushed.
    xer.flush();
    std::ifstream in("Error.out");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
