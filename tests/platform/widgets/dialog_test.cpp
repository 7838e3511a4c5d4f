// The open/save dialog run through main-loop passes, with the user's clicks
// and keys put into the window system's queue between the passes: choosing,
// typing, cancelling, entering folders, the path menu and the recorder
// comments.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "platform/platform.h"
#include "platform/host/host.h"
#include "tests/platform/ink_frame.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace fs = std::filesystem;

namespace {

// What each main-loop pass does to the input, by pass number: it runs right
// after the pass has read the waiting messages, so what it queues is read by
// the next pass and answered by the dialog's frame after that one.
std::vector<std::function<void()>> g_script;
int g_pass = 0;

void run_script()
{
    if (g_pass < (int)g_script.size() && g_script[g_pass]) g_script[g_pass]();
    g_pass++;
    if (g_pass > 60) g_done = 1;  // a runaway dialog ends the test
}

// Window pixel of a position in the current window's units.
void to_pixel(float x, float y, int* px, int* py)
{
    const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    *px = (int)std::lround((x + mnw.win_x + mnw.x_off) * scale);
    *py = (int)std::lround((float)mnw.y_res_now - (y + mnw.win_y) * scale);
}

// clicks 2: the second click of a double-click, as the system counts it.
void click(float x, float y, int clicks = 1)
{
    int px, py;
    to_pixel(x, y, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py, clicks));
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py, clicks));
}

void move(float x, float y)
{
    int px, py;
    to_pixel(x, y, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
}

void key(const char* name, int shift = 0)
{
    ASSERT_TRUE(HOST_push_key(1, name, shift, 0, 0));
    ASSERT_TRUE(HOST_push_key(0, name, shift, 0, 0));
}

// Where the dialog draws: its list's middle row, the cancel button, the path
// menu.
constexpr float list_x = 20.0f + 100.0f;
constexpr float list_y = 180.0f;
float row_y(int rows_below_middle) { return list_y - 10.0f * (float)rows_below_middle; }
void click_cancel() { click(45.0f, 28.0f); }

class Dialog : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup(1024, 768));
        MACIBM_align_buffers();
        HOST_set_window_proc(IBM_handlewin);
        // The pointer to the lower right corner, away from what the cases
        // click: the host layer tells of a move only to another place than the
        // last one it saw, which an earlier case may have left on the spot a
        // click here goes to.
        ASSERT_TRUE(HOST_push_mouse_move(1023, 767));
        HOST_msg m;
        while (HOST_peek_message(&m)) HOST_dispatch_message(&m);
        g_OGL_inited = 1;
        have_done_first_update = 1;
        platform_imports.pass_begin = run_script;
        g_script.clear();
        g_pass = 0;
        g_done = 0;
        return_hit = 0;
        mnw.lang = 0;
        mnw.entry_field = -1;
        stl.text[601] = "Files";
        stl.text[606] = "Cancel";

        dir_ = fs::absolute("dialog_" + std::string(::testing::UnitTest::GetInstance()
                                                        ->current_test_info()
                                                        ->name()))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
        MACIBM_startwind(20, "test");
    }
    void TearDown() override
    {
        g_OGL_inited = 0;
        platform_imports = kept_imports_;
        g_done = 0;
        return_hit = 0;
        MACIBM_startwind(0, "test");
        HOST_set_window_proc(nullptr);
        fs::remove_all(dir_);
    }

    void put(const std::string& rel, const std::string& text = "x") const
    {
        const fs::path p = fs::path(dir_) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string dir_;
};

TEST_F(Dialog, SaveTakesTheTypedNameWithTheTypesExtension)
{
    put("Output/FMS plans/old.fms");
    std::string file = "abc", path = "unchanged";
    int seen_win = -1;
    g_script = {[&] {
        seen_win = mnw.top_win;
        key("Q", 1);
        key("7");
        key("Return");
    }};
    EXPECT_EQ(dialog_opensave(999, 9, &file, &path), 1);
    EXPECT_EQ(seen_win, 999);
    EXPECT_EQ(file, "abcQ7.fms");
    EXPECT_EQ(path, dir_ + "/Output/FMS plans/abcQ7.fms");
    EXPECT_EQ(mnw.top_win, 20);

    // The name line holds 30 characters; the extension is kept when a long
    // name is cut, and one typed in any case stays as typed. Return saves even
    // while the pointer rests on an entry.
    const struct {
        std::string given, saved;
    } cases[] = {
        {std::string(35, 'n'), std::string(26, 'n') + ".fms"},
        {std::string(28, 'n') + ".fms", std::string(26, 'n') + ".fms"},
        {"plan.FMS", "plan.FMS"},
        {"plan.fms", "plan.fms"},
        {"plan.sit", "plan.sit.fms"},
    };
    for (const auto& c : cases) {
        file = c.given;
        g_pass = 0;
        g_script = {[] {
            move(list_x, row_y(0));
            key("Return");
        }};
        EXPECT_EQ(dialog_opensave(999, 9, &file, &path), 1) << c.given;
        EXPECT_EQ(file, c.saved) << c.given;
        EXPECT_EQ(path, dir_ + "/Output/FMS plans/" + c.saved) << c.given;
    }
}

// The frame's pixels over the band y0 ... y1 of the window (its units),
// inside its border.
ink_frame band(float y0, float y1)
{
    int px0, py0, px1, py1;
    to_pixel(4.0f, y1, &px0, &py0);
    to_pixel(mnw.win_dx - 4.0f, y0, &px1, &py1);
    return ink_read(px0, mnw.y_res_now - py1, px1 - px0, py1 - py0);
}

// The width in pixels over which the band shows something on the window's
// ground (its first pixel, left of every text).
float dark_width(const ink_frame& f)
{
    if (f.v.empty()) return 0.0f;
    const int ground = f.v[0];
    int x0 = f.w, x1 = -1;
    for (int y = 0; y < f.h; y++)
        for (int x = 0; x < f.w; x++)
            if (std::abs(f.v[(size_t)y * (size_t)f.w + (size_t)x] - ground) > 24)
                x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 < x0 ? 0.0f : float(x1 - x0 + 1);
}

// A save under the name of a file that is there asks first: the question
// shows in its own window, "Replace" saves, "Cancel" goes back to the dialog
// with the name still typed, and closing the program replaces nothing.
TEST_F(Dialog, SaveAsksBeforeReplacingAFile)
{
    put("Output/FMS plans/old.fms", "kept");
    // The labels are measured by their letters' cells, drawn without the
    // interface image: one an earlier test of this program loaded would add
    // the buttons' faces around them.
    const GLuint interface_image = OGL_TEX_INTERFACE;
    glDeleteTextures(1, &interface_image);
    OGL_bind_forget(0);
    stl.text[630] = "A file named";
    stl.text[631] = "already exists. Replace it?";
    stl.text[632] = "Replace";
    const std::string folder = dir_ + "/Output/FMS plans/";
    const struct {
        const char* what;
        const char* name;                         // typed into the empty name line
        std::vector<std::function<void()>> then;  // the passes after Return
        int chosen;
        const char* saved;  // the name chosen, or nullptr
        bool asked;
        std::string saved_or_typed;  // the name the question gives
    } cases[] = {
        {"replace", "old", {nullptr, [] { click(80.0f, 60.0f); }}, 1, "old.fms", true, "old.fms"},
        {"any letter case", "OLD", {nullptr, [] { click(80.0f, 60.0f); }}, 1, "OLD.fms", true, "OLD.fms"},
        // back in the dialog the name is typed on; the new name asks nothing
        {"cancel, then another name",
         "old",
         {nullptr, [] { click(80.0f, 25.0f); }, nullptr, [] {
              key("2");
              key("Return"); }},
         1,
         "old2.fms",
         true,
         "old.fms"},
        {"cancel, then the dialog's own cancel",
         "old",
         {nullptr, [] { click(80.0f, 25.0f); }, nullptr, [] { click_cancel(); }},
         0,
         nullptr,
         true,
         "old.fms"},
        {"program closing", "old", {nullptr, [] { g_done = 1; }}, 0, nullptr, true, "old.fms"},
        {"a new name", "new", {}, 1, "new.fms", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file, path = "p";
        std::vector<int> windows;
        ink_frame message, replace_bar, cancel_bar;
        float message_dx = 0.0f;
        g_done = 0;
        g_pass = 0;
        g_script = {[&] {
            for (const char* k = c.name; *k; k++) key(std::string(1, *k).c_str(), std::isupper(*k) ? 1 : 0);
            key("Return");
        }};
        for (const auto& f : c.then)
            g_script.push_back([&, f] {
                windows.push_back(mnw.top_win);
                if (mnw.top_win == 997 && message.v.empty()) {
                    // what the user sees of the question, drawn in this pass
                    glReadBuffer(GL_BACK);
                    message = band(110.0f, 140.0f);
                    replace_bar = band(52.0f, 72.0f);
                    cancel_bar = band(17.0f, 37.0f);
                    message_dx = str_dx(stl.text[630] + " " + c.saved_or_typed + " " + stl.text[631]);
                }
                if (f) f();
            });
        EXPECT_EQ(dialog_opensave(999, 9, &file, &path), c.chosen);
        const bool asked = std::find(windows.begin(), windows.end(), 997) != windows.end();
        EXPECT_EQ(asked, c.asked);
        if (c.saved) {
            EXPECT_EQ(file, c.saved);
            EXPECT_EQ(path, folder + c.saved);
        } else {
            EXPECT_EQ(file, "");
            EXPECT_EQ(path, "p");
        }
        EXPECT_EQ(mnw.top_win, 20);
        if (asked) {
            // The question and both labels are on the screen, whole, from
            // the first character's cell to the last one's (an 8-pixel cell
            // past the last advance).
            const std::pair<const ink_frame*, float> texts[] = {
                {&message, message_dx}, {&replace_bar, str_dx("Replace")}, {&cancel_bar, str_dx("Cancel")}};
            for (const auto& [f, dx] : texts) {
                EXPECT_GE(dark_width(*f), dx - 1.0f);
                EXPECT_LE(dark_width(*f), dx + 8.0f);
            }
        }
        std::ifstream in(folder + "old.fms");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << "the dialog writes nothing";
    }
    g_done = 0;
}

TEST_F(Dialog, EscapeClosesTheDialogLikeCancel)
{
    put("Output/FMS plans/a.fms");
    for (int mode : {998, 999}) {
        std::string file = "Unitled.FMS", path = "Unitled.FMS";
        g_pass = 0;
        g_script = {[] { key("Escape"); }};
        EXPECT_EQ(dialog_opensave(mode, 9, &file, &path), 0) << mode;
        EXPECT_EQ(file, "Unitled.FMS") << mode;
        EXPECT_EQ(path, "Unitled.FMS") << mode;
        EXPECT_EQ(mnw.top_win, 20) << mode;
        EXPECT_LE(g_pass, 2) << mode;  // the pass the key arrives in
    }
}

TEST_F(Dialog, CancelLeavesNameAndPathAndGivesTheWindowBack)
{
    put("Output/FMS plans/a.fms");
    for (int mode : {998, 999}) {
        std::string file = "Unitled.FMS", path = "Unitled.FMS";
        g_pass = 0;
        g_script = {[] { key("X", 1); }, [] { click_cancel(); }};
        EXPECT_EQ(dialog_opensave(mode, 9, &file, &path), 0) << mode;
        EXPECT_EQ(file, "Unitled.FMS") << mode;
        EXPECT_EQ(path, "Unitled.FMS") << mode;
        EXPECT_EQ(mnw.top_win, 20) << mode;
        EXPECT_EQ(g_pass, 3) << mode;
    }

    // Closing the program while the dialog is up chooses nothing and ends it.
    std::string file = "f", path = "p";
    g_pass = 0;
    g_script = {[] { g_done = 1; }};
    EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 0);
    EXPECT_EQ(g_pass, 1);
    EXPECT_EQ(file, "f");
    EXPECT_EQ(path, "p");
    EXPECT_EQ(mnw.top_win, 20);
}

// The dialog shares the one typing buffer with the flight view's chat line:
// however it closes, nothing typed for a name is left in the buffer for the
// next field or the next message to the peers.
TEST_F(Dialog, TypedNameNeverOutlivesTheDialog)
{
    put("Output/FMS plans/a.fms");
    const struct {
        const char* how;
        int mode;
        std::function<void()> close;
        int chosen;
    } cases[] = {
        {"saved with Return", 999, [] { key("Return"); }, 1},
        {"save cancelled", 999, [] { click_cancel(); }, 0},
        {"save left with Escape", 999, [] { key("Escape"); }, 0},
        {"open cancelled", 998, [] { click_cancel(); }, 0},
        {"program closed", 999, [] { g_done = 1; }, 0},
    };
    for (const auto& c : cases) {
        std::string file = "Untitled.sit", path = "p";
        g_done = 0;
        g_pass = 0;
        g_script = {[] {
                        key("R", 1);
                        key("X", 1);
                    },
                    c.close};
        EXPECT_EQ(dialog_opensave(c.mode, 9, &file, &path), c.chosen) << c.how;
        EXPECT_STREQ(g_cs_input, "") << c.how;
    }
    g_done = 0;
}

// A name chosen with Return whose save the system then refuses (its folder
// path runs through a file; the name is a folder's): the message that says so
// stands until the user answers it, and the Return that chose the name is not
// that answer.
TEST_F(Dialog, AFailedSaveIsToldUntilAnswered)
{
    put("Output/FMS plans/plain", "a file where a folder should be");
    fs::create_directories(dir_ + "/Output/FMS plans/taken.fms");
    stl.text[632] = "Replace";
    // (the name of a folder is told in the dialog, before any save:
    // SaveUnderAFoldersNameIsToldAndTheDialogStays)
    const struct {
        const char* how;
        std::string typed;
    } cases[] = {
        {"folder through a file", "plain/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::string file = c.typed, path;
        g_pass = 0;
        int shown_passes = 0, answered_at = -1;
        g_script.assign(12, [&] {
            if (mnw.top_win == ALERT_WINDOW) shown_passes++;
        });
        g_script[0] = [] { key("Return"); };
        g_script[8] = [&] {
            if (mnw.top_win == ALERT_WINDOW) shown_passes++;
            answered_at = g_pass;
            key("Return");
        };
        // The name of a folder is first asked about: replaced.
        if (c.typed == "taken") g_script[2] = [] { click(80.0f, 60.0f); };
        ASSERT_EQ(dialog_opensave(999, 9, &file, &path), 1);
        mnw.top_win = 20;
        handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, path);
        EXPECT_GE(shown_passes, 4) << "the message closed before it was answered";
        EXPECT_GT(g_pass, answered_at);
        EXPECT_NE(mnw.top_win, ALERT_WINDOW);
        EXPECT_TRUE(fs::is_empty(dir_ + "/Output/FMS plans/taken.fms")) << "nothing left inside";
    }
}

// A name a folder holds (in any letter case) is never offered for
// replacing: the dialog says it is a folder, the message waits for its
// answer, and the dialog stays with the name typed on; the folder is left as
// it was.
TEST_F(Dialog, SaveUnderAFoldersNameIsToldAndTheDialogStays)
{
    fs::create_directories(dir_ + "/Output/FMS plans/taken.fms");
    put("Output/FMS plans/taken.fms/inside.txt", "kept");
    stl.text[651] = "There is a folder of this name here:";
    stl.text[652] = "Type another name for the file.";
    for (const char* typed : {"taken", "TAKEN"}) {
        SCOPED_TRACE(typed);
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
        std::string file = typed, path;
        g_pass = 0;
        int shown_passes = 0, asked_passes = 0;
        g_script.assign(14, [&] {
            shown_passes += mnw.top_win == ALERT_WINDOW;
            asked_passes += mnw.top_win == 997;
        });
        g_script[0] = [] { key("Return"); };
        g_script[8] = [&] {
            shown_passes += mnw.top_win == ALERT_WINDOW;
            key("Return");
        };
        g_script[11] = [] {
            key("2");
            key("Return");
        };
        ASSERT_EQ(dialog_opensave(999, 9, &file, &path), 1);
        EXPECT_EQ(asked_passes, 0) << "offered for replacing";
        EXPECT_GE(shown_passes, 4) << "the message closed before it was answered";
        EXPECT_EQ(file, std::string(typed) + "2.fms") << "the name was typed on";
        EXPECT_EQ(mnw.top_win, 20);
        EXPECT_EQ(read_file(dir_ + "/Output/FMS plans/taken.fms/inside.txt"), "kept");
        const std::string log = read_file("Error.out");
        EXPECT_NE(log.find("There is a folder of this name here: " + std::string(typed) +
                           ".fms Type another name for the file."),
                  std::string::npos)
            << log;
    }
}

// Two messages one after the other (a damaged file, then a save that
// failed), each answered by a click on its button, the pointer resting where
// the first click left it: the first one's closing gives back the pointer
// position it found, and the second click still lands on its button.
TEST_F(Dialog, MessagesInARowAreEachAnsweredWithThePointerAtRest)
{
    stl.text[602] = "OK";
    int answered = 0, px = -1, py = -1, raised = 0, clicked = 0;
    const auto answer = [&] {
        if (mnw.top_win != ALERT_WINDOW || clicked == raised) return;
        clicked = raised;  // one click a message
        if (px < 0) to_pixel(mnw.win_dx / 2.0f, 18.0f, &px, &py);
        ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
        ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    };
    g_script.assign(40, answer);
    for (const char* message : {"first", "second"}) {
        SCOPED_TRACE(message);
        raised++;
        __MACIBM_alert(20, message, "", "", "", ALERT_MESSAGE, "t", 1);
        EXPECT_EQ(g_done, 0) << "not answered by its click";
        EXPECT_EQ(mnw.top_win, 20);
        answered += g_done == 0;
    }
    EXPECT_EQ(answered, 2);
    EXPECT_LT(g_pass, 20);
}

TEST_F(Dialog, OpenEntersFoldersAndChoosesAFile)
{
    put("Output/FMS plans/b.fms");
    put("Output/FMS plans/A.FMS");
    put("Output/FMS plans/notes.txt");
    put("Output/FMS plans/Old/c.fms");
    std::string file = "Unitled.FMS", path = "Unitled.FMS";
    std::string wrk_after_folder;
    // A.FMS, Old, b.fms: Old is the middle row.
    g_script = {[] { click(list_x, row_y(0)); },
                nullptr,
                [&] {
                    wrk_after_folder = wrk_path;
                    click(list_x, row_y(0));  // c.fms, the only entry
                }};
    EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 1);
    EXPECT_EQ(wrk_after_folder, dir_ + "/Output/FMS plans/Old/");
    EXPECT_EQ(file, "c.fms");
    EXPECT_EQ(path, dir_ + "/Output/FMS plans/Old/c.fms");
    EXPECT_EQ(mnw.top_win, 20);

    // A click on a file in save mode chooses nothing; the next dialog of the
    // type starts in its own folder again.
    g_pass = 0;
    g_script = {[] { click(list_x, row_y(1)); }, [] { click_cancel(); }};  // b.fms
    EXPECT_EQ(dialog_opensave(999, 9, &file, &path), 0);
    EXPECT_EQ(g_pass, 4);  // the first click's release has a pass of its own
    EXPECT_EQ(wrk_path, dir_ + "/Output/FMS plans/");

    // Return opens the pointed entry.
    g_pass = 0;
    g_script = {[] {
        move(list_x, row_y(-1));  // A.FMS
        key("Return");
    }};
    EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 1);
    EXPECT_EQ(file, "A.FMS");
}

// Types a text of lower-case letters, digits, dots and blanks.
void type_text(const char* text)
{
    for (const char* c = text; *c; c++) {
        if (*c == ' ') {
            key("Space");
        } else {
            const char name[2] = {char(std::toupper((unsigned char)*c)), 0};
            key(name);
        }
    }
}

// Open with a typed name opens the file of that name, never the entry the
// list points at (which a save would then write over); a name no file has is
// told, and the dialog stays for another name.
TEST_F(Dialog, OpenTakesTheTypedNameOrSaysItIsNotThere)
{
    put("Output/FMS plans/a.fms");
    put("Output/FMS plans/b.fms");  // the middle row, pointed at
    put("Output/FMS plans/c 2.fms");
    if (xer.is_open()) xer.close();
    std::remove("Error.out");
    std::string file = "b.fms", path;
    int shown_passes = 0;
    g_script.assign(20, [&] { shown_passes += mnw.top_win == ALERT_WINDOW; });
    g_script[0] = [] {
        type_text("zz.fms");
        key("Return");
    };
    g_script[8] = [] { key("Return"); };  // the message answered
    g_script[11] = [] {
        for (int i = 0; i < 6; i++) key("Backspace");
        type_text("c 2.fms");
        key("Return");
    };
    ASSERT_EQ(dialog_opensave(998, 9, &file, &path), 1);
    EXPECT_GE(shown_passes, 4) << "the message closed before it was answered";
    EXPECT_EQ(file, "c 2.fms");
    EXPECT_EQ(path, dir_ + "/Output/FMS plans/c 2.fms");
    EXPECT_EQ(mnw.top_win, 20);
    const std::string log = read_file("Error.out");
    EXPECT_NE(log.find("There is no file of this name in this folder: zz.fms"), std::string::npos) << log;

    // a name typed in another letter case opens the file as it is spelt
    g_pass = 0;
    g_script = {[] {
        key("A", 1);
        type_text(".fms");
        key("Return");
    }};
    ASSERT_EQ(dialog_opensave(998, 9, &file, &path), 1);
    EXPECT_EQ(file, "a.fms");
    EXPECT_EQ(path, dir_ + "/Output/FMS plans/a.fms");
}

// A double-click on a folder opens that folder: its first click opens it, and
// the second, made on the same folder, does not act on the entry the new
// listing puts under the pointer; a later click there acts as a click.
TEST_F(Dialog, ADoubleClickOnAFolderOpensThatFolder)
{
    put("Output/FMS plans/b.fms");
    put("Output/FMS plans/A.FMS");
    for (const char* f : {"F1", "F2", "F3"}) put(std::string("Output/FMS plans/Old/") + f + "/x.fms");
    std::string file = "Unitled.FMS", path = "Unitled.FMS";
    std::vector<std::string> seen;
    // A.FMS, Old, b.fms: Old is the middle row; in Old, F2 comes under the
    // pointer.
    g_script = {[] { click(list_x, row_y(0)); },
                nullptr,
                [&] {
                    seen.push_back(wrk_path);
                    click(list_x, row_y(0), 2);
                },
                nullptr,
                nullptr,
                [&] {
                    seen.push_back(wrk_path);
                    click(list_x, row_y(0));  // a click of its own opens F2
                },
                nullptr,
                nullptr,
                [&] {
                    seen.push_back(wrk_path);
                    click(list_x, row_y(0));  // x.fms
                }};
    EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 1);
    const std::string old = dir_ + "/Output/FMS plans/Old/";
    EXPECT_EQ(seen, (std::vector<std::string>{old, old, old + "F2/"}));
    EXPECT_EQ(path, old + "F2/x.fms");
}

// A folder opened by a click, by Return or from the path menu is listed with
// the framed middle row, the name line and what Return opens all one entry,
// whatever row the folder before had framed; the pointer rests away from the
// rows, so nothing points anew.
TEST_F(Dialog, ANewListingFramesTheEntryItsNameLineShows)
{
    // a, b, c-d, e, f: c-d (index 2) is the middle row; it holds three
    // plans, whose middle is q.fms (index 1), the last being r.fms.
    for (const char* f : {"a", "b", "e", "f"}) put(std::string("Output/FMS plans/") + f + "/x.fms");
    for (const char* f : {"p.fms", "q.fms", "r.fms"}) put(std::string("Output/FMS plans/c-d/") + f);
    const auto away = [] { move(300.0f, 20.0f); };
    const auto enter = [] { click(list_x, row_y(0)); };
    const auto choose = [] { key("Return"); };
    const struct {
        const char* how;
        std::vector<std::function<void()>> script;
    } cases[] = {
        {"click", {enter, nullptr, away, nullptr, nullptr, choose}},
        {"Return", {away, nullptr, choose, nullptr, nullptr, choose}},
        // Into c-d, up to FMS plans from the path menu, and into c-d again
        // by Return: each listing starts at its own middle row.
        {"menu",
         {enter, nullptr, [] { click(mnw.win_dx / 2.0f, 438.0f + 3.0f); }, nullptr,
          [] {
              const int m = MNW_POPUP_MENU;
              ASSERT_EQ(mnw.menu_up, m);
              ASSERT_EQ(stl.item_name[m][2], "FMS plans");
              click((mnw.itemx1[m][2] + mnw.itemx2[m][2]) / 2.0f, (mnw.itemy1[m][2] + mnw.itemy2[m][2]) / 2.0f);
          },
          nullptr, away, nullptr, nullptr, choose, nullptr, nullptr, choose}},
    };
    // Texts as the dialog's window draws them.
    const auto in_window = [](const std::function<void()>& draw) {
        return fb_capture([&] {
            mnw.win_x = 342.0f;
            mnw.win_y = 142.0f;
            draw();
            mnw.win_x = 0.0f;
            mnw.win_y = 0.0f;
        });
    };
    const auto middle_row = [&](const char* name) {
        return in_window([&] { OGL_string(BTN_COL_FIELD, 40.0f, 177.0f, name, 9999.0f, OGL_FONT_PROP); });
    };
    const std::vector<fb_prim> name_line_and_staircase = in_window([] {
        OGL_string(BTN_COL_FIELD, 25.0f, 49.0f, "q.fms", 510.0f, OGL_FONT_PROP);
        OGL_string(BTN_COL_PANEL, 50.0f, 385.0f, "c-d", 9999.0f, OGL_FONT_PROP);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        g_pass = 0;
        g_script = c.script;
        std::string file = "f", path = "p";
        const std::vector<fb_prim> drawn =
            fb_capture([&] { EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 1); });
        EXPECT_EQ(file, "q.fms");
        EXPECT_EQ(path, dir_ + "/Output/FMS plans/c-d/q.fms");
        EXPECT_TRUE(fb_contains_all(drawn, name_line_and_staircase));
        EXPECT_TRUE(fb_contains_all(drawn, middle_row("q.fms")));
        // The row kept from the folder before would have framed r.fms.
        EXPECT_FALSE(fb_contains_all(drawn, middle_row("r.fms")));
    }
}

// The pointed entry, which the name line names and Return opens, is the row
// under the pointer while it is over the rows, else the framed middle row: a
// row the pointer left, or the scroll bar moved away from, is not it.
TEST_F(Dialog, ThePointedEntryIsTheRowUnderThePointerElseTheMiddleRow)
{
    // p00 .. p24: p12 is the middle row.
    for (int i = 0; i < 25; i++)
        put("Output/FMS plans/p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".fms");
    const auto down_arrow = [] { click(316.0f, 62.0f); };  // the scroll bar's
    const struct {
        const char* how;
        int arrow_clicks;  // before the pointer moves
        float pointer_x, pointer_y;
        const char* chosen;
    } cases[] = {
        {"on a row", 0, list_x, row_y(-2), "p10.fms"},
        {"left the rows", 0, 300.0f, 20.0f, "p12.fms"},
        {"on the scroll bar", 3, 316.0f, 62.0f, "p15.fms"},
        {"scrolled, then on a row", 11, list_x, row_y(1), "p24.fms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        g_pass = 0;
        g_script.clear();
        // On its way away from the rows the pointer crosses one.
        g_script.push_back([] { move(list_x, row_y(4)); });
        for (int i = 0; i < c.arrow_clicks; i++) {
            g_script.push_back(down_arrow);
            g_script.push_back(nullptr);
        }
        g_script.push_back([&] { move(c.pointer_x, c.pointer_y); });
        g_script.push_back(nullptr);
        g_script.push_back([] { key("Return"); });
        std::string file = "f", path = "p";
        const std::vector<fb_prim> drawn =
            fb_capture([&] { EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 1); });
        EXPECT_EQ(file, c.chosen);
        const std::vector<fb_prim> name_line = fb_capture([&] {
            mnw.win_x = 342.0f;
            mnw.win_y = 142.0f;
            OGL_string(BTN_COL_FIELD, 25.0f, 49.0f, c.chosen, 510.0f, OGL_FONT_PROP);
            mnw.win_x = 0.0f;
            mnw.win_y = 0.0f;
        });
        EXPECT_TRUE(fb_contains_all(drawn, name_line));
    }
}

TEST_F(Dialog, PathMenuLeadsUpToTheProgramFolder)
{
    put("Output/FMS plans/my-plans/a.fms");
    std::string file = "f", path = "p";
    // Into my-plans, then the path menu's first item.
    g_script = {[] { click(list_x, row_y(0)); },
                nullptr,
                [] { click(mnw.win_dx / 2.0f, 438.0f + 3.0f); },
                nullptr,
                [] {
                    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
                    const int m = MNW_POPUP_MENU;
                    EXPECT_EQ(stl.item_name[m][0], "Skyhold folder");
                    EXPECT_EQ(stl.item_name[m][1], "Output");
                    EXPECT_EQ(stl.item_name[m][2], "FMS plans");
                    EXPECT_EQ(stl.item_name[m][3], "my-plans");  // the hyphen kept, not taken for a separator
                    click((mnw.itemx1[m][0] + mnw.itemx2[m][0]) / 2.0f,
                          (mnw.itemy1[m][0] + mnw.itemy2[m][0]) / 2.0f);
                },
                nullptr,
                [] { click_cancel(); }};
    const std::vector<fb_prim> drawn = fb_capture([&] { EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 0); });
    EXPECT_EQ(wrk_path, dir_ + "/");

    // The staircase showed the third component under its own name.
    const std::vector<fb_prim> want = fb_capture([] {
        mnw.win_x = 342.0f;
        mnw.win_y = 142.0f;
        OGL_string(BTN_COL_PANEL, 50.0f, 385.0f, "my-plans", 9999.0f, OGL_FONT_PROP);
        mnw.win_x = 0.0f;
        mnw.win_y = 0.0f;
    });
    EXPECT_TRUE(fb_contains_all(drawn, want));
}

// The German table's name of the program folder ("Skyhold-Ordner") and a
// folder named for its aircraft ("B747-400") keep their hyphens in the path
// menu: neither is split into two items nor shown with a blank, and every
// item below them leads where it says. A name that begins with a hyphen
// shows a blank there, not a separator line.
TEST_F(Dialog, PathMenuItemsKeepTheirHyphens)
{
    std::string german;
    {
        std::ifstream in(std::string(AVIORA_APP_DIR) + "/Resources/text/german/Aviora.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("1133 ", 0) == 0) german = line.substr(5);
    }
    if (german.empty()) GTEST_SKIP() << "no German text table in " << AVIORA_APP_DIR;
    ASSERT_NE(german.find('-'), std::string::npos) << german;
    const std::string kept = stl.text[1133];
    stl.text[1133] = german;
    put("Output/FMS plans/B747-400/a.fms");
    put("Output/FMS plans/B747-400/-spare/b.fms");
    static std::string want_first;
    want_first = german;
    static float box_x = 0.0f;  // the box's middle: half the dialog's width
    std::string file = "f", path = "p";
    // Into B747-400, then the path menu's "Output" item.
    g_script = {[] { click(list_x, row_y(0)); },
                nullptr,
                [] { click(mnw.win_dx / 2.0f, 438.0f + 3.0f); },
                nullptr,
                [] {
                    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
                    const int m = MNW_POPUP_MENU;
                    EXPECT_EQ(stl.item_name[m][0], want_first);
                    EXPECT_EQ(stl.item_name[m][1], "Output");
                    EXPECT_EQ(stl.item_name[m][2], "FMS plans");
                    EXPECT_EQ(stl.item_name[m][3], "B747-400");
                    // a folder listed in it: a leading hyphen would draw the item as
                    // the menu's separator line
                    EXPECT_EQ(stl.item_name[m][4], " spare");
                    EXPECT_EQ(stl.item_name[m][5], "");
                    box_x = mnw.win_dx / 2.0f;
                    click((mnw.itemx1[m][1] + mnw.itemx2[m][1]) / 2.0f,
                          (mnw.itemy1[m][1] + mnw.itemy2[m][1]) / 2.0f);
                },
                nullptr,
                [] { click_cancel(); }};
    const std::vector<fb_prim> drawn = fb_capture([&] { EXPECT_EQ(dialog_opensave(998, 9, &file, &path), 0); });
    stl.text[1133] = kept;
    EXPECT_EQ(wrk_path, dir_ + "/Output/");

    // The menu's box showed the folder it was in under its own name.
    const std::vector<fb_prim> want = fb_capture([] {
        mnw.win_x = 342.0f;
        mnw.win_y = 142.0f;
        OGL_string(BTN_COL_CHOICE, box_x - str_dx("B747-400") / 2.0f, 438.0f, "B747-400", 9999.0f, OGL_FONT_PROP);
        mnw.win_x = 0.0f;
        mnw.win_y = 0.0f;
    });
    EXPECT_TRUE(fb_contains_all(drawn, want));
}

TEST_F(Dialog, RecorderFilesShowTheirComment)
{
    put("rec/a.fdr", "I\n1 version\nACFT,x\nCOMM,first flight,more\n");
    put("rec/b.fdr", "hello\n");
    put("rec/c.fdr", "I\n1 version\nACFT,y\n");
    wrk_path = dir_ + "/rec/";
    auto shown = [&](int row_below_middle) {
        // The pointer rests on the row from the start (moved there on the
        // screen below, the dialog's frame standing at (342, 142)); then the
        // user leaves by Escape, the pointer still on the row.
        const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
        EXPECT_TRUE(HOST_push_mouse_move(
            (int)std::lround((list_x + 342.0f + mnw.x_off) * scale),
            (int)std::lround((float)mnw.y_res_now - (row_y(row_below_middle) + 142.0f) * scale)));
        HOST_msg m;
        while (HOST_peek_message(&m)) HOST_dispatch_message(&m);
        std::string file = "f", path = "p";
        g_pass = 0;
        g_script = {nullptr, [] { key("Escape"); }};
        return fb_capture([&] { dialog_opensave(998, 20, &file, &path); });
    };
    auto text = [](const char* s) {
        return fb_capture([s] {
            mnw.win_x = 342.0f;
            mnw.win_y = 142.0f;
            OGL_string(BTN_COL_PANEL, 30.0f, 405.0f, s, 280.0f, OGL_FONT_PROP);
            mnw.win_x = 0.0f;
            mnw.win_y = 0.0f;
        });
    };
    const auto first = text("first flight");
    const auto not_fdr = text("-Not an FDR file-");

    const auto a = shown(-1);
    EXPECT_TRUE(fb_contains_all(a, first));
    EXPECT_FALSE(fb_contains_all(a, not_fdr));
    const auto b = shown(0);
    EXPECT_TRUE(fb_contains_all(b, not_fdr));
    EXPECT_FALSE(fb_contains_all(b, first));
    const auto c = shown(1);
    EXPECT_FALSE(fb_contains_all(c, not_fdr));
    EXPECT_FALSE(fb_contains_all(c, first));
}

TEST_F(Dialog, CharacterBuffersAreWrittenBackAlsoOnCancel)
{
    put("Aircraft/Trainer.acf");
    char file[CS_DIM] = "none", path[CS_DIM] = "none";
    g_script = {[] { click(list_x, row_y(0)); }};
    EXPECT_EQ(dialog_opensave(998, 4, file, path), 1);
    EXPECT_STREQ(file, "Trainer.acf");
    EXPECT_EQ(std::string(path), dir_ + "/Aircraft/Trainer.acf");

    g_pass = 0;
    g_script = {[] { click_cancel(); }};
    EXPECT_EQ(dialog_opensave(998, 4, file, path), 0);
    EXPECT_STREQ(file, "Trainer.acf");
}

}  // namespace
