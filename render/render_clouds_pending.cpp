// The cloud field's rebuild from the weather settings; stands in until the
// clouds are built (there is no cloud field to rebuild).
#include "render/render.h"

void cloud_update_vars()
{
    PENDING();
}
