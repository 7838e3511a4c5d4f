// The airfoil editor.
#pragma once

#include "apps/profilor/pr_stg.h"
#include "platform/platform.h"

// The editor's own start-up, after the platform's.
void PR_start();
