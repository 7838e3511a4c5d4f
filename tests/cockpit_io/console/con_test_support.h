// The console tests' world: a pseudo-terminal pair whose slave is the
// console's port and whose master the test holds, a quiet user aircraft, and
// the error log in a fresh "Error.out".
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cockpit_io/console/con_local.h"
#include "tests/cockpit_io/joystick/joy_test_support.h"
#include "tests/support/kept_records.h"

class ConTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the port on the pty's slave (the equipment flags set first).
    void open_port();
    // The bytes the console wrote since the last call, as upper-case hex
    // separated by blanks ("" when none), waiting wait_ms for each further
    // chunk. Fails the test on a 0xFF byte.
    std::string out(int wait_ms = 100);
    // Puts bytes on the line towards the console and waits until they can be
    // read at the port.
    void feed(std::initializer_list<int> bytes);
    // One frame of the console service; the clocks advance by dt first.
    void frame(float dt = 0.05f);
    // A message (id, value) and one frame: the value byte waits at the end of
    // the read to pair with the next byte.
    void msg(int id, int value, float dt = 0.2f);
    // What "Error.out" holds now.
    std::string error_log();

    int master = -1;
    std::string slave;
    // The aircraft and settings the switches change go back when the case
    // ends (kept at the case's first set-up: some cases set up again).
    KeptRecords kept_;
    bool kept_now_ = false;
};
