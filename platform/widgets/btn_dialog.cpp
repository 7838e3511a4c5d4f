// Stands in for the open/save dialog until it is built: the user cancels.
#include <string>

#include "platform/widgets/widgets.h"
#include "platform/hl_pending.h"

int dialog_opensave(int win, int file_type, std::string* name, std::string* path) {
  PENDING();
  (void)win;
  (void)file_type;
  (void)name;
  (void)path;
  return 0;
}
