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

// Uploads every queued picture in the order queued, waiting for each read.
void OGL_texbmp_flush();
