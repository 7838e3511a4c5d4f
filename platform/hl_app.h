// The entry points that each of the four programs supplies and the platform
// layer calls. The platform library never includes a program's settings
// header: where it needs the settings it calls these.
#pragma once

// The four programs. The platform's start-up differs between them in a few
// steps (logs, preference file names, scale, buffers).
enum {
    APP_SIMULATOR = 0,
    APP_SCENERY_EDITOR = 1,
    APP_BRIEFING = 2,
    APP_AIRFOIL_EDITOR = 3,
};

// Which of the four programs is running (one of the APP_ codes).
int APPLICATION_program();

// The program's frame routine: simulation and drawing of the current screen.
void APPLICATION_update();

// The program's keyboard dispatcher. key_type 0: a character typed without
// Control; 3: with Control; 1: a special key code; 4: a function key.
void APPLICATION_handlekey(int key_type, int key);

// The program's menu-command dispatcher.
void APPLICATION_handlemenu(int code);

// Start-up: clears, each whole, the program's settings record `stg` and the
// records and containers of the program's own subsystems. The platform
// clears its own records (`con`, `mnw`) just before.
void APPLICATION_clear_records();

// The program's blocks of its preference files: with the file of kind type
// (1 general preferences, 2 situation, 3 replay) open behind its header,
// moves the program's general block and the recorder snapshots that follow
// it through the typed field I/O, reading (mode 6) or writing (mode 7).
// Returns 1, or 0 when a file being read was refused as damaged or
// incomplete, in which case nothing was changed.
int APPLICATION_prefs_block(int type, int mode);
