// Shared records and globals of the platform: the application and window
// state `mnw`, the text tables `stl` and `ins_path`, the folder paths, the
// three text logs, the folder-scan lists and the scratch buffers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "records/rec_mnw.h"
#include "records/rec_stl.h"

// ---------------------------------------------------------------------------
// Sizes
// ---------------------------------------------------------------------------
constexpr int INS_PATHS = 613;  // instrument type codes 0 ... 612
constexpr int G_FILES = 1000;   // entries of a folder scan
constexpr int CS_DIM = 500;     // the shared character buffers

constexpr int SCRATCH_BYTES = 1024 * 1024 * 4;  // one 1024 x 1024 image, 4 bytes a pixel
constexpr int SCRATCH_RAW_BYTES = SCRATCH_BYTES + 15;


// The image path of each instrument type code, "cockpit:<folder>:<name>.png".
// Complete before main() runs and never changed.
extern const std::array<std::string, INS_PATHS> ins_path;

// ---------------------------------------------------------------------------
// Folder paths: the program folder, then ':'-separated texts appended to it.
// ---------------------------------------------------------------------------
extern std::string stl_s;  // shared scratch string
extern std::string app_path, wrk_path, gen_path, res_path, eul_path, afl_path, wpn_path,
    acf_path, sit_path, mov_path, log_path, fms_path, gam_path, tra_path, car_path,
    spa_path, reg_path, wav_path, bmp_path, cus_path, aut_path, ear_path, mar_path,
    men_path, txt_path, key_path;

// The three text logs: cyc "Aviora.out", dat "Data.out", xer "Error.out".
extern std::ofstream cyc, dat, xer;

// Opens the text logs by bare file name, so that they lie in the process's
// current folder, each emptied and set to fixed-point notation: cyc (the
// simulator only), dat and xer. A log that cannot be opened stays failed and
// its output is lost. `program` is one of the APP_ codes.
void MACIBM_open_logs(int program);

// The folder part of a program file's path: everything up to and including
// its last separator ('/', '\\' or ':'); empty when it has none.
std::string MACIBM_folder_of(const std::string& file);

// Builds the path strings from a program folder (which ends with its
// separator): app_path and wrk_path are the folder, every other path is the
// folder followed by its ':'-separated text.
void MACIBM_set_paths(const std::string& folder, int program);

// Finds the folder of the running program's file and builds the path strings
// from it. C_s receives the program file's path on the way.
void MACIBM_build_paths(int program);

// Results of the file layer's folder scans.
extern std::string g_file[G_FILES];
extern std::string g_path[G_FILES];
extern int g_file_type[G_FILES];

// ---------------------------------------------------------------------------
// Scratch buffers, flags and small shared values
// ---------------------------------------------------------------------------
extern char C_s[CS_DIM];         // general scratch buffer
extern char g_cs_input[CS_DIM];  // the one typing buffer

// The shared image buffer: scratch_array points at the first 16-byte-aligned
// byte of scratch_array_raw; cockpit_array[v] likewise into cockpit_array_raw[v].
alignas(16) extern unsigned char scratch_array_raw[SCRATCH_RAW_BYTES];
extern unsigned char* scratch_array;
alignas(16) extern unsigned char cockpit_array_raw[MNW_VIEWS][SCRATCH_RAW_BYTES];
extern unsigned char* cockpit_array[MNW_VIEWS];

extern int g_done;        // the quit flag
extern int g_OGL_inited;  // alerts are drawn with OpenGL from now on
extern int g_NET_inited;
extern int g_OT_inited;
extern int g_SOC_inited;

extern int return_hit;  // Return or Enter was typed this frame

extern int active_popup_code;  // exchange between a choice list and pop-up menu 1519
extern int select_popup_code;
extern int popup_menu_select;

extern int ins_index;  // the panel loops' current instrument
extern int ins_type;
extern float ins_size;  // its drawing scale (1.0 outside the loops)

extern int num_texes;                                                  // texture units the state cache believes enabled; starts at 1
extern float r_manual_lighting, g_manual_lighting, b_manual_lighting;  // start at 1.0
extern uint8_t rad_col[5][3];                                          // the five levels of the weather-radar picture

// Points scratch_array and cockpit_array at the aligned starts of their buffers.
void MACIBM_align_buffers();

// Clears `bytes` at `p` to zero, writing only the 4 KiB blocks that are not
// all zero already: the part of a large record nothing has written since the
// program started is only read, so the system gives it no memory of its own
// until it is used.
void HL_clear_bytes(void* p, size_t bytes);

// Clears a record of plain numbers and fixed arrays (or an array of such
// records) to all zero in place; large records never pass through the stack.
template <class T>
inline void clear_record(T& r)
{
    static_assert(std::is_trivially_copyable_v<T>, "only plain records are cleared whole");
    if constexpr (sizeof(T) >= (size_t(1) << 20))
        HL_clear_bytes(static_cast<void*>(&r), sizeof r);
    else
        std::memset(static_cast<void*>(&r), 0, sizeof r);
}
