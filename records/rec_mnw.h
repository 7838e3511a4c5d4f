// The application and window state `mnw`.
#pragma once

#include <cstdint>

constexpr int MNW_MENUS = 1520;       // menus of the bar, 1519 is the pop-up list
constexpr int MNW_ITEMS = 300;        // items per menu
constexpr int MNW_POPUP_MENU = 1519;  // the pop-up list of a choice widget
constexpr int MNW_DATA_ROWS = 200;    // rows of the data input/output table
constexpr int MNW_KEYS = 97;          // keyboard commands
constexpr int MNW_JOY_AXES = 24;      // device axes
constexpr int MNW_JOY_BUTTONS = 120;  // device buttons
// The local date's days since 1 January, 0 ... this, as every writer holds it.
constexpr int MNW_DATE_DAYS_MAX = 364;
constexpr int MNW_AXIS_FUNCS = 27;  // axis functions
constexpr int MNW_PFC_LEVERS = 9;   // throttle levers of the serial console
constexpr int MNW_VIEWS = 9;        // cockpit panel images

// ---------------------------------------------------------------------------
// Application and window state
// ---------------------------------------------------------------------------
struct mnw_struct {
    // window, screen and cursor
    void* window;          // the program's window (the host layer's handle)
    int top_win;           // current screen: -1 none yet, 0 flight view, 2..24, 996..999
    int menu_up;           // open pull-down: -1 none, 0..1518 a menu, 1519 the pop-up list
    float win_x, win_y;    // origin added to every 2-D drawing coordinate
    float win_dx, win_dy;  // size of the current screen's frame
    int cursor_type;       // 0 arrow, 1 none, 2..11 drawn shapes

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
    int mouse_double;  // the press of this frame is the second (or later) of quick clicks
    int mouse_lifted;
    int now_dragging;
    int delay_dragging;
    int key_hit;
    int key_pressed;
    // real time (the main loop's double) of the last mouse movement and press
    double m_move_time;
    double m_down_time;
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
    // frames a second the flight window really gets, measured over the
    // last ten passes (the estimate prd_FM stops at its limit)
    float frame_rate_FM;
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

// 1 when the click of the last panel input pass fell on one of the panel's
// controls (a control under the mouse shows its cursor): the click is the
// control's, not the mouse-yoke toggle's. Defined and set by the panel,
// read and cleared by the joysticks' mouse-yoke toggle.
extern int panel_took_click;
