// The serial flight console's port and its output: lamps, digit displays and
// the changed slots sent at 20 Hz; the input read every frame.
#include "cockpit_io/console/con_local.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "world/world.h"

con_state_t con_st;

namespace {

// Clears everything at program start, before the first call.
struct con_boot_t {
    // Static storage starts zeroed, so serial_open is 0 on this first reset and no port is closed.
    con_boot_t() { con_reset(); }
} con_boot;

bool con_any_equipment()
{
    return mnw.eq_pfc_yoke || mnw.eq_pfc_pedals || mnw.eq_pfc_throt || mnw.eq_pfc_centercon ||
           mnw.eq_pfc_switches;
}

// Any step without a case of its own falls to the last text.
const char* con_open_text(int step)
{
    switch (step) {
    case HOST_SERIAL_PARAMS: return "Can't set the com-port parameters!";
    case HOST_SERIAL_OPEN: return "Com port file is bad!";
    case HOST_SERIAL_STATE: return "Can't set com state!";
    case HOST_SERIAL_TIMEOUTS: return "Can't set com timeouts!";
    case HOST_SERIAL_PURGE1: return "Can't purge buffer 1!";
    case HOST_SERIAL_PURGE2: return "Can't purge buffer 2!";
    case HOST_SERIAL_PURGE3: return "Can't purge buffer 3!";
    default: return "Can't purge buffer 4!";
    }
}

void con_close_port()
{
    HOST_serial_close(con_st.fd);
    con_st.fd = -1;
    con_st.serial_open = 0;
    // A byte left from this connection must not be paired with the first byte of the next one.
    con_st.carry_has = 0;
}

// ---------------------------------------------------------------------------
// Displays and lamps
// ---------------------------------------------------------------------------

int con_clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi
                                                                   : v; }

int con_trunc(float v, int lo, int hi)
{
    // Limits are tested before the cast, because converting a float outside int's range is
    // undefined. NaN and both infinities give lo.
    if (!std::isfinite(v)) return lo;
    if (v < (float)lo) return lo;
    if (v > (float)hi) return hi;
    return (int)v;
}

// Display value k (0 NAV1 active ... 11 the DME's second value).
int con_display_value(int k)
{
    // In mode 0 the DME follows NAV radio 0 or 1, and the clamp keeps a stray DME_01 inside the
    // arrays. The other modes use entry 5.
    const int d = nav.DME_mode == 0 ? con_clamp(nav.DME_01, 0, 1) : 5;
    switch (k) {
    case 0:
        if (con_st.show_rad1) {
            // The course is turned round by 180 degrees and wrapped. fmod keeps the sign of its
            // input, so a result of -30 still needs 360 added to show 330.
            const float r = std::fmod(env.mag_var + nav.rel_crs[0] + 180.0f, 360.0f);
            return con_trunc(r < 0.0f ? r + 360.0f : r, 0, 360);
        }
        return nav.Nfreq[0];
    case 1: return nav.NfreqSTDBY[0];
    case 2:
        if (con_st.show_rad2) {
            const float r = std::fmod(env.mag_var + nav.rel_crs[1] + 180.0f, 360.0f);
            return con_trunc(r < 0.0f ? r + 360.0f : r, 0, 360);
        }
        return nav.Nfreq[1];
    case 3: return nav.NfreqSTDBY[1];
    case 4: return nav.Cfreq[0];
    case 5: return nav.CfreqSTDBY[0];
    case 6: return nav.Cfreq[1];
    case 7: return nav.CfreqSTDBY[1];
    // Multiplying by 100 frees the two lowest digits, which con_build_display overwrites: 350
    // becomes 35000.
    case 8: return nav.Nfreq[2] * 100;
    case 9:
        if (con_st.adf_timer_showing) return con_trunc(con_st.adf_timer_sec, 0, 99999);
        return nav.NfreqSTDBY[2] * 100;
    // Tenths of a mile in the upper three digits: 12.3 nm gives 123, then 12300.
    case 10: return con_trunc(nav.dme_dist_nm[d] * 10.0f, 0, 999) * 100;
    default:
        if (nav.DME_mode == 1) return nav.Nfreq[d];
        // Speed takes the upper three digits and time the lower two: 145 and 12 give 14512. The
        // limits of 999 and 99 stop either from spilling into the other.
        return con_trunc(nav.dme_speed[d], 0, 999) * 100 + con_trunc(nav.dme_time[d], 0, 99);
    }
}

// Appends the display slot of value k under command byte cmd.
void con_build_display(int* count, uint8_t cmd, int k)
{
    // The value is held to five digits, since the loop below splits off exactly five and drops
    // anything above.
    const int v = con_clamp(con_display_value(k), 0, 99999);
    int dg[6];  // dg[1] units ... dg[5] ten-thousands
    for (int i = 1, r = v; i <= 5; i++, r /= 10) dg[i] = r % 10;
    // p is the low nibble of the slot's last byte. The ADF cases below may replace it again.
    int p = 4;
    if ((k == 0 && con_st.show_rad1) || (k == 2 && con_st.show_rad2) || k == 8 || k == 9) p = 0;
    if (k == 10) p = 2;
    // The standby ADF value ends in two filler zeros, replaced by 15 here. The running timer uses
    // all five digits and is left whole.
    if (k == 9 && !con_st.adf_timer_showing) dg[2] = dg[1] = 15;
    // The four combinations of adf_bfo and adf_ant each give their own last digit and p, so both
    // toggles show on the active ADF display.
    if (k == 8) {
        dg[2] = 15;
        if (!con_st.adf_bfo && !con_st.adf_ant) {
            dg[1] = 15;
            p = 12;
        } else if (con_st.adf_bfo && !con_st.adf_ant) {
            dg[1] = 4;
            p = 12;
        } else if (!con_st.adf_bfo) {
            dg[1] = 2;
            p = 0;
        } else {
            dg[1] = 6;
            p = 0;
        }
    }
    if (k == 10) {
        dg[2] = nav.DME_mode == 1 ? 2 : 0;
        dg[1] = nav.DME_mode == 1 ? 2 : 4;
    }
    // Two digits per byte: 11850 with p = 4 is sent as 0x11, 0x85, 0x04. No packed byte can equal
    // CON_ABSENT, because dg[5] and dg[3] stay at 9 or less and a dg[1] of 15 comes only with p 12
    // or 0.
    UTIL_cirrus_build(count, cmd, (uint8_t)(dg[5] * 16 + dg[4]), (uint8_t)(dg[3] * 16 + dg[2]),
                      (uint8_t)(dg[1] * 16 + p));
}

void con_build_autopilot(int* count)
{
    const float now = mnw.totl_time;
    const bool test = nav.auto_test_timeout > now;
    const bool after_test = now < nav.auto_test_timeout + 8.0f;
    const bool tone_after_test = now < nav.auto_test_timeout + 4.0f;
    const bool after_disc = now < nav.auto_disc_timeout + 4.0f;

    // The lamp toggles at most every 0.4 s, during the test and for 8 s after its timeout, or
    // until 4 s after the disconnect stamp. The tone follows each toggle but ends 4 s after the
    // test's timeout.
    if ((after_test || after_disc) && now - con_st.last_flash_time > 0.4f) {
        con_st.last_flash_time = now;
        con_st.flash = !con_st.flash;
        if (tone_after_test || after_disc) SOUND_play_buffer(68, 1.0f, 1.0f);
    }
    // A mode above 1 holds the lamp steady, whatever the flash state.
    const bool lamp = nav.mode_fdir > 1 || ((after_test || after_disc) && con_st.flash);

    const veh_struct& v = veh[0];
    int bits = 0;
    if (test || (nav.mode_fdir > 0 && (v.has_SC_fd || v.has_DC_fd))) bits |= 64;
    if (test || nav.mode_alt_ == 15) bits |= 32;
    if (test || nav.mode_hdng == 11) bits |= 16;
    if (test || (nav.mode_hnav == 18 && nav.loc_is_back)) bits |= 8;
    if (test || nav.mode_vnav == 21) bits |= 4;
    if (test || nav.mode_hnav == 18 || nav.mode_hnav == 19) bits |= 2;
    if (test || nav.mode_vnav == 20 || nav.mode_vnav == 21) bits |= 1;

    // There are three forms: 0xB6 alone when nothing is lit, 0xA8 with 0 for the lamp alone, and
    // 0xA8 or 0xAA with the bits, chosen by the lamp. The bits reach at most 127, so they never
    // read as CON_ABSENT.
    if (!bits && !lamp) UTIL_cirrus_build(count, 0xB6, CON_ABSENT, CON_ABSENT, CON_ABSENT);
    else if (!bits) UTIL_cirrus_build(count, 0xA8, 0, CON_ABSENT, CON_ABSENT);
    else UTIL_cirrus_build(count, lamp ? 0xA8 : 0xAA, (uint8_t)bits, CON_ABSENT, CON_ABSENT);
}

void con_build_pair(int* count, int on, uint8_t active, uint8_t standby, uint8_t blank, int k)
{
    if (on) {
        con_build_display(count, active, k);
        con_build_display(count, standby, k + 1);
    } else {
        // A dark pair takes one slot instead of two, so the slots behind it move up by four bytes.
        // UTIL_cirrus_send compares by position and therefore sends those that now differ.
        UTIL_cirrus_build(count, blank, CON_ABSENT, CON_ABSENT, CON_ABSENT);
    }
}

// A cycle has at most 16 slots, 64 bytes, which fits in CON_OUT_MAX. A new slot counts against
// that limit, as a full list silently drops it.
void con_build_cycle(int* count)
{
    uint8_t marker = 0xA0;
    if (nav.OM_lit) marker = 0xA2;
    else if (nav.MM_lit) marker = 0xA1;
    else if (nav.IM_lit) marker = 0xA4;
    UTIL_cirrus_build(count, marker, CON_ABSENT, CON_ABSENT, CON_ABSENT);

    con_build_autopilot(count);

    con_build_pair(count, nav.power[0], 0xC1, 0xD1, 0xB1, 0);
    con_build_pair(count, nav.power[1], 0xC3, 0xD3, 0xB3, 2);
    con_build_pair(count, nav.power[0], 0xC0, 0xD0, 0xB0, 4);
    con_build_pair(count, nav.power[1], 0xC2, 0xD2, 0xB2, 6);
    con_build_pair(count, nav.power[2], 0xC5, 0xD5, 0xB5, 8);
    con_build_pair(count, nav.power[5], 0xC4, 0xD4, 0xB4, 10);

    // Clamped so that each decimal digit fits its nibble: 1200 gives the bytes 0x12 and 0x00.
    const int x = con_clamp(nav.transponder, 0, 9999);
    UTIL_cirrus_build(count, 0xC7, (uint8_t)(x / 1000 * 16 + x / 100 % 10),
                      (uint8_t)(x / 10 % 10 * 16 + x % 10), stg.tran_alpha > 0.5f ? 0xE0 : 0);

    // Two bits per leg: the low one when deployed beyond 0.99, the high one in between, none below
    // 0.01. Legs at 1, 0.5 and 0 give 1 + 8 = 9. The negated test puts NaN with the legs in
    // between.
    int gear = 0;
    for (int g = 0; g < 3; g++) {
        const float r = veh[0].gear_deploy[67 + g];
        if (r > 0.99f) gear |= 1 << (2 * g);
        else if (!(r < 0.01f)) gear |= 2 << (2 * g);
    }
    UTIL_cirrus_build(count, 0xA9, (uint8_t)gear, CON_ABSENT, CON_ABSENT);
}

}  // namespace

void con_reset()
{
    // The port is closed first, because the memset wipes the descriptor needed to close it.
    if (con_st.serial_open) HOST_serial_close(con_st.fd);
    std::memset(&con_st, 0, sizeof con_st);
    con_st.fd = -1;
    con_st.lft_sel = 1;
    con_st.rgt_sel = 2;
    // A stamp far in the past lets the first press through dif_press even when real time starts at
    // 0.
    con_st.press_time = -1000.0f;
}

// ---------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------

int init_hardware_out()
{
    // Having no equipment, or a port already open, counts as success; 0 is returned only when an
    // open was tried and failed.
    if (!con_any_equipment() || con_st.serial_open) return 1;
    if (mnw.track_net) MACIBM_log_error("init_hardware_out!\n");

    int step = 0, err = 0;
    const int fd = HOST_serial_open(net.ser_com, &step, &err);
    if (fd < 0) {
        // Repeated attempts log one failure only. The flag is cleared by the next successful open.
        if (!con_st.open_fail_logged) {
            con_st.open_fail_logged = 1;
            MACIBM_log_error(std::string(con_open_text(step)) + ": " + HOST_serial_path(net.ser_com) +
                             ": " + std::strerror(err) + "\n");
        }
        return 0;
    }
    con_st.fd = fd;
    con_st.serial_open = 1;
    con_st.open_fail_logged = 0;
    con_st.write_fail_logged = 0;
    con_st.carry_has = 0;
    return 1;
}

void close_hardware_out()
{
    if (!con_st.serial_open) return;
    if (mnw.track_net) MACIBM_log_error("close_hardware_out!\n");
    con_close_port();
}

// ---------------------------------------------------------------------------
// Slots and the line
// ---------------------------------------------------------------------------

void UTIL_cirrus_build(int* count, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    // A refused slot leaves *count unchanged, so the caller gets no sign of it.
    if (*count < 0 || *count > CON_OUT_MAX - 4) return;
    uint8_t* s = con_st.ser_new + *count;
    s[0] = b0;
    s[1] = b1;
    s[2] = b2;
    s[3] = b3;
    *count += 4;
}

void UTIL_cirrus_send(int count)
{
    if (!con_st.serial_open) return;
    if (count > CON_OUT_MAX) count = CON_OUT_MAX;
    int n = 0;
    for (int s = 0; s + 4 <= count; s += 4) {
        // A slot is sent whole or not at all: one changed byte resends all its bytes except the
        // absent ones, so the command byte goes along with its data.
        if (std::memcmp(con_st.ser_new + s, con_st.ser_old + s, 4) == 0) continue;
        for (int b = s; b < s + 4; b++)
            if (con_st.ser_new[b] != CON_ABSENT) con_st.ser_res[n++] = con_st.ser_new[b];
    }
    std::memcpy(con_st.ser_old, con_st.ser_new, (size_t)count);
    con_st.res_count = n;
    if (n == 0) return;

    const int sent = HOST_serial_write(con_st.fd, con_st.ser_res, n);
    if (mnw.track_net)
        MACIBM_log_error("UTIL_cirrus_send: bytes_to_send=" + std::to_string(n) +
                         ", bytes_we_sent=" + std::to_string(sent) + "\n");
    // A short count and an error code both land here. Closing the port makes later sends and reads
    // return at once until init_hardware_out opens it again.
    if (sent != n) {
        // The device is gone: the console stops, the program goes on.
        if (!con_st.write_fail_logged) {
            con_st.write_fail_logged = 1;
            MACIBM_log_error(
                "Data can't be sent to the serial port!\n"
                "The bytes that are being sent are not equal to the bytes that we "
                "are trying to send!\n");
        }
        con_close_port();
    }
}

void UTIL_cirrus_read()
{
    if (!con_st.serial_open) return;
    int n = 0;
    // The byte kept from the last read goes first, so a pair split across two frames is still
    // seen.
    if (con_st.carry_has) con_st.inp[n++] = con_st.carry;
    int last = 0;
    // Reads until nothing more comes or the buffer is full. The condition also keeps the requested
    // size above zero.
    while (n < CON_INP_DIM) {
        last = HOST_serial_read(con_st.fd, con_st.inp + n, CON_INP_DIM - n);
        if (last <= 0) break;
        n += last;
    }
    if (mnw.track_net)
        MACIBM_log_error("UTIL_cirrus_read: bytes_to_read=1, bytes_we_read=" +
                         std::to_string(last < 0 ? 0 : last) + "\n");
    // Every byte is offered as an identifier with its successor as the value;
    // the last waits for the byte after it.
    for (int i = 0; i + 1 < n; i++) UTIL_cirrus_bytes(con_st.inp[i], con_st.inp[i + 1]);
    // When no new byte came, n is 1: no pair is formed and the same byte is carried again.
    con_st.carry_has = n > 0;
    if (n > 0) con_st.carry = con_st.inp[n - 1];
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void update_hardware_out()
{
    if (con_st.adf_timer_running) {
        con_st.adf_timer_sec = std::fmod(con_st.adf_timer_sec + mnw.prd_FM, 99999.0f);
        // The negated test also catches NaN, which would otherwise stay in the timer for good.
        if (!(con_st.adf_timer_sec >= 0.0f)) con_st.adf_timer_sec = 0.0f;
    }

    if ((mnw.eq_pfc_centercon || mnw.eq_pfc_switches) && mnw.puff20 && con_st.serial_open) {
        int count = 0;
        // The start-up sequence takes the place of one normal cycle. An avionics switch event
        // clears panel_inited, so it is also repeated after each of those.
        if (!con_st.panel_inited) {
            con_st.panel_inited = 1;
            UTIL_cirrus_build(&count, 0x78, 0xFA, CON_ABSENT, CON_ABSENT);
            // This range includes the blank commands of con_build_pair (0xB0 to 0xB5) and the 0xB6
            // that con_build_autopilot sends when nothing is lit.
            for (int b = 0xB0; b <= 0xB7; b++)
                UTIL_cirrus_build(&count, (uint8_t)b, CON_ABSENT, CON_ABSENT, CON_ABSENT);
        } else {
            con_build_cycle(&count);
        }
        if (count > 0) UTIL_cirrus_send(count);
    }

    // serial_open is tested again because a failed send just above may have closed the port. Input
    // is read for any equipment, while output needs the centre console or the switches.
    if (con_any_equipment() && con_st.serial_open) UTIL_cirrus_read();
}
