// The set-up windows; each stands in until its screen is built: the window
// shows its background only.
#include "screens/screens.h"
#include "platform/platform.h"

void manage_thr() { PENDING(); }
void manage_wrl() { PENDING(); }
