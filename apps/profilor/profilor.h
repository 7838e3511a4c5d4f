// The airfoil editor: one screen of airfoil parameters with the plot of the
// lift, drag and moment tables they generate, and the commands around it.
#pragma once

#include <string>

#include "apps/profilor/pr_stg.h"
#include "platform/platform.h"

// ---- the screen (pr_screen.cpp) ----------------------------------------------
// The plot box, left, bottom, right, top.
inline constexpr float PR_SCREEN_X1 = 370.0f, PR_SCREEN_Y1 = 20.0f;
inline constexpr float PR_SCREEN_X2 = 1004.0f, PR_SCREEN_Y2 = 730.0f;
// The x of table index 160 and of index 560 in the full view.
extern const float pr_screen_x_n160, pr_screen_x_p160;
// Plot scales of the three curves, set every frame.
extern float pr_cls, pr_cds, pr_cms;
// The curve the grid is labelled for: 0 lift, 1 drag, 2 moment.
extern int pr_scale_type;
// The x of the scan line.
extern float pr_scan_x;

// A new default airfoil: the parameter table, "Untitled.afl", unchanged,
// tables regenerated. Llinrange and the path stay.
void reset_to_default();
// The plot vertex of table index i at the scaled value v, skipped outside
// the plot box.
void elementpoint(int i, float v);
// A number field bounded to lo ... hi on the editors' grid.
int BTN_flt_rangeij(float i, float j, float* value, int digits, int decimals, float lo, float hi,
                    std::string label0);
// The table index the readout shows for the scan line's x.
int pr_scan_index(float x);

// ---- the commands (profilor_app.cpp) -----------------------------------------
// The editor's entry points (the platform reaches them through
// platform_imports; the simulator's libraries' own calls by name find them
// too, since the editor's library comes first).
int APPLICATION_program();  // APP_AIRFOIL_EDITOR
void APPLICATION_update();  // pr_screen.cpp
void APPLICATION_handlekey(int key_type, int key);
void APPLICATION_handlemenu(int code);
void APPLICATION_clear_records();
int APPLICATION_prefs_block(int type, int mode);
// Puts them into platform_imports: the program's entry runs it before
// MACIBM_init (its test, benchmark and fuzz programs before main()).
void PR_connect_platform();
// The editor's own start-up, after the platform's; it puts its answer to
// the window's close into platform_imports (pr_close_request).
void PR_start();
// Carries out new (300), open (301) and quit (307) once the unsaved-changes
// question is settled.
void dothing(int id);
// Re-saves every airfoil file of an older version in the program's airfoil
// and aircraft folders.
void batch_update();
// One folder of the batch re-save and, depth first, its sub-folders.
void handle_level(const std::string& folder);
// The window was closed from the desktop: asked as the quit command.
void pr_close_request();
// Runs a quit the desktop asked for, once the screen is the editor's own.
void pr_close_pending_check();
// A read-out number in the six-pixel digits (dig cells, dec of them after
// the point, fewer when the whole part needs their cells).
void pr_number(int color, float x, float y, float v, int dig, int dec);
// Writes the document to stg.C_path; 1 when it was written.
int pr_save_document();
