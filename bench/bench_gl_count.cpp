// The link wraps of bench_gl_count.h.
#include "bench/bench_gl_count.h"

#include <GL/gl.h>

#include "platform/host/host.h"

// Link-time wrapping sends the program's calls to these GL functions through the `__wrap_`
// versions, which report to the counter and then pass the same arguments on to the `__real_` ones,
// so drawing is unchanged. The counter starts null, so the wraps only forward until a benchmark
// installs one. The query entry points are fetched separately by name.
void (*bench_gl_counter)(bench_gl_kind kind, double n) = nullptr;

const bench_gl_query_procs& bench_gl_queries()
{
    // The lambda runs on the first call only, so a context must be current by then; later calls
    // return the same pointers.
    static const bench_gl_query_procs procs = [] {
        bench_gl_query_procs q;
        q.gen = reinterpret_cast<PFNGLGENQUERIESPROC>(HOST_gl_proc("glGenQueries"));
        q.begin = reinterpret_cast<PFNGLBEGINQUERYPROC>(HOST_gl_proc("glBeginQuery"));
        q.end = reinterpret_cast<PFNGLENDQUERYPROC>(HOST_gl_proc("glEndQuery"));
        q.result = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(HOST_gl_proc("glGetQueryObjectuiv"));
        q.result64 = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(HOST_gl_proc("glGetQueryObjectui64v"));
        return q;
    }();
    return procs;
}

extern "C" {
// C linkage keeps these names unmangled, as the linker must match them exactly.
void __real_glBegin(GLenum mode);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glCallList(GLuint list);
void __real_glVertex2f(GLfloat x, GLfloat y);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glVertex3fv(const GLfloat* v);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum cap);
void __real_glBlendFunc(GLenum s, GLenum d);
void __real_glAlphaFunc(GLenum f, GLclampf ref);
void __real_glDepthFunc(GLenum f);
void __real_glDepthMask(GLboolean m);
void __real_glTexEnvi(GLenum target, GLenum name, GLint param);
void __real_glTexEnvf(GLenum target, GLenum name, GLfloat param);

void __wrap_glBegin(GLenum mode)
{
    // A batch is one draw whatever its size: a quad sent with four glVertex2f calls adds 1 draw
    // here and 4 vertices in the vertex wraps.
    bench_gl_count(GL_DRAWS);
    __real_glBegin(mode);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    bench_gl_count(GL_DRAWS);
    bench_gl_count(GL_VERTICES, count);
    __real_glDrawArrays(mode, first, count);
}
void __wrap_glCallList(GLuint list)
{
    // Replaying a list adds one draw; the vertices, binds and states recorded in it pass no wrap
    // again.
    bench_gl_count(GL_DRAWS);
    __real_glCallList(list);
}
void __wrap_glVertex2f(GLfloat x, GLfloat y)
{
    bench_gl_count(GL_VERTICES);
    __real_glVertex2f(x, y);
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    bench_gl_count(GL_VERTICES);
    __real_glVertex3f(x, y, z);
}
void __wrap_glVertex3fv(const GLfloat* v)
{
    bench_gl_count(GL_VERTICES);
    __real_glVertex3fv(v);
}
void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    // Requests are counted, not changes: binding the same texture twice adds 2.
    bench_gl_count(GL_BINDS);
    __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum cap)
{
    bench_gl_count(GL_STATES);
    __real_glEnable(cap);
}
void __wrap_glBlendFunc(GLenum s, GLenum d)
{
    bench_gl_count(GL_STATES);
    __real_glBlendFunc(s, d);
}
void __wrap_glAlphaFunc(GLenum f, GLclampf ref)
{
    bench_gl_count(GL_STATES);
    __real_glAlphaFunc(f, ref);
}
void __wrap_glDepthFunc(GLenum f)
{
    bench_gl_count(GL_STATES);
    __real_glDepthFunc(f);
}
void __wrap_glDepthMask(GLboolean m)
{
    bench_gl_count(GL_STATES);
    __real_glDepthMask(m);
}
void __wrap_glTexEnvi(GLenum target, GLenum name, GLint param)
{
    bench_gl_count(GL_STATES);
    __real_glTexEnvi(target, name, param);
}
void __wrap_glTexEnvf(GLenum target, GLenum name, GLfloat param)
{
    bench_gl_count(GL_STATES);
    __real_glTexEnvf(target, name, param);
}
}
