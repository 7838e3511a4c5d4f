// Counts what a benchmark's drawing asks of the renderer, through link wraps
// of the GL calls our code makes (bench/CMakeLists.txt's
// aviora_bench_gl_counts adds them): draws (immediate-mode batches, arrays
// and display lists), vertices (sent one by one and from arrays), texture
// binds, and switches of fixed-function state (enables, blend, alpha and
// depth functions, depth writes, texture environments).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

enum bench_gl_kind { GL_DRAWS,
                     GL_VERTICES,
                     GL_BINDS,
                     GL_STATES,
                     GL_KINDS };

// Called for every counted call with its kind and amount; nothing is counted
// while it is null.
extern void (*bench_gl_counter)(bench_gl_kind kind, double n);

inline void bench_gl_count(bench_gl_kind kind, double n = 1.0)
{
    if (bench_gl_counter) bench_gl_counter(kind, n);
}

// The query objects' entry points, looked up once in the current context
// (each null where the context has none).
struct bench_gl_query_procs {
    PFNGLGENQUERIESPROC gen = nullptr;
    PFNGLBEGINQUERYPROC begin = nullptr;
    PFNGLENDQUERYPROC end = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC result = nullptr;
    PFNGLGETQUERYOBJECTUI64VPROC result64 = nullptr;
};
const bench_gl_query_procs& bench_gl_queries();
