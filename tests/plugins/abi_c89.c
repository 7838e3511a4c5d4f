/* The plug-in interface header in the oldest C its users write: this file
   only has to compile (as C90, warnings as errors) for the build to go on. */
#include "net/plugins/plg_abi.h"

int avpm_abi_c89_size(void) { return (int)sizeof(AVPMPlaneDrawState_t); }
