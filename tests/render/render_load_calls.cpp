#include "tests/render/render_load_calls.h"

#include <string>

#include "platform/platform.h"

// The fixture resets this by assigning a fresh struct. The ticket vectors below lie outside it, so
// a reset neither clears them nor lets a ticket be used twice.
render_load_calls_struct render_load_calls;

namespace {
// Tests compare the whole vector, so both the order and the exact wording of each text count.
void note(const std::string& s) { render_load_calls.calls.push_back(s); }

// A user's picture asked of the workers while recording: its answer waits
// for the verdict under a ticket of the recording's own, far above the
// queue's.
constexpr long recorded_tickets = 1L << 40;
// Indexed by ticket minus recorded_tickets and parallel to recorded_paths: both grow by one entry
// per recorded request, and nothing here shrinks them.
std::vector<int> recorded_answers;
std::vector<std::string> recorded_paths;
}  // namespace

extern "C" {
// The mangled C++ name is spelled out as a C identifier, and extern "C" keeps the compiler from
// mangling it again. The name encodes the parameter types, so a changed signature of the wrapped
// function needs a new name here and in the linker's option.
int __real__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, int, int,
                                                                                   const std::string&);
int __wrap__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int type, int index,
                                                                                   int filter,
                                                                                   const std::string& path)
{
    if (!render_load_calls.record)
        return __real__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(type, index, filter,
                                                                                              path);
    const render_load_texbmp call{type, index, filter, path};
    render_load_calls.loads.push_back(call);
    // Without a callback the load counts as read, with answer 1, but scratch_array and the size
    // records stay as they were.
    return render_load_calls.texbmp ? render_load_calls.texbmp(call) : 1;
}

// A picture read on the workers is recorded as a load of type -100.
void __real__Z16OGL_texbmp_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, int,
                                                                                         const std::string&);
void __wrap__Z16OGL_texbmp_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int index, int filter,
                                                                                         const std::string& path)
{
    if (!render_load_calls.record)
        return __real__Z16OGL_texbmp_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(index, filter,
                                                                                                   path);
    const render_load_texbmp call{tex_type_upload, index, filter, path};
    render_load_calls.loads.push_back(call);
    // The callback runs at once in the caller's thread. Its answer is dropped, as this function
    // returns none, but what it writes to the size records stays.
    if (render_load_calls.texbmp) render_load_calls.texbmp(call);
}

// A picture read at its first bind is recorded as one read on the workers,
// marked as left to its first bind.
void __real__Z16OGL_texbmp_deferiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, int,
                                                                                         const std::string&);
void __wrap__Z16OGL_texbmp_deferiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int index, int filter,
                                                                                         const std::string& path)
{
    if (!render_load_calls.record)
        return __real__Z16OGL_texbmp_deferiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(index, filter,
                                                                                                   path);
    const render_load_texbmp call{tex_type_upload, index, filter, path, true};
    render_load_calls.loads.push_back(call);
    // Also called now and not at the bind. The loader never learns of a recorded deferral, so a
    // test that wants a real first bind must defer again with `record` clear.
    if (render_load_calls.texbmp) render_load_calls.texbmp(call);
}

// A picture the user may supply is recorded as every other load; the
// answer -1 stands for a damaged file.
int __real__Z15OGL_texbmp_useriiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPS4_S7_(
    int, int, int, const std::string&, std::string*, std::string*);
int __wrap__Z15OGL_texbmp_useriiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPS4_S7_(
    int type, int index, int filter, const std::string& path, std::string* file, std::string* fault)
{
    if (!render_load_calls.record)
        return __real__Z15OGL_texbmp_useriiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPS4_S7_(
            type, index, filter, path, file, fault);
    const render_load_texbmp call{type, index, filter, path};
    render_load_calls.loads.push_back(call);
    const int got = render_load_calls.texbmp ? render_load_calls.texbmp(call) : 1;
    if (file) *file = path;
    // Only a negative answer gives a fault text: -1 yields "damaged", while 0, a missing file,
    // leaves it empty and shows in the return value alone.
    if (fault) *fault = got < 0 ? "damaged" : "";
    return got;
}

long __real__Z21OGL_texbmp_user_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, int,
                                                                                              const std::string&);
long __wrap__Z21OGL_texbmp_user_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    int index, int filter, const std::string& path)
{
    if (!render_load_calls.record)
        return __real__Z21OGL_texbmp_user_queueiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(index, filter,
                                                                                                        path);
    const render_load_texbmp call{tex_type_upload, index, filter, path};
    render_load_calls.loads.push_back(call);
    // The answer is settled here, so changing or clearing the callback before the verdict is asked
    // does not alter it.
    recorded_answers.push_back(render_load_calls.texbmp ? render_load_calls.texbmp(call) : 1);
    recorded_paths.push_back(path);
    // The size is taken after the push, hence the minus one: the first request gets
    // recorded_tickets + 0, the third recorded_tickets + 2.
    return recorded_tickets + long(recorded_answers.size()) - 1;
}

int __real__Z23OGL_texbmp_user_verdictlPNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES5_(long, std::string*,
                                                                                                std::string*);
int __wrap__Z23OGL_texbmp_user_verdictlPNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES5_(long ticket,
                                                                                                std::string* file,
                                                                                                std::string* fault)
{
    // A small ticket from the genuine queue, say 5, gives a negative k and is passed on. A
    // recorded one is answered from the vectors even after `record` is cleared.
    const long k = ticket - recorded_tickets;
    if (k < 0 || k >= long(recorded_answers.size()))
        return __real__Z23OGL_texbmp_user_verdictlPNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES5_(
            ticket, file, fault);
    // The entry is not consumed, so asking again gives the same answer.
    const int got = recorded_answers[size_t(k)];
    if (file) *file = recorded_paths[size_t(k)];
    if (fault) *fault = got < 0 ? "damaged" : "";
    return got;
}

int __real__Z10load_planei(int);
int __wrap__Z10load_planei(int p)
{
    if (!render_load_calls.record) return __real__Z10load_planei(p);
    note("load_plane " + std::to_string(p));
    return 1;
}

void __real__Z11load_regioni(int);
void __wrap__Z11load_regioni(int t)
{
    if (!render_load_calls.record) return __real__Z11load_regioni(t);
    note("load_region " + std::to_string(t));
}

void __real__Z10init_flt_0ii(int, int);
void __wrap__Z10init_flt_0ii(int a, int b)
{
    if (!render_load_calls.record) return __real__Z10init_flt_0ii(a, b);
    note("init_flt_0 " + std::to_string(a) + " " + std::to_string(b));
}

int __real__Z26AVPGetNumberPlanesToHandleii(int, int);
int __wrap__Z26AVPGetNumberPlanesToHandleii(int n, int f)
{
    if (!render_load_calls.record) return __real__Z26AVPGetNumberPlanesToHandleii(n, f);
    // The arguments are left out of the text. With two planes a reload that asks before each one
    // reads "planes", "load_plane 0", "planes", "load_plane 1", "planes".
    note("planes");
    return render_load_calls.planes;
}

void __real__Z17SOUND_fill_bufferiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_(int, const std::string&,
                                                                                            const std::string&);
void __wrap__Z17SOUND_fill_bufferiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_(int slot,
                                                                                            const std::string& folder,
                                                                                            const std::string& file)
{
    if (!render_load_calls.record)
        return __real__Z17SOUND_fill_bufferiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES6_(slot, folder,
                                                                                                      file);
    // Folder and file are joined without a separator, because the folder brings its own: "radio
    // chatter:" and "a.wav" for slot 71 give "sound 71 radio chatter:a.wav".
    note("sound " + std::to_string(slot) + " " + folder + file);
}
}
