/* A plug-in manager written in C, as plug-ins are written against the
   interface header: at each last drawing phase it writes to every reference
   registered writable one of a round of hostile values (not a number, plus
   and minus 1e30, values far out of any field's range), the arrays over
   every element they hold (as their readers tell); it logs its start, its
   first rounds and every tenth, and its stop. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "net/plugins/plg_abi.h"

enum { MAX_REFS = 2048,
       ELEMENTS = 8192 };

struct hostile_ref {
    int32_t type;
    AVPMSetInt_f si;
    AVPMSetFloat_f sf;
    AVPMSetDouble_f sd;
    AVPMSetIntArray_f sia;
    AVPMSetFloatArray_f sfa;
    AVPMSetBytes_f sb;
    void* ref;
    int32_t count; /* elements of an array reference */
};

static AVPMHooks* hooks;
static struct hostile_ref refs[MAX_REFS];
static int ref_count;
static long rounds;

static const double values[] = {NAN, 1.0e30, -1.0e30, 1.0e5, -1.0e5, INFINITY, 99.0, -1.0};
enum { VALUE_COUNT = sizeof values / sizeof values[0] };

static int32_t as_int(double v)
{
    if (v != v) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return (int32_t)v;
}

int32_t AVPMInitializePlugins(const char* folder, AVPMHooks* h)
{
    (void)folder;
    hooks = h;
    if (!hooks || hooks->version != 2 || hooks->structSize < (int32_t)sizeof(AVPMHooks)) return 0;
    hooks->DebugString("Hostile plug-in started.\n");
    return 1;
}

void AVPMShutdownPlugins(void)
{
    if (hooks) hooks->DebugString("Hostile plug-in stopped.\n");
}

void AVPMRegisterDataAccessor(const char* name, int32_t type, int32_t writable, AVPMGetInt_f gi,
                              AVPMSetInt_f si, AVPMGetFloat_f gf, AVPMSetFloat_f sf, AVPMGetDouble_f gd,
                              AVPMSetDouble_f sd, AVPMGetIntArray_f gia, AVPMSetIntArray_f sia,
                              AVPMGetFloatArray_f gfa, AVPMSetFloatArray_f sfa, AVPMGetBytes_f gb,
                              AVPMSetBytes_f sb, void* read_ref, void* write_ref)
{
    struct hostile_ref* r;
    (void)name;
    (void)gi;
    (void)gf;
    (void)gd;
    if (!writable || ref_count >= MAX_REFS) return;
    r = &refs[ref_count++];
    r->count = 0;
    if ((type & AVPM_FLOAT_ARRAY) && gfa) r->count = gfa(read_ref, NULL, 0, 0);
    else if ((type & AVPM_INT_ARRAY) && gia) r->count = gia(read_ref, NULL, 0, 0);
    else if ((type & AVPM_BYTES) && gb) r->count = gb(read_ref, NULL, 0, 0);
    if (r->count < 0) r->count = 0;
    if (r->count > ELEMENTS) r->count = ELEMENTS;
    r->type = type;
    r->si = si;
    r->sf = sf;
    r->sd = sd;
    r->sia = sia;
    r->sfa = sfa;
    r->sb = sb;
    r->ref = write_ref;
}

static int32_t ints[ELEMENTS];
static float floats[ELEMENTS];
static unsigned char bytes[ELEMENTS];

static void write_one(const struct hostile_ref* r, double v)
{
    int k;
    for (k = 0; k < r->count; k++) {
        ints[k] = as_int(v);
        floats[k] = (float)v;
        bytes[k] = (unsigned char)as_int(v);
    }
    if ((r->type & AVPM_DOUBLE) && r->sd) r->sd(r->ref, v);
    else if ((r->type & AVPM_FLOAT) && r->sf) r->sf(r->ref, (float)v);
    else if ((r->type & AVPM_INT) && r->si) r->si(r->ref, as_int(v));
    else if ((r->type & AVPM_FLOAT_ARRAY) && r->sfa) r->sfa(r->ref, floats, 0, r->count);
    else if ((r->type & AVPM_INT_ARRAY) && r->sia) r->sia(r->ref, ints, 0, r->count);
    else if ((r->type & AVPM_BYTES) && r->sb) r->sb(r->ref, bytes, 0, r->count);
}

int32_t AVPMDoDrawingHook(int32_t phase)
{
    int i;
    char line[64];
    if (phase != 18 || !hooks) return 1;
    for (i = 0; i < ref_count; i++) write_one(&refs[i], values[(rounds + i) % VALUE_COUNT]);
    rounds++;
    if (rounds <= 3 || rounds % 10 == 0) {
        snprintf(line, sizeof line, "Hostile plug-in: round %ld over %d references.\n", rounds, ref_count);
        hooks->DebugString(line);
    }
    return 1;
}
