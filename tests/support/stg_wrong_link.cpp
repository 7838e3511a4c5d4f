// A program built against the simulator's settings record that links as the
// briefing program does, whose `stg` is a record of its own: its link must
// fail, and name the record (the test stg_wrong_link_fails). Were it to
// link, its read would land in the briefing program's smaller record.
#include "records/rec_stg.h"

int main()
{
    return stg.numacf;
}
