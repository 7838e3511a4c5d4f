// Our own layer over SDL2 and the other system libraries; the only place
// that includes their headers.
#pragma once
