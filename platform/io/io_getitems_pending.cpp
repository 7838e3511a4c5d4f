// The folder listing of the open/save dialog; stands in until the dialog is
// built: the working folder lists as empty.
#include "platform/io/io.h"
#include "platform/hl_pending.h"

int opensave_getitems(int type)
{
    PENDING();
    (void)type;
    return 0;
}
