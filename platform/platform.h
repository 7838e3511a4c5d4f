// The platform layer: what the other subsystems and the four programs may
// call and read. Other folders include this header only; the section headers
// it pulls in are the platform's own files.
#pragma once

#include "platform/hl_types.h"    // shared records, constants, tables, globals
#include "platform/hl_inline.h"   // numbers, ranges, seeded noise, coordinates
#include "platform/hl_string.h"   // text scanning and conversion
#include "platform/hl_alert.h"    // alerts
#include "platform/io_utils.h"    // exceptions, mapped files, data-file headers, typed I/O
#include "platform/hl_util.h"     // numeric, text, timing, runway and identifier helpers
#include "platform/hl_app.h"      // the entry points every program supplies
