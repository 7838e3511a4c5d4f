// The set-up windows; each stands in until its screen is built: the window
// shows its background only.
#include "screens/screens.h"
#include "platform/platform.h"

void manage_apt() { PENDING(); }
void manage_wxr() { PENDING(); }
void manage_tim() { PENDING(); }
void manage_wgt() { PENDING(); }
void manage_rel() { PENDING(); }
void manage_qfl() { PENDING(); }
void manage_ren() { PENDING(); }
void manage_joy() { PENDING(); }
void manage_log() { PENDING(); }
void manage_pln() { PENDING(); }
