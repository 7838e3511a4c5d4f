// The scenery editor.
#pragma once

#include "apps/geoforge/gf_stg.h"
#include "platform/platform.h"

// The editor's own start-up, after the platform's.
void GF_start();

// The editor's menu check marks (-1 no box, 0 unchecked, 1 checked);
// GF_menu_install points the platform's menu bar at them, once at start-up.
int GF_menu_checked(int m, int i, int code);
void GF_menu_install();
