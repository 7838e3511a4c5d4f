// Stands in for the start-up progress screen until it is built.
#include <string>

#include "platform/hl_bitmap.h"
#include "platform/hl_pending.h"

void MACIBM_showinit(std::string init_string) {
  PENDING();
  (void)init_string;
}
