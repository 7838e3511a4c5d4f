// The FADEC test; stands in until the engines are built: no engine has FADEC.
#include "flightmodel/flightmodel.h"

int eng_has_fadec(int p, int e)
{
    PENDING();
    (void)p;
    (void)e;
    return 0;
}
