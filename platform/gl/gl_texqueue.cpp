// Pictures read on the worker pool and uploaded on the main thread, which
// owns the OpenGL context: a worker reads the file into buffers of its own
// and makes every level the upload needs (the bleeding of transparent
// pixels, the mip levels) into the picture's own memory; the flush uploads
// them in the order they were queued.
#include <GL/gl.h>

#include <cstring>
#include <iterator>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

namespace {

// The queue is a ring of entries numbered by the order queued: the entries
// from texq_head to texq_tail wait for their upload. A trial read's entry
// keeps its verdict after the flush until the ring comes round to it again.
constexpr int texq_max = 1024;

struct texq_entry {
    long serial = -1;  // the number it was queued as
    int index = 0;
    int filter_type = 0;
    int rgb_type = 0;
    int bytes = 0;
    int max_dim = 0;     // the largest file side read
    bool trial = false;  // read as OGL_texbmp_user reads
    std::string hard_path;
    std::string path;
    int task = -1;                      // the pool's task
    int result = 0;                     // the read's: 1 read, 0 no file
    bool failed = false;                // the read or its checks raised an alert
    int dx = 0, dy = 0;                 // level 0's size
    std::vector<unsigned char> levels;  // level 0, 1, ... one after the other
    // a trial read's verdict, once given
    bool settled = false;
    int got = 0;
    std::string file, fault;
};

texq_entry texq[texq_max];
long texq_head = 0, texq_tail = 0;
int texq_holds = 0;
std::thread::id texq_owner;  // the thread that queues and uploads

texq_entry& texq_at(long serial) { return texq[serial % texq_max]; }

// The pictures that wait for their first bind, by index.
struct texdefer_entry {
    bool waits = false;
    int filter_type = 0;
    std::string hard_path;
};
texdefer_entry texdefer[TEX_INDEX_LAST + 1];
int texdefer_count = 0;  // entries that wait
OGL_texbmp_refused_fn texdefer_refused = nullptr;

// What a read in place changes of the drawing state, read from OpenGL before
// it: the upload sets a state of its own (OGL_setstate: its switches, the
// texturing of every unit, the active unit, the colour) and binds the
// picture on unit 0 with an unpack alignment of its own.
constexpr GLenum texdefer_caps[] = {GL_FOG, GL_LIGHTING, GL_LIGHT0, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST};
struct texdefer_held {
    GLboolean on[std::size(texdefer_caps)] = {};
    int units = 1;                           // units read below
    GLboolean textured[OGL_TEX_UNITS] = {};  // GL_TEXTURE_2D of each unit
    GLint active = 0;                        // the active unit, from 0
    GLint bound = 0;                         // unit 0's texture
    GLboolean depth_write = GL_TRUE;
    GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GLint unpack = 4;
    int texes = 1;  // num_texes
};

void texdefer_unit(int u)
{
    if (glActiveTextureARB) glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + u));
}

void texdefer_hold(texdefer_held& h)
{
    for (size_t k = 0; k < std::size(texdefer_caps); k++) h.on[k] = glIsEnabled(texdefer_caps[k]);
    h.units = 1;
    if (glActiveTextureARB) {
        GLint active = GL_TEXTURE0_ARB;
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
        h.active = active - GL_TEXTURE0_ARB;
        h.units = ren.num_tex_units < 1 ? 1 : (ren.num_tex_units > OGL_TEX_UNITS ? OGL_TEX_UNITS : ren.num_tex_units);
    }
    for (int u = h.units - 1; u >= 0; u--) {
        texdefer_unit(u);
        h.textured[u] = glIsEnabled(GL_TEXTURE_2D);
    }
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &h.bound);  // unit 0 is the active one now
    texdefer_unit(h.active);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &h.depth_write);
    glGetFloatv(GL_CURRENT_COLOR, h.colour);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &h.unpack);
    h.texes = num_texes;
}

void texdefer_restore(const texdefer_held& h)
{
    for (size_t k = 0; k < std::size(texdefer_caps); k++) {
        if (h.on[k])
            glEnable(texdefer_caps[k]);
        else
            glDisable(texdefer_caps[k]);
    }
    for (int u = h.units - 1; u >= 0; u--) {
        texdefer_unit(u);
        if (h.textured[u])
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, (GLuint)h.bound);
    texdefer_unit(h.active);
    glDepthMask(h.depth_write);
    glColor4fv(h.colour);
    glPixelStorei(GL_UNPACK_ALIGNMENT, h.unpack);
    num_texes = h.texes;
}

// Bytes of the levels of a dx x dy picture: level 0 alone, or down to 1 x 1.
size_t texq_level_bytes(int dx, int dy, int bytes, bool mip)
{
    size_t total = (size_t)dx * dy * bytes;
    while (mip && (dx > 1 || dy > 1)) {
        dx = texload_half(dx);
        dy = texload_half(dy);
        total += (size_t)dx * dy * bytes;
    }
    return total;
}

// The worker's half: the read into the thread's own buffers, then the
// levels as the upload in place makes them (each level bled before the
// next is averaged from it). An alert (an exception here) leaves the
// picture to be read again in place.
int texq_decode(int slot)
{
    texq_entry& e = texq[slot];
    // Run at once on the queueing thread (no pool), a trial read would show
    // its alerts there: it is left to the read in place at its verdict.
    if (e.trial && std::this_thread::get_id() == texq_owner) {
        e.failed = true;
        return 0;
    }
    thread_local std::vector<unsigned char> image, temp;
    try {
        image.resize(SCRATCH_RAW_BYTES);
        temp.resize(SCRATCH_RAW_BYTES);
        int full_width = 0;
        e.result = png_read_into(e.path, e.index, tex_type_upload, e.bytes, &full_width, e.max_dim,
                                 gl_image_bufs{image.data(), temp.data()});
        if (e.result == 0)
            e.result = bmp_read_into(e.path, e.index, tex_type_upload, e.bytes, e.filter_type, &full_width,
                                     e.max_dim, e.trial, image.data());
        if (e.result != 1) return 0;
        e.dx = (int)ren.tex_dx_tot[e.index];
        e.dy = (int)ren.tex_dy_tot[e.index];
        // the upload refuses such a picture by its own alert
        if (!texload_halves_to_one(e.dx) || !texload_halves_to_one(e.dy) || e.dx < 1 || e.dx > TEX_MAX_DIM ||
            e.dy < 1 || e.dy > TEX_MAX_DIM) {
            e.failed = true;
            return 0;
        }
        const bool mip = texload_is_mip(e.filter_type);
        const bool bleed = texload_bleeds(e.index, e.bytes);
        e.levels.resize(texq_level_bytes(e.dx, e.dy, e.bytes, mip));
        unsigned char* p = e.levels.data();
        std::memcpy(p, image.data(), (size_t)e.dx * e.dy * e.bytes);
        int dx = e.dx, dy = e.dy;
        if (bleed) texload_bleed(p, dx, dy);
        while (mip && (dx > 1 || dy > 1)) {
            unsigned char* next = p + (size_t)dx * dy * e.bytes;
            texload_halve(p, dx, dy, e.bytes, next);
            dx = texload_half(dx);
            dy = texload_half(dy);
            p = next;
            if (bleed) texload_bleed(p, dx, dy);
        }
    } catch (...) {
        e.failed = true;
    }
    return 0;
}

// The main thread's half: every level uploaded as it was made.
void texq_upload(texq_entry& e)
{
    texload_level(e.path, e.index, 0, e.filter_type, e.rgb_type, e.levels.data(), false);
    if (!texload_is_mip(e.filter_type)) return;
    unsigned char* p = e.levels.data();
    int dx = e.dx, dy = e.dy, reduction = 0;
    while (dx > 1 || dy > 1) {
        p += (size_t)dx * dy * e.bytes;
        dx = texload_half(dx);
        dy = texload_half(dy);
        reduction++;
        ren.tex_dx_tot[e.index] = (float)dx;
        ren.tex_dy_tot[e.index] = (float)dy;
        texload_level(e.path, e.index, reduction, e.filter_type, e.rgb_type, p, false);
    }
    ren.tex_dx_tot[e.index] = (float)e.dx;
    ren.tex_dy_tot[e.index] = (float)e.dy;
}

void texq_wait(texq_entry& e)
{
    if (e.task < 0) return;
    while (!THREAD_IsDone(e.task, 1.0f)) {
    }
    THREAD_Cleanup(e.task);
    e.task = -1;
}

void texq_forget(texq_entry& e)
{
    std::vector<unsigned char>().swap(e.levels);
    e.result = 0;
    e.failed = false;
}

// Whether the entry still has an upload (or a read in place) to make.
bool texq_live(const texq_entry& e) { return e.task >= 0 || e.result == 1 || e.failed; }

// A trial read's verdict: a read that raised an alert is read again in
// place, as OGL_texbmp_user reads it, which gives its words and its upload
// and leaves nothing for the flush.
void texq_settle(texq_entry& e)
{
    texq_wait(e);
    if (e.failed) {
        texq_forget(e);
        e.got = texbmp_user_load(tex_type_upload, e.index, e.filter_type, e.hard_path, &e.file, &e.fault, false);
    } else {
        e.file = texbmp_user_file(e.hard_path);
        e.fault.clear();
        e.got = texbmp_user_result(e.result, e.file, &e.fault);
        if (e.result != 1) texq_forget(e);
    }
    e.settled = true;
}

// Every waiting entry uploaded in the order queued; a trial read's verdict
// is settled first where nobody asked for it yet.
void texq_flush_all()
{
    long k = texq_head;
    try {
        for (; k < texq_tail; k++) {
            texq_entry& e = texq_at(k);
            texq_wait(e);
            if (e.trial && !e.settled) texq_settle(e);
            if (e.failed)
                texbmp_load(tex_type_upload, e.index, e.filter_type, e.hard_path, TEX_MAX_DIM, false);
            else if (e.result == 1)
                texq_upload(e);
            texq_forget(e);
        }
    } catch (...) {
        // nothing stays queued: the rest is waited for and dropped
        for (; k < texq_tail; k++) {
            texq_wait(texq_at(k));
            texq_forget(texq_at(k));
        }
        texq_head = texq_tail;
        throw;
    }
    texq_head = texq_tail;
}

long texq_add(int index, int filter_type, const std::string& hard_path, bool trial, bool progress = true)
{
    // A second load of one index reads after the first one's upload.
    bool again = texq_tail - texq_head == texq_max;
    for (long k = texq_head; k < texq_tail && !again; k++)
        again = texq_at(k).index == index && texq_live(texq_at(k));
    if (again) texq_flush_all();
    texdefer_drop(index);

    if (progress) {
        const std::string init_string = OGL_texbmp_progress(tex_type_upload, index, hard_path);
        if (!init_string.empty()) MACIBM_showinit_burst(init_string);
    }
    if (scratch_array == nullptr) MACIBM_align_buffers();
    texload_max_size();  // the limit the workers' size rule reads

    const long serial = texq_tail++;
    texq_entry& e = texq_at(serial);
    e.serial = serial;
    e.index = index;
    e.filter_type = filter_type;
    e.trial = trial;
    e.max_dim = trial ? TEX_MAX_USER_DIM : TEX_MAX_DIM;
    e.hard_path = hard_path;
    e.path = OGL_texbmp_path(hard_path);
    texbmp_format(tex_type_upload, filter_type, &e.rgb_type, &e.bytes);
    texq_forget(e);
    e.settled = false;
    e.got = 0;
    e.file.clear();
    e.fault.clear();
    texq_owner = std::this_thread::get_id();
    e.task = THREAD_RunAsync(texq_decode, int(serial % texq_max), 0);
    return serial;
}

}  // namespace

void texdefer_drop(int index)
{
    if (texdefer_count == 0 || index < 0 || index > TEX_INDEX_LAST || !texdefer[index].waits) return;
    texdefer[index].waits = false;
    texdefer[index].hard_path.clear();
    texdefer_count--;
}

namespace {

// The verdicts of trial reads of deferred pictures; the refused go to
// `refused`.
void texdefer_settle(const long* tickets, int n, OGL_texbmp_refused_fn refused)
{
    for (int k = 0; k < n; k++) {
        std::string file, fault;
        const int got = OGL_texbmp_user_verdict(tickets[k], &file, &fault);
        if (got != 1) refused(texq_at(tickets[k]).index, texq_at(tickets[k]).filter_type, texq_at(tickets[k]).hard_path,
                              file, fault);
    }
}

}  // namespace

void OGL_texbmp_defer_refused(OGL_texbmp_refused_fn refused) { texdefer_refused = refused; }

void texdefer_load(int first, int count)
{
    int waiting = 0;
    for (int index = first; index < first + count; index++) waiting += OGL_texbmp_deferred(index) ? 1 : 0;
    if (waiting == 0) return;
    texdefer_held held;
    texdefer_hold(held);
    try {
        // one picture gains nothing from the pool and is read in place; several
        // go to the workers side by side (nothing else is queued while a frame
        // draws)
        // with a routine for refused pictures each is read as a trial and a
        // picture that cannot be read goes to it
        const OGL_texbmp_refused_fn refused = texdefer_refused;
        long tickets[8];
        int ticketed = 0;
        for (int index = first; index < first + count; index++) {
            if (!OGL_texbmp_deferred(index)) continue;
            const int filter_type = texdefer[index].filter_type;
            const std::string hard_path = texdefer[index].hard_path;
            texdefer_drop(index);
            if (waiting == 1 && refused) {
                std::string file, fault;
                if (texbmp_user_load(tex_type_upload, index, filter_type, hard_path, &file, &fault, false) != 1)
                    refused(index, filter_type, hard_path, file, fault);
            } else if (waiting == 1) {
                texbmp_load(tex_type_upload, index, filter_type, hard_path, TEX_MAX_DIM, false);
            } else if (refused) {
                if (ticketed == int(std::size(tickets))) {
                    texdefer_settle(tickets, ticketed, refused);
                    ticketed = 0;
                }
                tickets[ticketed++] = texq_add(index, filter_type, hard_path, true, false);
            } else {
                texq_add(index, filter_type, hard_path, false, false);
            }
        }
        texdefer_settle(tickets, ticketed, refused);
        if (waiting > 1) texq_flush_all();
    } catch (...) {
        texdefer_restore(held);
        throw;
    }
    texdefer_restore(held);
}

void OGL_texbmp_defer(int index, int filter_type, const std::string& hard_path)
{
    // an index out of range goes where its load names it
    if (index < 0 || index > TEX_INDEX_LAST) {
        OGL_texbmp_queue(index, filter_type, hard_path);
        return;
    }
    texdefer_entry& d = texdefer[index];
    if (!d.waits) texdefer_count++;
    d.waits = true;
    d.filter_type = filter_type;
    d.hard_path = hard_path;
}

bool OGL_texbmp_deferred(int index)
{
    return texdefer_count > 0 && index >= 0 && index <= TEX_INDEX_LAST && texdefer[index].waits;
}

void OGL_texbmp_queue(int index, int filter_type, const std::string& hard_path)
{
    texq_add(index, filter_type, hard_path, false);
}

long OGL_texbmp_user_queue(int index, int filter_type, const std::string& hard_path)
{
    return texq_add(index, filter_type, hard_path, true);
}

int OGL_texbmp_user_verdict(long ticket, std::string* file, std::string* fault)
{
    texq_entry& e = texq_at(ticket < 0 ? 0 : ticket);
    if (ticket < 0 || e.serial != ticket || !e.trial) {
        if (file) file->clear();
        if (fault) fault->assign(1, '?');
        return -1;
    }
    if (!e.settled) texq_settle(e);
    if (file) *file = e.file;
    if (fault) *fault = e.fault;
    return e.got;
}

void OGL_texbmp_user_drop(long ticket)
{
    texq_entry& e = texq_at(ticket < 0 ? 0 : ticket);
    if (ticket < 0 || e.serial != ticket || !e.trial) return;
    if (!e.settled) texq_settle(e);
    texq_forget(e);
}

void OGL_texbmp_hold(int hold) { texq_holds += hold ? 1 : (texq_holds > 0 ? -1 : 0); }

void OGL_texbmp_flush()
{
    if (texq_holds == 0) texq_flush_all();
}
