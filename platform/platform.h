// The platform layer: what the other subsystems and the four programs may
// call and read. Other folders include this header only. The records and
// helpers every subsystem shares are sections of this folder; each concern
// folder has one header of its own:
//   io/       files, streams, scanners, typed field I/O, paths, preference files
//   gl/       display and OpenGL context, drawing, text, textures, screenshots
//   widgets/  the widget kit
//   shell/    alerts, start-up, main loop, screens, menus, shutdown, and the
//             table of what the platform calls above itself (platform_imports)
//   host/     the system layer under all of them (included by the platform only)
#pragma once

#include "platform/hl_consts.h"        // unit constants, palette, lookup tables, random generator
#include "platform/hl_types.h"         // shared records and globals
#include "platform/hl_inline.h"        // numbers, ranges, seeded noise, coordinates
#include "platform/hl_quaternion.h"    // attitude quaternions, the region frame's axis shift
#include "platform/shell/shell.h"      // alerts, start-up, main loop, screens, menus, language, imports
#include "platform/io/io.h"            // files, streams, scanners, typed I/O, preference files
#include "platform/hl_util.h"          // numeric, text, timing, runway and identifier helpers
#include "platform/hl_pending.h"       // placeholders of routines built later
#include "platform/gl/gl.h"            // display, OpenGL context, drawing, text, textures
#include "platform/widgets/widgets.h"  // the widget kit
#include "platform/hl_thread.h"        // worker-thread pool
#include "platform/io/io_net.h"        // non-blocking TCP socket and HTTP client
