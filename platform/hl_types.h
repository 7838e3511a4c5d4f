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

// ---------------------------------------------------------------------------
// Sizes
// ---------------------------------------------------------------------------
constexpr int MNW_MENUS = 1520;        // menus of the bar, 1519 is the pop-up list
constexpr int MNW_ITEMS = 300;         // items per menu
constexpr int MNW_POPUP_MENU = 1519;   // the pop-up list of a choice widget
constexpr int MNW_DATA_ROWS = 200;     // rows of the data input/output table
constexpr int MNW_KEYS = 97;           // keyboard commands
constexpr int MNW_JOY_AXES = 24;       // device axes
constexpr int MNW_JOY_BUTTONS = 120;   // device buttons
constexpr int MNW_AXIS_FUNCS = 27;     // axis functions
constexpr int MNW_PFC_LEVERS = 9;      // throttle levers of the serial console
constexpr int MNW_VIEWS = 9;           // cockpit panel images

constexpr int STL_TEXTS = 1200;        // entries of the language's text table
constexpr int STL_CHECKLIST = 200;     // checklist lines
constexpr int STL_TEX_PATHS = 49;      // land-use texture paths
constexpr int STL_NAV_NAMES = 6;       // radio receivers

constexpr int INS_PATHS = 613;         // instrument type codes 0 ... 612
constexpr int G_FILES = 1000;          // entries of a folder scan
constexpr int CS_DIM = 500;            // the shared character buffers

constexpr int SCRATCH_BYTES = 1024 * 1024 * 4;   // one 1024 x 1024 image, 4 bytes a pixel
constexpr int SCRATCH_RAW_BYTES = SCRATCH_BYTES + 15;

// ---------------------------------------------------------------------------
// Application and window state
// ---------------------------------------------------------------------------
struct mnw_struct {
    // window, screen and cursor
    void* window;            // the program's window (the host layer's handle)
    int top_win;             // current screen: -1 none yet, 0 flight view, 2..24, 996..999
    int menu_up;             // open pull-down: -1 none, 0..1518 a menu, 1519 the pop-up list
    float win_x, win_y;      // origin added to every 2-D drawing coordinate
    float win_dx, win_dy;    // size of the current screen's frame
    int cursor_type;         // 0 arrow, 1 none, 2..11 drawn shapes

    // display mode and interface scale
    int x_res_now, y_res_now;
    int col_res_now;
    int set_res_now;
    int tex_res;
    int x_res_req, y_res_req, col_res_req, set_res_req;
    float x_off, y_off;
    float xy_scale;
    float x1_pix, y1_pix, x2_pix, y2_pix;
    float x1_rat, y1_rat, x2_rat, y2_rat;

    // menu bar tables
    int menu_prnt[MNW_MENUS];
    int item_code[MNW_MENUS][MNW_ITEMS];
    int is_korean[MNW_MENUS][MNW_ITEMS];
    float menux1[MNW_MENUS], menuy1[MNW_MENUS], menux2[MNW_MENUS], menuy2[MNW_MENUS];
    float itemx1[MNW_MENUS][MNW_ITEMS], itemy1[MNW_MENUS][MNW_ITEMS];
    float itemx2[MNW_MENUS][MNW_ITEMS], itemy2[MNW_MENUS][MNW_ITEMS];

    // mouse and keyboard of the current frame
    float mx, my;
    int mouse_clicked;
    int mouse_lifted;
    int now_dragging;
    int delay_dragging;
    int key_hit;
    int key_pressed;
    float m_move_time;
    float m_down_time;
    int any_key_is_down;
    int fire_key_is_down;

    // data output selection
    int Binet[MNW_DATA_ROWS];
    int Bdisk[MNW_DATA_ROWS];
    int disk_out;
    int Bgraf[MNW_DATA_ROWS];
    int Breal[MNW_DATA_ROWS];
    char key[MNW_KEYS];
    int Psumm[3];
    float dis_travelled;

    // movie recording
    int has_QT_movie;
    int movie_take;
    int movie_in_prog;
    int movie_dx, movie_dy;
    float movie_framerate;

    // joystick and controls
    int has_joy;
    int mouse_is_joy;
    float YK_ptch, YK_roll, YK_hdng;
    float AS_ptch, AS_roll, AS_hdng;
    float joy_null_rat[3], joy_power_rat[3], damp_rat[3];
    int joy_AXIS_use[MNW_JOY_AXES];
    int joy_BUTN_use[MNW_JOY_BUTTONS];
    int joy_rev_axis[MNW_JOY_AXES];
    float lo_raw_dat[MNW_JOY_AXES], hi_raw_dat[MNW_JOY_AXES];
    float joy_raw_dat[MNW_JOY_AXES];
    int n_button_pressed[MNW_JOY_BUTTONS], o_button_pressed[MNW_JOY_BUTTONS];
    float axis[MNW_AXIS_FUNCS];
    int assigned[MNW_AXIS_FUNCS];
    float PFC_thro_min[MNW_PFC_LEVERS], PFC_thro_max[MNW_PFC_LEVERS];

    // equipment switches
    int eq_ped_nobrk;
    int eq_ped_wibrk;
    int eq_FLcollec;
    int eq_FLradios;
    int eq_FLthroquad;
    int eq_VRFseat, eq_rcjoy, eq_eDimensional;
    int eq_pfc_yoke, eq_pfc_pedals, eq_pfc_throt, eq_pfc_centercon, eq_pfc_switches, eq_pfc_brake_tog;

    // panel scroll and view
    int look_up_mode;
    float look_up_UP[MNW_VIEWS], look_up_CTR[MNW_VIEWS], look_up_DN[MNW_VIEWS];
    float look_up;
    float look_down_deg_req, look_down_deg_act;

    // program state
    int lang;
    int keylist_up;
    int start_qfl;
    int paused;
    int framerateOK;
    int is_veritor;
    int track_net;
    int bps_snd, bps_rcv;
    int track_cpu;
    int cyc_out;
    int search_type;
    int entry_field;
    int typing_message;

    // sound
    int voice_avail;
    int voice_on;
    int sound_avail;
    int sound_on;
    int headset_on;
    int radio_chatter_on;
    float vol_rat;

    // local map
    float map_zoom;
    float map_pix_per_meter;
    float map_os_x, map_os_z;
    float map_x1_pix, map_y1_pix, map_x2_pix, map_y2_pix;

    // frame periods and clocks
    float prd_FM;
    float prd_UI;
    float rt_rat_FM, rt_rat_UI;
    float real_time;
    float totl_time;
    float miss_time;
    float zulu_time;
    float locl_time;
    float timr_time;
    float hobs_time;
    int first_miss_cycle;
    float prd_max;
    int timer_running;
    int use_sys_time;
    float sys_offset_hours;
    int locl_date_jan1;
    int replay_mode;
    float pulse_alpha;

    // rate flags
    int puff01, puff02, puff05, puff1, puff2, puff5, puff10, puff20, puff40;
};

extern mnw_struct mnw;

// ---------------------------------------------------------------------------
// Text tables
// ---------------------------------------------------------------------------
struct stl_struct {
    std::string win_name;
    std::string menu_name[MNW_MENUS];
    std::string item_name[MNW_MENUS][MNW_ITEMS];
    std::string text[STL_TEXTS];
    std::string help_message;
    std::string verbal_string;
    float verbal_timeout;
    char has_text_disp;
    char show_text_disp;
    std::string buff_text_disp;
    char has_checklist;
    char show_checklist;
    std::string buff_checklist[STL_CHECKLIST];
    std::string tex_path[STL_TEX_PATHS];
    std::string custom_scene_path;
    std::string movie_entered_name;
    std::string movie_entered_path;
    std::string movie_actual_path;
    std::string nav_name[STL_NAV_NAMES];
};

extern stl_struct stl;

// The image path of each instrument type code, "cockpit:<folder>:<name>.png".
// Complete before main() runs and never changed.
extern const std::array<std::string, INS_PATHS> ins_path;

// ---------------------------------------------------------------------------
// Folder paths: the program folder, then ':'-separated texts appended to it.
// ---------------------------------------------------------------------------
extern std::string stl_s;   // shared scratch string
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
extern char C_s[CS_DIM];          // general scratch buffer
extern char g_cs_input[CS_DIM];   // the one typing buffer

// The shared image buffer: scratch_array points at the first 16-byte-aligned
// byte of scratch_array_raw; cockpit_array[v] likewise into cockpit_array_raw[v].
alignas(16) extern unsigned char scratch_array_raw[SCRATCH_RAW_BYTES];
extern unsigned char* scratch_array;
alignas(16) extern unsigned char cockpit_array_raw[MNW_VIEWS][SCRATCH_RAW_BYTES];
extern unsigned char* cockpit_array[MNW_VIEWS];

extern int g_done;          // the quit flag
extern int g_OGL_inited;    // alerts are drawn with OpenGL from now on
extern int g_NET_inited;
extern int g_OT_inited;
extern int g_SOC_inited;

extern int return_hit;      // Return or Enter was typed this frame

extern int active_popup_code;   // exchange between a choice list and pop-up menu 1519
extern int select_popup_code;
extern int popup_menu_select;

extern int ins_index;       // the panel loops' current instrument
extern int ins_type;
extern float ins_size;      // its drawing scale (1.0 outside the loops)

extern int num_texes;       // texture units the state cache believes enabled; starts at 1
extern float r_manual_lighting, g_manual_lighting, b_manual_lighting;   // start at 1.0
extern uint8_t rad_col[5][3];   // the five levels of the weather-radar picture

// Points scratch_array and cockpit_array at the aligned starts of their buffers.
void MACIBM_align_buffers();

// Clears a record of plain numbers and fixed arrays (or an array of such
// records) to all zero in place; large records never pass through the stack.
template <class T>
inline void clear_record(T& r)
{
    static_assert(std::is_trivially_copyable_v<T>, "only plain records are cleared whole");
    std::memset(static_cast<void*>(&r), 0, sizeof r);
}
