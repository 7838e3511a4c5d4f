// The scenery editor.
#pragma once

#include "apps/geoforge/gf_stg.h"
#include "platform/platform.h"

// The editor's own start-up, after the platform's.
void GF_start();
