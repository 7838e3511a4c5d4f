// The airfoil editor's shell: its answers to the platform's per-program
// entry points, the start-up, the settings block, the menu commands with the
// unsaved-changes question, and the batch re-save of old airfoil files.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "apps/profilor/profilor.h"

stg_struct stg;
// The mark of this record's size, which no other program defines.
template <>
const char stg_size_mark<sizeof(stg_struct)>::defined = 0;

namespace {

int close_pending = 0;

// The version the airfoil files are written in.
constexpr int PR_AFL_VERSION = 700;

// The unsaved-changes question before a command that replaces the document
// or ends the program: true when the command may go on. A save that fails
// keeps the document and its changed mark.
bool pr_may_replace()
{
    if (stg.airfoil_mod == 0) return true;
    switch (MACIBM_nuke_alert(stg.C_file, 1)) {
    case 1: return pr_save_document() != 0;
    case 2: return true;
    default: return false;
    }
}

// The save dialog, then the write; a cancelled dialog keeps name and path.
void pr_save_as()
{
    char name[500], path[500];
    std::memcpy(name, stg.C_file, sizeof name);
    std::memcpy(path, stg.C_path, sizeof path);
    if (!dialog_opensave(999, 2, name, path)) return;
    std::memcpy(stg.C_file, name, sizeof name);
    std::memcpy(stg.C_path, path, sizeof path);
    pr_save_document();
}

void pr_open()
{
    char name[500], path[500];
    std::memcpy(name, stg.C_file, sizeof name);
    std::memcpy(path, stg.C_path, sizeof path);
    if (!dialog_opensave(998, 2, name, path)) return;
    // The reader changes the document only once a whole file was read.
    const int read = IO_afl(0, &veh[0].afl[0], 0, 0, path);
    if (read == AFL_CORRUPT) {
        // an airfoil of a version we read, with a number gone wrong: not an old file
        MACIBM_alert(mnw.top_win, "I could not open this airfoil!", path,
                     "One of its numbers is missing or is not a number: the file is damaged.", "",
                     ALERT_MESSAGE);
        return;
    }
    if (read == 0) {
        MACIBM_alert(mnw.top_win, "I could not open this airfoil!", path, "There is no such file.", "",
                     ALERT_MESSAGE);
        return;
    }
    if (read == AFL_NOT_AIRFOIL) {
        // empty, of noise or cut inside its header: no version to speak of
        MACIBM_alert(mnw.top_win, "I could not open this airfoil!", path,
                     "It is damaged: it is empty or does not begin as an airfoil file does.", "", ALERT_MESSAGE);
        return;
    }
    if (read < 0) {
        MACIBM_alert(mnw.top_win, "I could not open this airfoil!", path,
                     "It may be an older version than is supported!",
                     "Try opening and re-saving this foil with Profilor version 7.30 to get it up to the new "
                     "format. Version 7.40 and later have dropped support for very old foils!",
                     ALERT_MESSAGE);
        return;
    }
    std::memcpy(stg.C_file, name, sizeof name);
    std::memcpy(stg.C_path, path, sizeof path);
    stg.airfoil_mod = 0;
}

// A folder entry that is a link is not followed: the walk stays inside the
// two folders and cannot loop.
bool pr_is_link(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The settings record in file order; the two texts are whole 500-byte fields.
void pr_stg_fields(stg_struct* s, int mode)
{
    int full = s->full_range, mod = s->airfoil_mod;
    int_io(1, &full, mode);
    int_io(1, &mod, mode);
    s->full_range = full;
    s->airfoil_mod = mod;
    if (mode == IO_MODE_WRITE) {
        ouf.write(s->C_file, sizeof s->C_file);
        ouf.write(s->C_path, sizeof s->C_path);
    } else {
        inf[inf_use].read(s->C_file, sizeof s->C_file);
        inf[inf_use].read(s->C_path, sizeof s->C_path);
    }
}

}  // namespace

int APPLICATION_program()
{
    return APP_AIRFOIL_EDITOR;
}

void APPLICATION_clear_records()
{
    clear_record(stg);
}

int APPLICATION_prefs_block(int type, int mode)
{
    if (type != PRF_GENERAL) return 1;
    if (mode == IO_MODE_WRITE) {
        pr_stg_fields(&stg, mode);
        return 1;
    }
    if (mode != IO_MODE_READ) return 1;
    stg_struct s = stg;
    pr_stg_fields(&s, mode);
    if (inf[inf_use].fail()) return 0;
    // The texts are used as ended strings and the flags as switches.
    s.C_file[sizeof s.C_file - 1] = 0;
    s.C_path[sizeof s.C_path - 1] = 0;
    s.full_range = s.full_range != 0 ? 1 : 0;
    s.airfoil_mod = s.airfoil_mod != 0 ? 1 : 0;
    stg = s;
    return 1;
}

int pr_save_document()
{
    // A document without a file of its own is saved under a name asked for,
    // never over the file opened before it.
    if (stg.C_path[0] == 0) {
        pr_save_as();
        return stg.airfoil_mod == 0 ? 1 : 0;
    }
    stg.airfoil_mod = IO_afl(1, &veh[0].afl[0], 0, 0, stg.C_path) == 0 ? 1 : 0;
    return stg.airfoil_mod == 0 ? 1 : 0;
}

void PR_connect_platform()
{
    platform_imports.program = APPLICATION_program();
    platform_imports.update = APPLICATION_update;
    platform_imports.handlekey = APPLICATION_handlekey;
    platform_imports.handlemenu = APPLICATION_handlemenu;
    platform_imports.clear_records = APPLICATION_clear_records;
    platform_imports.prefs_block = APPLICATION_prefs_block;
}

void PR_start()
{
    for (int n = 0; n < 201; n++) MACIBM_showinit("");
    reset_to_default();
    handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path);
    IO_afl(0, &veh[0].afl[0], 0, 0, stg.C_path);
    platform_imports.close_request = pr_close_request;
}

void APPLICATION_handlekey(int key_type, int key)
{
    (void)key_type;
    (void)key;
}

void dothing(int id)
{
    switch (id) {
    case 300:
        reset_to_default();
        stg.C_path[0] = 0;
        break;
    case 301: pr_open(); break;
    case 307: g_done = 1; break;
    default: break;
    }
}

void APPLICATION_handlemenu(int code)
{
    switch (code) {
    case 0: MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT); break;
    case 300:
    case 301:
    case 307:
        if (pr_may_replace()) dothing(code);
        break;
    case 302: pr_save_document(); break;
    case 303: pr_save_as(); break;
    case 305: batch_update(); break;
    case 600: stg.full_range = stg.full_range == 0 ? 1 : 0; break;
    default: break;
    }
}

void pr_close_request()
{
    // The question on screen is answered first.
    if (mnw.top_win != 0) return;
    close_pending = 1;
}

void pr_close_pending_check()
{
    if (!close_pending) return;
    close_pending = 0;
    APPLICATION_handlemenu(307);
}

void batch_update()
{
    // The walk reads and writes each old file through a scratch airfoil of
    // its own: the open document, its changed mark and its file name stay as
    // they are, so a later save writes this document to its own file.
    MACIBM_alert(mnw.top_win,
                 "OK I shall now re-save every PREVIOUS-VERSION (pre-version 7) airfoil in the AIRFOILS AND "
                 "AIRCRAFT folders.",
                 "This will get them all up to the latest format.",
                 "This new format has data all the way to plus and minus 180 degrees angle of attack.",
                 "This improves realism on helos and gyros... especially the fast ones, where parts of the rotor "
                 "are moving BACKWARDS!",
                 ALERT_MESSAGE);
    for (const char* sub : {"Airfoils:", "Aircraft:"}) {
        std::string folder = app_path + sub;
        set_dir_chars(&folder);
        handle_level(folder);
    }
}

void handle_level(const std::string& folder)
{
    wrk_path = folder;
    const int n = opensave_getitems(2);
    for (int k = 0; k < n; k++) {
        // A sub-folder's walk has replaced the listing.
        wrk_path = folder;
        opensave_getitems(2);
        if (g_file_type[k] == 1) {
            const std::string sub = g_path[k];
            if (!pr_is_link(sub)) handle_level(sub);
            continue;
        }
        const std::string path = g_path[k];
        static airfoil_struct scratch;
        scratch = airfoil_struct{};
        const int v = IO_afl(0, &scratch, 0, 0, path);
        if (v < 1 || v >= PR_AFL_VERSION) continue;
        gen_cl_cd_cm(&scratch, 0, 0);
        IO_afl(1, &scratch, 0, 0, path);
        MACIBM_event_proc();
    }
    wrk_path = folder;
}
