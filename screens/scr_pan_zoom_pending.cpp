// Stands in for the map's zoom and pan commands until the map is built.
#include "platform/platform.h"
#include "screens/screens.h"

void handle_pan_zoom(int code) {
  PENDING();
  (void)code;
}
