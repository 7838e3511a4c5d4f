// Which engine a per-engine instrument shows, and its annunciator bits.
#include "panel/instruments/instruments.h"

#include <cstring>

#include "aircraft/aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "records/rec_stg.h"

namespace {

// The engine types a gauge family can show.
enum ins_family { FAM_ANY,
                  FAM_SPEED_TORQUE,
                  FAM_MP_CHT,
                  FAM_EPR };

// Sorts the instrument codes into families by the engine figure they show. A code not listed falls
// to FAM_ANY, which suits every engine type, so a new type-specific gauge needs its case here.
ins_family ins_family_of(int code)
{
    switch (code) {
    // propeller and engine speed, torque
    case 196:
    case 294:
    case 301:
    case 308:
    case 573:
    case 315:
    case 404:
    case 197:
    case 461:
    case 462:
    case 463:
    case 574:
    case 464:
    case 465:
    case 202:
    case 298:
    case 305:
    case 312:
    case 579:
    case 319:
    case 408:
        return FAM_SPEED_TORQUE;
    // manifold pressure, cylinder-head temperature
    case 200:
    case 296:
    case 303:
    case 577:
    case 317:
    case 406:
    case 310:
    case 542:
    case 597:
    case 600:
        return FAM_MP_CHT;
    case 201:
    case 297:
    case 304:
    case 311:
    case 578:
    case 318:
    case 407:
        return FAM_EPR;
    default: return FAM_ANY;
    }
}

bool ins_type_suits(ins_family fam, int t)
{
    switch (fam) {
    case FAM_SPEED_TORQUE: return t == 0 || t == 1 || t == 2 || t == 3 || t == 8;
    case FAM_MP_CHT: return t == 0 || t == 1;
    case FAM_EPR: return t == 4 || t == 5;
    default: return true;
    }
}

}  // namespace

// The caller owns the counter. It is stepped before the test, so a start of -1 tries engine 0
// first, and with two engines a counter of 1 wraps back to 0.
int get_next_eng(int* counter)
{
    const veh_struct& v = veh[0];
    // an aircraft without engines still counts engine 0
    const int n = intmax2(intlim(v.num_engines, 0, FLT_ENGINES), 1);
    const ins_family fam = ins_family_of(ins_type);
    for (int tries = 0; tries < 8; tries++) {
        *counter = intwrap(*counter + 1, 0, n - 1);
        if (ins_type_suits(fam, v.engn_type[*counter])) return *counter;
    }
    // No suitable engine turned up in eight tries: the answer is 0, though the counter stays where
    // the last try left it.
    return 0;
}

// Each annunciator code holds one bit per engine, so engine 2 tests mask 4. A code or engine out
// of range reads as unlit.
int get_ann_code_eng(int code_to_mod, int en)
{
    if (code_to_mod < 0 || code_to_mod >= (int)(sizeof stg.ann_code / sizeof stg.ann_code[0])) return 0;
    if (en < 0 || en > 7) return 0;
    return (stg.ann_code[code_to_mod] & (1 << en)) ? 1 : 0;
}

// Makes a plan entry the GPS receiver's target, which lives in slot 4 of nav_id.
void get_targ_for_index(int index)
{
    if (index < 0 || index >= FMS_ENTRIES) return;
    // plan identifiers are copied within their own field
    const char* id = nav.fms_idstr[index];
    const size_t n = strnlen(id, sizeof nav.fms_idstr[index]);
    std::memcpy(nav.nav_id[4], id, n);
    nav.nav_id[4][n] = 0;
    nav.gps_type = nav.fms_type[index];
    nav.gps_use_index = nav.fms_index[index];
}
