// The snapshot record's file form and its save routine.
#include "flightmodel/flightmodel.h"

void snap_file_io(snap_struct* snap, int mode)
{
    for (float& v : snap->lcl_tot_time) flt_io(1, &v, mode);
    // The doubles may be only 4-byte aligned: they go through a local.
    for (int i = 0; i < 3; i++) {
        double v = snap->lat_lon_ele[i];
        dob_io(1, &v, mode);
        snap->lat_lon_ele[i] = v;
    }
    for (float& v : snap->pln_vel_angs) flt_io(1, &v, mode);
    for (float& v : snap->hi_defs) flt_io(1, &v, mode);
    for (int32_t& v : snap->radio_frqs) int_io(1, &v, mode);
    uin_io(1, &snap->int_sit, mode);
    for (float& v : snap->boat_loc) flt_io(1, &v, mode);
    for (unsigned char& c : snap->chr_dat) chr_io(1, reinterpret_cast<char*>(&c), mode);
}

void snap_save(snap_struct* snap, int p)
{
    PENDING();
    snap->lcl_tot_time[0] = mnw.locl_time;
    snap->lcl_tot_time[1] = mnw.totl_time;
    snap->lat_lon_ele[0] = flt[p].dob_lat;
    snap->lat_lon_ele[1] = flt[p].dob_lon;
    snap->chr_dat[0] = 1;
    snap->chr_dat[1] = (unsigned char)p;
}
