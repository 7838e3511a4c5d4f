// The standard instruments, until each is built: the slot stays bare.
#include "panel/instruments/instruments.h"

#include "platform/platform.h"

void update_turn() { PENDING(); }
void update_needle() { PENDING(); }
void update_slip() { PENDING(); }
void update_DG() { PENDING(); }
void update_HSI() { PENDING(); }
void update_VOR(int side)
{
    PENDING();
    (void)side;
}
void update_RMI_ADF() { PENDING(); }
void update_audiopanel() { PENDING(); }
void update_markers() { PENDING(); }
void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff)
{
    PENDING();
    (void)w;
    (void)is_nav;
    (void)is_com;
    (void)is_adf;
    (void)is_dme;
    (void)is_ff;
}
void update_FMS() { PENDING(); }
