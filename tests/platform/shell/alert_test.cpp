// The alert routine: fatal alerts log and end the process, alerts do not
// nest, over-long lines are refused, the message box text, worker threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "tests/platform/test_support.h"

namespace {

// Runs in the death-test child: starts from no error log at all.
void fresh_error_log()
{
    // The stream is closed before the file goes: on a POSIX system an open stream would keep
    // writing to the unlinked file, and the parent process would find no log under that name.
    if (xer.is_open()) xer.close();
    std::remove("Error.out");
}

// For alerts that end the process. The alert runs in a child process, whose exit status and
// standard error the parent checks; the parent then reads the Error.out the child left in the
// shared working folder.
class AlertDeathTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The threadsafe style starts the test program again for the child and runs the one test
        // from its beginning, so this SetUp runs there too. GoogleTest puts its flags back after
        // each test, hence the setting here and not once for the program.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::remove("Error.out");
    }
};

// The empty second line keeps its place in both outputs. In the box, lines are joined by two
// newlines, so four stand between the first and third; in the log each line ends in one newline,
// so the empty one shows as a blank line.
TEST_F(AlertDeathTest, FatalLogsPositionAndLinesThenExitsWithStatus3)
{
    EXPECT_EXIT(
        {
            fresh_error_log();
            __MACIBM_alert(0, "first line", "", "third line", "fourth line", ALERT_FATAL, "hl_thing",
                           247);
        },
        testing::ExitedWithCode(3), "Skyhold Message\nfirst line\n\n\n\nthird line\n\nfourth line");
    EXPECT_LOG_BEGINS(
        "file: hl_thing, line: 247\nfirst line\n\nthird line\nfourth line\n");
}

TEST_F(AlertDeathTest, FatalAppendsToTheOpenLogAndFlushesIt)
{
    // The child never flushes its own line. Finding it in the file, ahead of the alert's text,
    // shows that the alert wrote through the stream already open, without truncating the file, and
    // that the buffer reached the disk before the exit.
    EXPECT_EXIT(
        {
            fresh_error_log();
            xer.open("Error.out", std::ios::out | std::ios::trunc);
            xer << "earlier line\n";  // still buffered when the alert comes
            __MACIBM_alert(5, "a", "b", "c", "d", ALERT_FATAL, "io_utils", 9);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LOG_BEGINS("earlier line\nfile: io_utils, line: 9\na\nb\nc\nd\n");
}

// Raises a fatal alert through the macro when asked; returns the line it is on.
int raise_by_macro(bool go)
{
    // The macro and both uses of __LINE__ must stay on one source line, since the number returned
    // is compared with the one the macro logs.
    return go ? (MACIBM_alert(0, "x", "", "", "", ALERT_FATAL), __LINE__) : __LINE__;
}

TEST_F(AlertDeathTest, MacroPassesTheSourceNameWithoutFolderOrExtension)
{
    EXPECT_EXIT(
        {
            fresh_error_log();
            raise_by_macro(true);
        },
        testing::ExitedWithCode(3), "");
    // The parent asks for the line number with go false, which raises nothing. The logged name is
    // this source file's, with its folders and .cpp dropped.
    EXPECT_LOG_BEGINS(
        "file: alert_test, line: " + std::to_string(raise_by_macro(false)) + "\nx\n\n\n\n");
}

TEST_F(AlertDeathTest, LineOf500CharactersIsRefusedAsFatal)
{
    // 500 is the shortest length refused; 499 still passes, as
    // LinesBelow500CharactersAreShownWholeAndTheBoxTextIsCut shows.
    const std::string long_line(500, 'q');
    // The kind passed is ALERT_MESSAGE, which would normally return; the over-long second line
    // alone turns the call into a fatal one with status 3.
    EXPECT_EXIT(
        {
            fresh_error_log();
            __MACIBM_alert(0, "ok", long_line, "", "", ALERT_MESSAGE, "hl_string", 29);
        },
        testing::ExitedWithCode(3), "String too long!");
    // The log keeps the caller's file and line, but the caller's four lines give way to the
    // refusal: three lines of explanation, then the first 499 characters of the long one. The
    // harmless "ok" is not logged.
    EXPECT_LOG_BEGINS(
        "file: hl_string, line: 29\nString too long!\n"
        "I can not repeat this entire string or I will overflow the alert procedure!\n"
        "Here is the first part of the string, though:\n" +
        std::string(499, 'q') + "\n");
}

// What is shown stays in the error log too, once, one line a message.
TEST(Alert, MessageBoxShowsLinesSeparatedByBlankLinesAndReturns)
{
    std::remove("Error.out");
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "one", "two", "", "four", ALERT_MESSAGE, "t", 1);
    __MACIBM_alert(0, "sys", "", "", "", ALERT_SYSTEM, "t", 2);
    const std::string err = testing::internal::GetCapturedStderr();
    // Three separators of two newlines join the four lines, and one newline ends the text. "sys"
    // with three empty lines after it is therefore followed by 3 * 2 + 1 = 7 newlines.
    EXPECT_EQ(err, "Skyhold Message\none\n\ntwo\n\n\n\nfour\nSkyhold Message\nsys\n\n\n\n\n\n\n");
    EXPECT_EQ(g_done, 0);
    std::ifstream in("Error.out");
    std::stringstream log;
    log << in.rdbuf();
    // Unlike a fatal alert's entry, this one has no position; empty lines are left out and the
    // rest joined by single spaces.
    EXPECT_EQ(log.str(), "one two four\nsys\n");
}

// A file the message names is shown as the system names it: the program's
// own ':' between folders becomes '/', in the box and in the log; the words
// around it keep theirs.
TEST(Alert, AFileTheMessageNamesIsShownWithSlashes)
{
    const std::string kept = app_path;
    app_path = "/home/pilot/Aviora/";
    // A colon becomes a slash only inside a path that begins with app_path. In the third case the
    // colons up to a.sit change, while the one after it, followed by a space, stays; the last case
    // lacks the prefix and is left alone.
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"/home/pilot/Aviora/Resources:Preferences:Skyhold 7 Aviora.prf",
         "/home/pilot/Aviora/Resources/Preferences/Skyhold 7 Aviora.prf"},
        {"/home/pilot/Aviora/Custom Scenery/Aviora Riverside/custom object textures:riverside_hangar.png",
         "/home/pilot/Aviora/Custom Scenery/Aviora Riverside/custom object textures/riverside_hangar.png"},
        {"I could not read /home/pilot/Aviora/Output:situations:a.sit: it is cut short",
         "I could not read /home/pilot/Aviora/Output/situations/a.sit: it is cut short"},
        {"This file is damaged or incomplete, so I did not load it:",
         "This file is damaged or incomplete, so I did not load it:"},
        {"Output:situations:a.sit", "Output:situations:a.sit"},  // not a path of this folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::remove("Error.out");
        testing::internal::CaptureStderr();
        __MACIBM_alert(0, "Named:", c.line, "", "", ALERT_MESSAGE, "t", 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, std::string("Skyhold Message\nNamed:\n\n") + c.shown + "\n\n\n\n\n");
        std::ifstream in("Error.out");
        std::stringstream log;
        log << in.rdbuf();
        EXPECT_EQ(log.str(), std::string("Named: ") + c.shown + "\n");
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so this restore is still
    // reached and later tests see the old folder.
    app_path = kept;
}

// Once the ending program's window is gone, what is left to say -- a save
// that failed -- goes to the system box and the error log, where the user
// still sees it (while the window stands it waits there: alert_window_test).
TEST(Alert, AMessageWhileTheProgramEndsGoesToTheSystemBoxAndTheLog)
{
    std::remove("Error.out");
    const int kept_gl = g_OGL_inited, kept_win = mnw.top_win;
    // These two flags together stand for a program that is ending and whose window is already
    // gone. Both go back before the checks, so a failed check leaves nothing behind for later
    // tests.
    g_OGL_inited = 0;
    g_done = 1;
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "I could not write all of this file, so I kept its previous version:", "/x/settings.prf", "", "",
                   ALERT_MESSAGE, "t", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    g_done = 0;
    g_OGL_inited = kept_gl;
    // An alert window would have become the top window, so an unchanged top_win shows that none
    // was opened.
    EXPECT_EQ(mnw.top_win, kept_win) << "no alert window";
    EXPECT_NE(err.find("I could not write all of this file"), std::string::npos) << err;
    EXPECT_NE(err.find("/x/settings.prf"), std::string::npos) << err;
    std::ifstream in("Error.out");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("While ending: I could not write all of this file, so I kept its previous version: "
                             "/x/settings.prf"),
              std::string::npos)
        << log.str();
}

TEST(Alert, LinesBelow500CharactersAreShownWholeAndTheBoxTextIsCut)
{
    const std::string l(499, 'z');
    testing::internal::CaptureStderr();
    // Four lines of 499 and three separators make 4 * 499 + 6 = 2002 characters. The
    // 2000-character buffer holds 1999 and the terminator, so the last three are lost; the size
    // below adds one for the closing newline.
    __MACIBM_alert(0, l, l, l, l, ALERT_MESSAGE, "t", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string title = "Skyhold Message\n";
    // An ASSERT, because the substr further down throws if the output is shorter than the title.
    ASSERT_EQ(err.substr(0, title.size()), title);
    // the box's text fits a buffer of 2000 characters
    EXPECT_EQ(err.size(), title.size() + 1999 + 1);
    EXPECT_EQ(err.substr(title.size(), 501), l + "\n\n");
}

TEST(Alert, AboutBoxReplacesTheLines)
{
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "ignored", "", "", "", ALERT_ABOUT, "t", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("ignored"), std::string::npos);
    EXPECT_EQ(err.rfind("Skyhold Message\nSkyhold Version 7.62", 0), 0u) << err;
    // four lines with blank lines between them
    int blank_pairs = 0;
    // Stepping by two counts separators, not overlapping pairs: an empty line would put four
    // newlines in a row and count as two. Three therefore means four lines with text in each.
    for (std::size_t p = err.find("\n\n"); p != std::string::npos; p = err.find("\n\n", p + 2))
        blank_pairs++;
    EXPECT_EQ(blank_pairs, 3);
}

TEST(Alert, SecondAlertWhileOneIsOpenIsDropped)
{
    std::remove("Error.out");
    const int saved = mnw.top_win;
    // Naming the alert window as the top one is enough to make the routine believe an alert is
    // already open.
    mnw.top_win = ALERT_WINDOW;
    testing::internal::CaptureStderr();
    for (int kind : {(int)ALERT_MESSAGE, (int)ALERT_SYSTEM, (int)ALERT_ABOUT, (int)ALERT_LANGUAGE, 3})
        __MACIBM_alert(0, "dropped", "", "", "", kind, "t", 2);
    // An over-long line is otherwise fatal, so the check for an open alert has to come before the
    // length check; in the other order this call would end the whole test program.
    __MACIBM_alert(0, std::string(600, 'x'), "", "", "", ALERT_MESSAGE, "t", 3);
    const std::string err = testing::internal::GetCapturedStderr();
    mnw.top_win = saved;
    EXPECT_EQ(err, "");
    EXPECT_EQ(g_done, 0);
    EXPECT_FALSE(std::ifstream("Error.out").good());
}

TEST_F(AlertDeathTest, FatalAlertWhileOneIsOpenStillLogsAndEnds)
{
    // top_win is changed in the child only, so nothing needs restoring here. A fatal alert is the
    // exception to the dropping of nested ones.
    EXPECT_EXIT(
        {
            fresh_error_log();
            mnw.top_win = ALERT_WINDOW;
            __MACIBM_alert(0, "nested", "fatal", "", "", ALERT_FATAL, "hl_nested", 12);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LOG_BEGINS("file: hl_nested, line: 12\nnested\nfatal\n\n\n");
}

TEST(Alert, MessageBoxProcShowsTheBoxWithItsTitle)
{
    // Static, because a lambda must capture nothing to convert to a plain function pointer, and it
    // can still reach static locals.
    static std::string title, text;
    static int answer;
    auto* const kept = platform_imports.message_box;
    platform_imports.message_box = [](const char* t, const char* x) {
        title = t;
        text = x;
        return answer;
    };
    // shown: nothing on standard error
    answer = 1;
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "a", "b", "c", "d", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(title, "Skyhold Message");
    EXPECT_EQ(text, "a\n\nb\n\nc\n\nd");
    // no display to show it on: standard error instead
    answer = 0;
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "e", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Skyhold Message\ne\n\n\n\n\n\n\n");
    platform_imports.message_box = kept;
}

}  // namespace

namespace {

TEST(Alert, WorkerThreadThrowsWithoutShowingOrLogging)
{
    std::remove("Error.out");
    for (int kind : {ALERT_MESSAGE, ALERT_FATAL, ALERT_ABOUT}) {
        bool thrown = false;
        VException caught;
        testing::internal::CaptureStderr();
        // The exception has to be caught inside the thread, as one that escapes a std::thread's
        // function ends the program. It is copied out because the caught object does not outlive
        // the handler.
        std::thread worker([&] {
            try {
                __MACIBM_alert(0, "w1", "", "w3", "w4", kind, "hl_worker", 77);
            } catch (const VException& e) {
                thrown = true;
                caught = e;
            }
        });
        // The join also orders the worker's writes to thrown and caught before the reads below.
        worker.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(thrown) << kind;
        EXPECT_EQ(caught.c1_, "w1");
        EXPECT_EQ(caught.c2_, "");
        EXPECT_EQ(caught.c3_, "w3");
        EXPECT_EQ(caught.c4_, "w4");
        EXPECT_STREQ(caught.file_, "hl_worker");
        EXPECT_EQ(caught.line_, 77);
    }
    EXPECT_EQ(g_done, 0);
    // ALERT_FATAL was among the kinds, so on a worker even a fatal alert neither logs nor ends the
    // process; it only throws.
    EXPECT_FALSE(std::ifstream("Error.out").good());

    // the main thread still shows alerts afterwards
    testing::internal::CaptureStderr();
    __MACIBM_alert(0, "main", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("main"), std::string::npos);
}

}  // namespace

namespace {

// The parameter travels in the alert's second line, so the test can tell that the exception came
// from its own task. The return is not reached when the alert throws.
int fatal_task(int param)
{
    __MACIBM_alert(0, "task failed", std::to_string(param), "", "", ALERT_FATAL, "hl_task", 5);
    return 1;
}

TEST(Alert, WithTheWorkerPoolRunningTheTaskAlertReachesTheMainThread)
{
    std::remove("Error.out");
    THREAD_Init();
    ASSERT_EQ(THREAD_IsInited(), 1);
    testing::internal::CaptureStderr();
    const int id = THREAD_RunAsync(fatal_task, 42, 1);
    bool thrown = false;
    try {
        // The worker's exception comes out of THREAD_IsDone on the calling thread, which is why
        // the polling sits in the try. The limit of 100 polls ends the loop with thrown still
        // false if the alert never arrives.
        for (int i = 0; i < 100 && !THREAD_IsDone(id, 0.1f); i++) {
        }
    } catch (const VException& e) {
        thrown = true;
        EXPECT_EQ(e.c1_, "task failed");
        EXPECT_EQ(e.c2_, "42");
        EXPECT_STREQ(e.file_, "hl_task");
        EXPECT_EQ(e.line_, 5);
    }
    EXPECT_TRUE(thrown);
    THREAD_Cleanup(id);
    // the main thread still shows its own alerts while the pool runs
    __MACIBM_alert(0, "main", "", "", "", ALERT_MESSAGE, "t", 1);
    // The pool is shut down before the capture is read, so anything printed during the shutdown
    // would also show up in the comparison.
    THREAD_Cleanup();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Skyhold Message\nmain\n\n\n\n\n\n\n");  // nothing from the worker
    EXPECT_EQ(g_done, 0);
    std::ifstream in("Error.out");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str(), "main\n") << "only what the main thread showed";
}

}  // namespace
