// A folder whose routines are not written yet still makes a library.
