// Textures read on the worker pool and uploaded on the main thread.
#pragma once

#include <string>

// OGL_texbmp(tex_type_upload, index, filter_type, hard_path) in two halves:
// the progress line shows now and a worker of the pool reads the picture and
// makes its levels (bleeding, mip levels) into memory of its own; the upload
// waits for OGL_texbmp_flush, on this thread. Until then nothing may load the
// index or read its size records. The textures are the same, byte for byte,
// as OGL_texbmp makes them; a picture whose read raises an alert is read
// again in place at the flush, which raises it as OGL_texbmp does. Without
// the pool running the read happens at once.
void OGL_texbmp_queue(int index, int filter_type, const std::string& hard_path);

// OGL_texbmp_user(tex_type_upload, index, filter_type, hard_path, ...) in
// two halves: the trial read goes to a worker as above and the call gives a
// ticket; OGL_texbmp_user_verdict(ticket, file, fault) waits for that read
// and gives what OGL_texbmp_user gives (1 read, 0 no file, -1 with the file
// and the reader's words). A picture read is uploaded at the flush; one
// whose read raised an alert is read again in place at the verdict, so that
// its words and whatever it uploads are OGL_texbmp_user's. A ticket's
// verdict stays until 1024 more pictures were queued after it (a stale one
// reads as a fault); after the verdict, the index may be queued again
// without a flush unless the picture is waiting for its upload.
long OGL_texbmp_user_queue(int index, int filter_type, const std::string& hard_path);
int OGL_texbmp_user_verdict(long ticket, std::string* file, std::string* fault);
// A picture read whole that its caller refuses all the same (a stand-in
// takes its index): its upload, still to come at the flush, is dropped, so
// that it cannot cover the stand-in.
void OGL_texbmp_user_drop(long ticket);

// Uploads every queued picture in the order queued, waiting for each read;
// nothing while a hold is on (the holder flushes after its release).
void OGL_texbmp_flush();

// 1 puts on a hold, 0 takes it off (holds nest): a loader that flushes at
// its end, called within a longer start, leaves its uploads to the start's
// own flush, so that the workers' reads go on beside the rest of the start.
void OGL_texbmp_hold(int hold);

// A picture the first frames need not show (another sea state's water, the
// moon's phases, fire): nothing is read now; the first OGL_bind of the index
// reads and uploads it in place through OGL_texbmp's reader (without the
// start's progress line), with its alerts and their words, and leaves the
// drawing state and the texture units' bindings as they were; so it is for
// no index bound while a display list is compiled. A load of the index by
// any other route first drops the deferral.
void OGL_texbmp_defer(int index, int filter_type, const std::string& hard_path);

// What a deferred picture that cannot be read is given to, once, at its
// first bind (index, filter type, hard path, the file and the reader's
// words); with it set every deferred picture is read as a trial, as
// OGL_texbmp_user reads. Null (the default): read as OGL_texbmp reads.
using OGL_texbmp_refused_fn = void (*)(int index, int filter_type, const std::string& hard_path,
                                       const std::string& file, const std::string& fault);
void OGL_texbmp_defer_refused(OGL_texbmp_refused_fn refused);

// Whether the index waits for its first bind.
bool OGL_texbmp_deferred(int index);

// The waiting indices among index ... index + count - 1 read now (several
// side by side on the workers, one alone in place), as their first binds
// would read them (the drawing
// state, the texture units' bindings and OGL_bind's memory of them as they
// were); nothing for any other index.
void OGL_texbmp_read(int index, int count = 1);
