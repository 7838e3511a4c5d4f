// Serial flight-console internals shared by the files of cockpit_io/console/.
#pragma once

#include <cstdint>

#include "cockpit_io/cockpit_io.h"

inline constexpr int CON_OUT_DIM = 100;   // command bytes built per cycle
inline constexpr int CON_OUT_MAX = 96;    // at most 24 slots of 4 bytes
inline constexpr int CON_INP_DIM = 4096;  // a frame's input at 9600 baud, with room
inline constexpr int CON_CHANNELS = 9;
inline constexpr uint8_t CON_ABSENT = 0xFF;  // a slot byte that is not sent

struct con_state_t {
    // the port
    int fd;  // -1 while closed
    int serial_open;
    int open_fail_logged;   // the open failure is in the error log
    int write_fail_logged;  // the short write is in the error log
    int panel_inited;       // the console's start-up sequence has been sent

    // output
    uint8_t ser_new[CON_OUT_DIM];  // this cycle's slots
    uint8_t ser_old[CON_OUT_DIM];  // the last cycle's, slot by slot
    uint8_t ser_res[CON_OUT_DIM];  // the bytes written this cycle
    int res_count;

    // input: a read's last byte waits to pair with the next byte read
    uint8_t inp[CON_INP_DIM];
    int carry_has;
    uint8_t carry;

    // displays the decoder switches
    int show_rad1, show_rad2;
    int adf_bfo, adf_ant;
    int adf_timer_showing, adf_timer_running;
    float adf_timer_sec;

    // autopilot lamp flashing
    int flash;
    float last_flash_time;

    // yoke, pedals, quadrant
    float flt_dat[CON_CHANNELS];
    int trimming_dn, trimming_up;
    float prev_time;

    // switch panel
    float press_time;  // the debounce stamp, s of real time
    float off_time;    // end of the parking-brake hold, s of total time
    int lft_sel, rgt_sel;
    int but_testing, up_trimming, dn_trimming;
    int call;
    int old_auto_throt;
};

extern con_state_t con_st;

// The state of a program start: port closed, nothing sent yet, fuel
// selectors left 1 and right 2.
void con_reset();

// Appends the slot (b0, b1, b2, b3) at *count and advances it by 4; a full
// list (CON_OUT_MAX bytes) takes nothing more.
void UTIL_cirrus_build(int* count, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
// Writes the slots among the first count bytes that changed since the last
// cycle (their bytes other than CON_ABSENT).
void UTIL_cirrus_send(int count);
// Reads the waiting bytes and hands every adjacent pair to UTIL_cirrus_bytes.
void UTIL_cirrus_read();
// The switch panel's half of the decoder.
void con_switches(uint8_t id, uint8_t value);
// 1 when more than 0.15 s of real time passed since the last 1 (one stamp for
// every debounced control).
int dif_press();
