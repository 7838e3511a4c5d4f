/* Preloaded into xfoil: its runtime would switch on floating-point traps,
   which kill it on the first stray division of a run without graphics. */
void _gfortran_set_fpe(int traps) { (void)traps; }
