// The shared globals of the platform and their start state. Everything not
// given a value here starts as zero; the strings and lists start empty.
#include "platform/hl_types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Holds the storage behind the header's extern declarations, plus two helpers that work on raw
// memory. The scratch and cockpit pointers stay null until MACIBM_align_buffers runs, so that call
// must come before any use of them. HL_clear_bytes does the work of clear_record for records of 1
// MiB and more; smaller ones go straight to memset.
mnw_struct mnw;
stl_struct stl;

std::string stl_s;
std::string app_path, wrk_path, gen_path, res_path, eul_path, afl_path, wpn_path,
    acf_path, sit_path, mov_path, log_path, fms_path, gam_path, tra_path, car_path,
    spa_path, reg_path, wav_path, bmp_path, cus_path, aut_path, ear_path, mar_path,
    men_path, txt_path, key_path;

std::ofstream cyc, dat, xer;

std::string g_file[G_FILES];
std::string g_path[G_FILES];
int g_file_type[G_FILES];

char C_s[CS_DIM];
char g_cs_input[CS_DIM];

alignas(16) unsigned char scratch_array_raw[SCRATCH_RAW_BYTES];
alignas(16) unsigned char cockpit_array_raw[MNW_VIEWS][SCRATCH_RAW_BYTES];
unsigned char* scratch_array;
unsigned char* cockpit_array[MNW_VIEWS];

int g_done;
int g_OGL_inited;
int g_NET_inited;
int g_OT_inited;
int g_SOC_inited;

int return_hit;

int active_popup_code;
int select_popup_code;
int popup_menu_select;

int ins_index;
int ins_type;
float ins_size;

int num_texes = 1;
float r_manual_lighting = 1.0f, g_manual_lighting = 1.0f, b_manual_lighting = 1.0f;
uint8_t rad_col[5][3] = {
    {0, 0, 0},
    {0, 229, 0},
    {0, 127, 0},
    {255, 255, 0},
    {255, 0, 0},
};

static unsigned char* aligned16(unsigned char* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    // Moves forward 0 to 15 bytes: an address ending in hex 9 needs 16 - 9 = 7, and the outer & 15
    // turns the 16 of an already aligned address into 0. The 15 spare bytes in SCRATCH_RAW_BYTES
    // cover the largest shift.
    return p + ((16 - (a & 15)) & 15);
}

void MACIBM_align_buffers()
{
    scratch_array = aligned16(scratch_array_raw);
    for (int v = 0; v < MNW_VIEWS; v++) cockpit_array[v] = aligned16(cockpit_array_raw[v]);
}

void HL_clear_bytes(void* p, size_t bytes)
{
    constexpr size_t block = 4096;
    static const unsigned char zeros[block] = {};
    unsigned char* const c = static_cast<unsigned char*>(p);
    size_t at = 0;
    while (at < bytes) {
        // to the next block boundary, so that a block is one page
        const size_t into = reinterpret_cast<uintptr_t>(c + at) & (block - 1);
        // Only the first and last pieces can be short: starting 4000 bytes into a page gives n =
        // 96. n never exceeds block, so memcmp stays inside zeros.
        const size_t n = std::min(block - into, bytes - at);
        if (std::memcmp(c + at, zeros, n) != 0) std::memset(c + at, 0, n);
        at += n;
    }
}
