// The window procedure and the key translation, fed through the host
// layer's event queue the way the user's keys and clicks arrive.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/host/host.h"
#include "tests/platform/app_stubs.h"
#include "tests/platform/gl_env.h"

namespace {

void pump()
{
    HOST_msg m;
    while (HOST_peek_message(&m)) HOST_dispatch_message(&m);
}

// Presses and releases a key with the modifiers given.
void press(const char* name, int shift = 0, int control = 0, int alt = 0)
{
    ASSERT_TRUE(HOST_push_key(1, name, shift, control, alt)) << name;
    pump();
    ASSERT_TRUE(HOST_push_key(0, name, shift, control, alt)) << name;
    pump();
}

class WinProc : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(gl_test_context());
        HOST_set_window_proc(IBM_handlewin);
        pump();
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.entry_field = -1;
        mnw.lang = 0;
        // The pointer away from the menu bar, in the host layer too: it tells
        // only of moves to another place than the last.
        gl_test_screen(1024, 768);
        mnw.win_x = mnw.win_y = 0.0f;
        ASSERT_TRUE(HOST_push_mouse_move(512, 468));
        pump();
        mnw.mx = 512.0f;
        mnw.my = 300.0f;
        g_cs_input[0] = 0;
        return_hit = 0;
        mnw.key_hit = 0;
        mnw.paused = 0;
        // A key an earlier case left down would change what the keys type.
        for (int vk : {HOST_VK_SHIFT, HOST_VK_CONTROL, HOST_VK_MENU}) HOST_set_key_held(vk, 0);
        app_stubs_reset();
    }
    void TearDown() override
    {
        platform_imports = kept_imports_;
        HOST_set_window_proc(nullptr);
    }
};

struct KeyCase {
    const char* key;
    int shift, control;
    int type, code;
};

TEST_F(WinProc, KeysReachTheProgramInItsKeyModel)
{
    const KeyCase cases[] = {
        {"2", 1, 0, 0, '@'},
        {"2", 0, 0, 0, '2'},
        {"1", 1, 0, 0, '!'},
        {"9", 1, 0, 0, '('},
        {"0", 1, 0, 0, ')'},
        {"6", 1, 0, 0, '^'},
        {"A", 0, 0, 0, 'a'},
        {"A", 0, 1, 3, 'a'},
        {"A", 1, 0, 0, 'A'},
        {"Z", 0, 0, 0, 'z'},
        {"Up", 0, 0, 1, 0x7E00},
        {"Up", 1, 0, 1, 50000},
        {"Up", 0, 1, 1, 0x7E00},
        {"Left", 0, 0, 1, 0x7B00},
        {"Left", 1, 0, 1, 50001},
        {"Down", 1, 0, 1, 50002},
        {"Right", 1, 0, 1, 50003},
        {"Right", 0, 0, 1, 0x7C00},
        {"Tab", 0, 0, 1, 0x3000},
        {"Keypad 1", 0, 0, 1, 0x5300},
        {"Keypad 5", 0, 0, 1, 0x5700},
        {"Keypad 6", 0, 0, 1, 0x5800},
        {"Keypad 8", 0, 0, 1, 0x5B00},
        {"Keypad 7", 0, 0, 0, 'g'},
        {"Keypad 9", 0, 0, 0, 'i'},
        {"Keypad 0", 0, 0, 0, '`'},
        {"Keypad 0", 1, 0, 0, '~'},
        {"F1", 0, 0, 4, 50},
        {"F5", 0, 0, 4, 54},
        {"F5", 1, 0, 4, 66},
        {"F9", 0, 0, 4, 58},
        {"Insert", 0, 0, 4, 59},
        {"Insert", 1, 0, 4, 71},
        {"F11", 0, 0, 4, 60},
        {"F12", 1, 0, 4, 73},
        {"`", 0, 0, 0, '`'},
        {"`", 1, 0, 0, '~'},
        {"\\", 0, 0, 0, '\\'},
        {"\\", 1, 0, 0, '|'},
        {"-", 0, 0, 0, '-'},
        {"-", 1, 0, 0, '_'},
        {"=", 0, 0, 0, '='},
        {"=", 1, 0, 0, '+'},
        {"[", 0, 0, 0, '['},
        {"]", 1, 0, 0, '}'},
        {";", 0, 0, 0, ';'},
        {";", 1, 0, 0, ':'},
        {",", 0, 0, 0, ','},
        {".", 1, 0, 0, '>'},
        {"/", 0, 0, 0, '/'},
        {"/", 1, 0, 0, '?'},
        {"'", 0, 0, 0, 222},
        {"Delete", 0, 0, 0, '.'},
        {"Return", 0, 0, 0, 13},
        {"Escape", 0, 0, 0, 27},
        {"Space", 0, 0, 0, ' '},
        {"Backspace", 0, 0, 0, 8},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " shift " << c.shift << " control " << c.control);
        app_stubs_reset();
        return_hit = 0;
        press(c.key, c.shift, c.control);
        ASSERT_EQ(g_app_keys.size(), 1u);
        EXPECT_EQ(g_app_keys[0].type, c.type);
        EXPECT_EQ(g_app_keys[0].key, c.code);
    }
}

// The keypad keys as the system sends them: with Num Lock on, with it off
// (the key then names a cursor key, or no key at all on some systems) and
// held down to repeat. The flying keys go by the key's place, so each form
// reaches the program as the same keypad key.
TEST_F(WinProc, KeypadFlyingKeysWorkWhateverNumLock)
{
    struct PadCase {
        SDL_Scancode place;
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        int code;
    };
    const PadCase cases[] = {
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 0, 0x5700},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, 0, 0x5700},
        {SDL_SCANCODE_KP_5, SDLK_UNKNOWN, KMOD_NONE, 0, 0x5700},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 1, 0x5700},
        {SDL_SCANCODE_KP_2, SDLK_DOWN, KMOD_NONE, 0, 0x5400},
        {SDL_SCANCODE_KP_8, SDLK_UP, KMOD_NONE, 1, 0x5B00},
        {SDL_SCANCODE_KP_1, SDLK_END, KMOD_NUM, 0, 0x5300},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scan code " << (int)c.place << " mod " << c.mod << " repeat "
                                          << (int)c.repeat);
        app_stubs_reset();
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = c.repeat;
        e.key.keysym.scancode = c.place;
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        ASSERT_EQ(HOST_input_event_to_messages(&e), 1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        e.key.repeat = 0;
        ASSERT_EQ(HOST_input_event_to_messages(&e), 1);
        pump();
        ASSERT_EQ(g_app_keys.size(), 1u);
        EXPECT_EQ(g_app_keys[0].type, 1);
        EXPECT_EQ(g_app_keys[0].key, c.code);
    }
}

TEST_F(WinProc, SystemKeysPassNothing)
{
    press("F10");
    press("A", 0, 0, 1);  // with Alt
    press("F10", 1);
    EXPECT_TRUE(g_app_keys.empty());
    EXPECT_EQ(mnw.key_hit, 0);
    EXPECT_STREQ(g_cs_input, "");
}

TEST_F(WinProc, FrenchSixKeyTypesMinusAndUnderscore)
{
    mnw.lang = 1;
    press("6");
    press("6", 1);
    mnw.lang = 0;
    ASSERT_EQ(g_app_keys.size(), 2u);
    EXPECT_EQ(g_app_keys[0].key, '-');
    EXPECT_EQ(g_app_keys[1].key, '_');
}

TEST_F(WinProc, KeyDownAndUpSetTheKeyFields)
{
    ASSERT_TRUE(HOST_push_key(1, "B", 1, 0, 0));
    pump();
    EXPECT_EQ(mnw.key_hit, 1);
    EXPECT_EQ(mnw.any_key_is_down, 1);
    EXPECT_EQ(mnw.key_pressed, 'B');
    EXPECT_EQ(HOST_key_held(HOST_VK_SHIFT), 1);
    EXPECT_EQ(HOST_key_held('B'), 1);
    ASSERT_TRUE(HOST_push_key(0, "B", 0, 0, 0));
    pump();
    EXPECT_EQ(mnw.any_key_is_down, 0);
    EXPECT_EQ(HOST_key_held(HOST_VK_SHIFT), 0);
    EXPECT_EQ(HOST_key_held('B'), 0);
}

TEST_F(WinProc, TextFieldTakesLettersUntilAnEntryKey)
{
    mnw.entry_field = 3;
    press("H", 1);
    press("I");
    press("2");
    press("Keypad 1");
    EXPECT_TRUE(g_app_keys.empty());  // all typed, none a command
    EXPECT_STREQ(g_cs_input, "Hi2a");
    EXPECT_EQ(mnw.entry_field, 3);

    press("Backspace");
    EXPECT_STREQ(g_cs_input, "Hi2");
    EXPECT_TRUE(g_app_keys.empty());

    // '-' ends the entry and is a command, never typed.
    press("-");
    EXPECT_EQ(mnw.entry_field, -1);
    ASSERT_EQ(g_app_keys.size(), 1u);
    EXPECT_EQ(g_app_keys[0].type, 0);
    EXPECT_EQ(g_app_keys[0].key, '-');
    EXPECT_STREQ(g_cs_input, "Hi2");
}

TEST_F(WinProc, EntryKeysEndEntryAndAreNeverTyped)
{
    const char* keys[] = {"-", "=", "Up", "Down", "Left", "Right", "Tab"};
    for (const char* k : keys) {
        for (int shift = 0; shift < 2; shift++) {
            SCOPED_TRACE(::testing::Message() << k << " shift " << shift);
            mnw.entry_field = 1;
            g_cs_input[0] = 0;
            app_stubs_reset();
            press(k, shift);
            EXPECT_EQ(mnw.entry_field, -1);
            EXPECT_EQ(g_app_keys.size(), 1u);
            EXPECT_STREQ(g_cs_input, "");
        }
    }
}

TEST_F(WinProc, FlightViewKeysAreBothCommandsAndTyped)
{
    press("Keypad 1");
    press("Delete");  // erases the 'a', passes '.'
    press("X");
    press("Return");      // not typed
    press("Left Shift");  // not typed
    ASSERT_EQ(g_app_keys.size(), 5u);
    EXPECT_EQ(g_app_keys[0].type, 1);
    EXPECT_EQ(g_app_keys[1].key, '.');
    EXPECT_EQ(g_app_keys[2].key, 'x');
    EXPECT_EQ(g_app_keys[3].key, 13);
    EXPECT_EQ(return_hit, 1);
    EXPECT_STREQ(g_cs_input, "x");
}

TEST_F(WinProc, TypingBufferKeepsAtMost499Characters)
{
    for (int i = 0; i < 600; i++) MACIBM_handlekey('A' + i % 26);
    EXPECT_EQ(strlen(g_cs_input), 499u);
    // The last place takes each further key.
    MACIBM_handlekey('Q');
    EXPECT_EQ(strlen(g_cs_input), 499u);
    EXPECT_EQ(g_cs_input[498], 'q');
    // Backspace on a full buffer takes off one character, not two.
    MACIBM_handlekey(HOST_VK_BACK);
    EXPECT_EQ(strlen(g_cs_input), 498u);
    MACIBM_handlekey(HOST_VK_DELETE);
    EXPECT_EQ(strlen(g_cs_input), 497u);

    // A buffer filled to the brim by someone else is cut back, never overrun.
    memset(g_cs_input, 'z', CS_DIM);
    MACIBM_handlekey('B');
    EXPECT_EQ(g_cs_input[CS_DIM - 1], 0);
    EXPECT_EQ(g_cs_input[CS_DIM - 2], 'b');
}

TEST_F(WinProc, SaveDialogKeysNeverReachTheProgram)
{
    mnw.top_win = 999;
    press("A");
    press("Up");
    press("5");
    EXPECT_TRUE(g_app_keys.empty());
    EXPECT_STREQ(g_cs_input, "a5");
    mnw.top_win = 0;
}

// An alert or the save-changes question stands until answered: keys pressed
// meanwhile answer it (Return) and never reach the program's commands, the
// levers of the function keys or the typing buffer of the screen below.
TEST_F(WinProc, KeysWhileABoxStandsGoToTheBoxOnly)
{
    for (int box : {996, 997}) {
        SCOPED_TRACE(box);
        mnw.top_win = box;
        strcpy(g_cs_input, "ab");
        for (const char* key : {"A", "5", "Up", "Keypad 8", "F5", "Space", "Backspace"}) press(key);
        EXPECT_TRUE(g_app_keys.empty());
        EXPECT_STREQ(g_cs_input, "ab");
        EXPECT_EQ(return_hit, 0);
        press("Return");
        EXPECT_EQ(return_hit, 1);
        EXPECT_TRUE(g_app_keys.empty());
        return_hit = 0;
    }
    mnw.top_win = 0;
    g_cs_input[0] = 0;
}

TEST_F(WinProc, FunctionKeysChangeNothingElse)
{
    mnw.entry_field = 2;
    strcpy(g_cs_input, "ab");
    mnw.key_pressed = 77;
    MACIBM_handlekey(0x74);            // F5
    ASSERT_EQ(g_app_keys.size(), 1u);  // even while a field has the entry
    EXPECT_EQ(g_app_keys[0].type, 4);
    EXPECT_EQ(mnw.entry_field, 2);
    EXPECT_EQ(mnw.key_pressed, 77);
    EXPECT_STREQ(g_cs_input, "ab");
}

struct MoveCase {
    int w, h;
    float win_x, win_y;
    int px, py;
    float mx, my;
};

TEST_F(WinProc, MouseMovesGiveWindowRelativeInterfaceUnits)
{
    const MoveCase cases[] = {
        {1024, 768, 0, 0, 100, 700, 100, 68},
        {1024, 768, 200, 100, 300, 368, 100, 300},
        {1280, 1024, 0, 0, 640, 0, 512, 819.2f},  // scale 1.25, strip above
        {1600, 1024, 0, 0, 120, 1024, 2, 0},      // scale 4/3, margin 88
        {1024, 768, 0, 0, 0, 768, 0, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.px << "," << c.py);
        gl_test_screen(c.w, c.h);
        mnw.win_x = c.win_x;
        mnw.win_y = c.win_y;
        IBM_handlewin(nullptr, HOST_WM_MOUSEMOVE, 0, ((int64_t)c.py << 16) | c.px);
        EXPECT_NEAR(mnw.mx, c.mx, 1e-3);
        EXPECT_NEAR(mnw.my, c.my, 1e-3);
    }
    gl_test_screen(1024, 768);
    mnw.win_x = mnw.win_y = 0;
}

TEST_F(WinProc, BothButtonsClickAndLift)
{
    const uint32_t downs[] = {HOST_WM_LBUTTONDOWN, HOST_WM_RBUTTONDOWN};
    const uint32_t ups[] = {HOST_WM_LBUTTONUP, HOST_WM_RBUTTONUP};
    for (int b = 0; b < 2; b++) {
        mnw.mouse_clicked = mnw.mouse_lifted = 0;
        IBM_handlewin(nullptr, downs[b], 0, 0);
        EXPECT_EQ(mnw.mouse_clicked, 1);
        IBM_handlewin(nullptr, ups[b], 0, 0);
        EXPECT_EQ(mnw.mouse_lifted, 1);
    }
    // The middle button is not used.
    mnw.mouse_clicked = 0;
    IBM_handlewin(nullptr, HOST_WM_MBUTTONDOWN, 0, 0);
    EXPECT_EQ(mnw.mouse_clicked, 0);
}

TEST_F(WinProc, ClickArrivesAfterTheMoveToItsPlace)
{
    gl_test_screen(1024, 768);
    mnw.win_x = mnw.win_y = 0;
    mnw.mouse_clicked = 0;
    ASSERT_TRUE(HOST_push_mouse_button(1, 3, 321, 468));  // right button
    pump();
    EXPECT_EQ(mnw.mouse_clicked, 1);
    EXPECT_NEAR(mnw.mx, 321.0f, 1e-3);
    EXPECT_NEAR(mnw.my, 300.0f, 1e-3);
    ASSERT_TRUE(HOST_push_mouse_button(0, 3, 321, 468));
    pump();
    EXPECT_EQ(mnw.mouse_lifted, 1);
}

int g_key_hook_calls = 0;
int g_mouse_hook_down = -1;
int g_fire_stops = 0;
int refuse_key(uint32_t, uint64_t, int64_t)
{
    g_key_hook_calls++;
    return 0;
}
int refuse_mouse(int, int, int down)
{
    g_mouse_hook_down = down;
    return 0;
}
int pass_key(uint32_t, uint64_t, int64_t) { return 1; }
void fire_stopped() { g_fire_stops++; }

TEST_F(WinProc, PluginHooksMayTakeKeysAndClicks)
{
    g_key_hook_calls = 0;
    g_mouse_hook_down = -1;
    g_fire_stops = 0;
    platform_imports.key_press_hook = refuse_key;
    platform_imports.mouse_click_hook = refuse_mouse;
    platform_imports.stop_fire = fire_stopped;
    mnw.key_hit = 0;
    mnw.any_key_is_down = 0;
    press("A");
    EXPECT_EQ(g_key_hook_calls, 2);  // down and up
    EXPECT_TRUE(g_app_keys.empty());
    EXPECT_EQ(mnw.key_hit, 0);
    EXPECT_EQ(g_fire_stops, 0);
    EXPECT_STREQ(g_cs_input, "");

    mnw.mouse_clicked = mnw.mouse_lifted = 0;
    IBM_handlewin(nullptr, HOST_WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(g_mouse_hook_down, 1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    IBM_handlewin(nullptr, HOST_WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(g_mouse_hook_down, 0);
    EXPECT_EQ(mnw.mouse_lifted, 0);

    // Let through, a key going up stops the fire key.
    platform_imports.key_press_hook = pass_key;
    press("A");
    EXPECT_EQ(g_app_keys.size(), 1u);
    EXPECT_EQ(g_fire_stops, 1);
}

TEST_F(WinProc, TheFirstPaintSetsTheScreenUpAndLaterOnesKeepWhatTheUserHolds)
{
    have_done_first_update = 0;
    mnw.paused = 1;
    IBM_handlewin(nullptr, HOST_WM_PAINT, 0, 0);
    EXPECT_EQ(have_done_first_update, 0);
    mnw.paused = 0;
    mnw.top_win = 0;
    mnw.menu_up = 3;
    IBM_handlewin(nullptr, HOST_WM_PAINT, 0, 0);
    EXPECT_EQ(have_done_first_update, 1);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(mnw.menu_up, -1);  // the screen was set up afresh

    // Another window passing over this one sends paints through the queue:
    // the menu pulled down, the button held on a knob and the field being
    // typed in each stay, on the main screen and on a set-up window.
    struct Held {
        const char* what;
        int mnw_struct::*field;
        int value, released;
    };
    const Held held[] = {
        {"open menu", &mnw_struct::menu_up, 3, -1},
        {"held button", &mnw_struct::now_dragging, 1, 0},
        {"entry field", &mnw_struct::entry_field, 2, -1},
    };
    for (int win : {0, 7})
        for (const Held& h : held) {
            mnw.top_win = win;
            mnw.*h.field = h.value;
            HOST_post_message(HOST_WM_PAINT, 0, 0);
            pump();
            EXPECT_EQ(mnw.*h.field, h.value) << h.what << " on window " << win;
            EXPECT_EQ(mnw.top_win, win);
            mnw.*h.field = h.released;
        }
    mnw.top_win = 0;
}

TEST_F(WinProc, CreateAndCloseMessages)
{
    have_created_ibm_win = 0;
    IBM_handlewin(nullptr, HOST_WM_CREATE, 0, 0);
    EXPECT_EQ(have_created_ibm_win, 1);
    g_done = 0;
    IBM_handlewin(nullptr, HOST_WM_CLOSE, 0, 0);
    EXPECT_EQ(g_done, 1);
    g_done = 0;
}

}  // namespace
