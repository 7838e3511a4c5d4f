// The joystick tests' world: software joysticks the system treats as
// attached devices, a quiet mnw and user aircraft, and a log of what the
// joystick code calls in the rest of the program (keys, menus, levers,
// switches, trims, rockets, the console service, alerts), one line a call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cockpit_io/cockpit_io.h"
#include "cockpit_io/joystick/joy_local.h"
#include "platform/host/host.h"
#include "tests/support/kept_records.h"

// The calls since the last joy_log_clear, in order: "key <mode> <key>",
// "menu <n>", "thro|prop|mixt <engine> <value>", "dash <type> <held>",
// "trim <code> <held>", "rocket <p> <type> <time>", "console",
// "alert <kind> <line 1>".
extern std::vector<std::string> joy_log;
void joy_log_clear();
// The log joined with ';'.
std::string joy_log_text();

// The command line of key slot k as the button functions replay it (the
// fixture binds slot k to character k + 32).
std::string joy_slot(int k);

// A fresh joystick service with no device, mnw's joystick fields as a first
// start leaves them (no assignment, calibration unset, null zone 0,
// sensitivity 1), the flight view in view 1530 of a 1024 x 768 screen, and a
// two-engine user aircraft with its levers at half.
class JoyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A software joystick with that many axes, hats and buttons; fails the
    // test when none can be made.
    int attach(int axes, int hats, int buttons);
    // Pulls it out.
    void detach(int handle);
    void axis(int handle, int a, int value);
    void hat(int handle, int h, int centidegrees);
    void button(int handle, int b, bool down);
    // One frame of the joystick service.
    void frame() { JOY_get(); }

    // The aircraft and settings the buttons change go back when the case
    // ends (kept at the case's first set-up: some cases set up again).
    KeptRecords kept_;
    bool kept_now_ = false;
};
