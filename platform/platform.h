// The platform layer: what the other subsystems and the four programs may
// call and read. Other folders include this header only; the section headers
// it pulls in are the platform's own files.
#pragma once

#include "platform/hl_consts.h"   // unit constants, palette, lookup tables, random generator
#include "platform/hl_types.h"    // shared records and globals
#include "platform/hl_inline.h"   // numbers, ranges, seeded noise, coordinates
#include "platform/hl_string.h"   // text scanning and conversion
#include "platform/hl_alert.h"    // alerts
#include "platform/io_utils.h"    // exceptions, mapped files, data-file headers, typed I/O
#include "platform/hl_util.h"     // numeric, text, timing, runway and identifier helpers
#include "platform/hl_app.h"      // the entry points every program supplies
#include "platform/hl_pending.h"  // placeholders of routines built later
#include "platform/hl_display.h"  // display mode, OpenGL context, interface coordinates, screenshot
#include "platform/hl_ogl.h"      // OpenGL state cache, colour, text, numbers, primitives
#include "platform/hl_bitmap.h"   // textures: PNG and BMP files, texture codes, upload
#include "platform/hl_mnw.h"      // start-up, main-loop pass, window procedure, screens, menus, language
#include "platform/hl_btn.h"      // the widget kit
#include "platform/hl_thread.h"   // worker-thread pool
#include "platform/hl_prefs.h"    // preference, situation and replay files
#include "platform/io/io_net.h"   // non-blocking TCP socket and HTTP client
