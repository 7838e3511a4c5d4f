// The worker-thread pool: task ids, calls run at once or queued, the
// exceptions that travel back to the main thread, shutdown with calls still
// queued or running, and the fatal failures of start-up and submission.
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/test_support.h"
#include "aviora_paths.h"

namespace {

// ---- what the tasks leave behind -------------------------------------------

std::mutex g_seen_lock;
std::vector<int> g_seen;                 // parameters, in the order the calls ran
std::vector<std::thread::id> g_seen_on;  // the thread each ran on
std::vector<int> g_main_flag;            // THREAD_IsMainThread inside each call

void clear_seen()
{
    std::lock_guard<std::mutex> guard(g_seen_lock);
    g_seen.clear();
    g_seen_on.clear();
    g_main_flag.clear();
}

int record_task(int p)
{
    std::lock_guard<std::mutex> guard(g_seen_lock);
    g_seen.push_back(p);
    g_seen_on.push_back(std::this_thread::get_id());
    g_main_flag.push_back(THREAD_IsMainThread());
    return p * 3 + 1;
}

int empty_task(int) { return 0; }

int throwing_task(int p)
{
    throw VException("task line 1", "task line 2", "", "param", "hl_task", p);
}

// An alert raised inside the task: on a worker it comes back as an exception.
int alerting_task(int p)
{
    __MACIBM_alert(0, "worker alert", "", "third", "fourth", ALERT_FATAL, "hl_worker", p);
    return 5;
}

std::atomic<int> g_gate{0};     // a gated task waits until this is 1
std::atomic<int> g_started{0};  // gated and slow tasks count themselves here

int gated_task(int p)
{
    g_started++;
    while (g_gate.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return p;
}

int forever_task(int)
{
    g_started++;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Busy well past the 1000 ms that shutdown waits for a worker, then raises
// an alert.
int slow_alerting_task(int p)
{
    g_started++;
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    __MACIBM_alert(0, "late alert", "", "", "", ALERT_FATAL, "hl_late", p);
    return 1;
}

void wait_started(int n)
{
    while (g_started.load() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// ---- death-test children -----------------------------------------------------
// A child re-runs the test from its start, works in a folder of its own (the
// tests of this program share their working folder) and reports what it
// found through its exit status: 0 when every check held.

struct child_checks {
    std::string failed;
    void check(bool ok, const std::string& what)
    {
        if (!ok) failed += what + "\n";
    }
    [[noreturn]] void finish()
    {
        std::fputs(failed.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(failed.empty() ? 0 : 1);
    }
};

void enter_folder(const std::string& name)
{
    std::filesystem::create_directories(name);
    if (chdir(name.c_str()) != 0) std::_Exit(90);
}

// Runs the process on the first processor it may use, so that the pool
// starts one worker.
void one_processor()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) std::_Exit(91);
    int first = 0;
    while (!CPU_ISSET(first, &set)) first++;
    CPU_ZERO(&set);
    CPU_SET(first, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::_Exit(92);
}

// From here on the process cannot make the eventfd objects whose flags hold
// any of `flag_bits` (the call fails as if no descriptor were left).
void refuse_eventfd(unsigned flag_bits)
{
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_eventfd2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flag_bits, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EMFILE),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog prog{(unsigned short)(sizeof code / sizeof code[0]), code};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) std::_Exit(94);
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) std::_Exit(95);
}

class ThreadPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_EQ(THREAD_IsInited(), 0);
        clear_seen();
        g_gate = 0;
        g_started = 0;
    }
    void TearDown() override
    {
        g_gate = 1;
        if (THREAD_IsInited()) THREAD_Cleanup();
    }
};

using ThreadPoolDeathTest = ThreadPoolTest;

// ---- ids, inline and queued calls ------------------------------------------

TEST_F(ThreadPoolDeathTest, TaskIdsCountFromZeroOverInlineAndQueuedCalls)
{
    EXPECT_EXIT(
        {
            child_checks c;
            c.check(THREAD_IsMainThread() == 0, "a main thread before any pool");
            c.check(THREAD_RunAsync(record_task, 10, 0) == 0, "first inline id");
            c.check(THREAD_RunAsync(record_task, 11, 1) == 1, "second inline id");
            THREAD_Init();
            int expect = 2;
            for (int i = 0; i < 8; i++) {
                const int id = THREAD_RunAsync(record_task, 20 + i, i % 2);
                c.check(id == expect++, "running id " + std::to_string(id));
                c.check(THREAD_IsDone(id, 30.0f) == 1, "done " + std::to_string(id));
                c.check(THREAD_DoneValue(id) == (20 + i) * 3 + 1, "value " + std::to_string(id));
                THREAD_Cleanup(id);
            }
            THREAD_Cleanup();
            c.check(THREAD_RunAsync(record_task, 40, 1) == 10, "id after shutdown");
            c.finish();
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ThreadPoolTest, BeforeInitCallsRunInlineAndAreDoneAtOnce)
{
    const int a = THREAD_RunAsync(record_task, 7, 1);
    const int b = THREAD_RunAsync(record_task, 8, 0);
    EXPECT_EQ(b, a + 1);
    {
        std::lock_guard<std::mutex> guard(g_seen_lock);
        ASSERT_EQ(g_seen, (std::vector<int>{7, 8}));  // both ran before their submission returned
        EXPECT_EQ(g_seen_on[0], std::this_thread::get_id());
        EXPECT_EQ(g_seen_on[1], std::this_thread::get_id());
    }
    EXPECT_EQ(THREAD_IsDone(a, 60.0f), 1);
    EXPECT_EQ(THREAD_DoneValue(a), 22);
    EXPECT_EQ(THREAD_DoneValue(b), 25);
    THREAD_Cleanup(a);
    THREAD_Cleanup(b);
    EXPECT_EQ(THREAD_DoneValue(a), 0);
}

TEST_F(ThreadPoolTest, QueuedCallsRunOnWorkersAndReportTheirValues)
{
    THREAD_Init();
    EXPECT_EQ(THREAD_IsInited(), 1);
    EXPECT_EQ(THREAD_IsMainThread(), 1);
    int other_thread_says = -1;
    std::thread([&] { other_thread_says = THREAD_IsMainThread(); }).join();
    EXPECT_EQ(other_thread_says, 0);

    std::vector<int> ids;
    for (int p = 0; p < 300; p++) ids.push_back(THREAD_RunAsync(record_task, p, 1));
    for (int p = 0; p < 300; p++) {
        ASSERT_EQ(THREAD_IsDone(ids[p], 60.0f), 1) << p;
        EXPECT_EQ(THREAD_DoneValue(ids[p]), p * 3 + 1);
        if (p > 0) {
            EXPECT_EQ(ids[p], ids[p - 1] + 1);
        }
    }
    {
        std::lock_guard<std::mutex> guard(g_seen_lock);
        ASSERT_EQ(g_seen.size(), 300u);
        for (std::size_t i = 0; i < g_seen.size(); i++) {
            EXPECT_NE(g_seen_on[i], std::this_thread::get_id());
            EXPECT_EQ(g_main_flag[i], 0);
        }
    }
    for (int id : ids) THREAD_Cleanup(id);
    EXPECT_EQ(THREAD_DoneValue(ids[0]), 0);
    EXPECT_EQ(THREAD_IsDone(ids[0], 0.05f), 0);  // forgotten: waits, not done

    THREAD_Cleanup();
    EXPECT_EQ(THREAD_IsInited(), 0);
    // Stopped: a submission runs at once again.
    const int late = THREAD_RunAsync(record_task, 1000, 1);
    EXPECT_EQ(THREAD_IsDone(late, 0.01f), 1);
    EXPECT_EQ(THREAD_DoneValue(late), 3001);
    THREAD_Cleanup(late);
}

TEST_F(ThreadPoolDeathTest, OneProcessorQueuesOnlyDiskTasks)
{
    EXPECT_EXIT(
        {
            child_checks c;
            one_processor();
            THREAD_Init();
            const int inl = THREAD_RunAsync(record_task, 1, 0);
            {
                std::lock_guard<std::mutex> guard(g_seen_lock);
                c.check(g_seen == std::vector<int>{1}, "not run before the submission returned");
                c.check(!g_seen_on.empty() && g_seen_on[0] == std::this_thread::get_id(),
                        "not run on the caller's thread");
            }
            const int disk = THREAD_RunAsync(record_task, 2, 1);
            c.check(THREAD_IsDone(disk, 30.0f) == 1, "disk task not done");
            {
                std::lock_guard<std::mutex> guard(g_seen_lock);
                c.check(g_seen.size() == 2 && g_seen_on[1] != std::this_thread::get_id(),
                        "disk task not on the worker");
            }
            c.check(THREAD_DoneValue(inl) == 4 && THREAD_DoneValue(disk) == 7, "values");
            THREAD_Cleanup();
            c.finish();
        },
        testing::ExitedWithCode(0), "");
}

// ---- waiting ----------------------------------------------------------------

TEST_F(ThreadPoolTest, WaitOfZeroOrLessLooksAtNothing)
{
    THREAD_Init();
    const int ok = THREAD_RunAsync(record_task, 1, 1);
    const int bad = THREAD_RunAsync(throwing_task, 2, 1);
    ASSERT_EQ(THREAD_IsDone(ok, 60.0f), 1);
    ASSERT_THROW(THREAD_IsDone(bad, 60.0f), VException);
    for (float wait : {0.0f, -1.0f}) {
        EXPECT_EQ(THREAD_IsDone(ok, wait), 0) << wait;
        int r = -1;
        EXPECT_NO_THROW(r = THREAD_IsDone(bad, wait)) << wait;
        EXPECT_EQ(r, 0) << wait;
    }
    // Ids never handed out: the whole wait, then 0.
    for (int id : {-1, ok + 100000}) {
        EXPECT_EQ(THREAD_IsDone(id, 0.05f), 0) << id;
        EXPECT_EQ(THREAD_DoneValue(id), 0) << id;
    }
    THREAD_Cleanup(ok);
    THREAD_Cleanup(bad);
}

TEST_F(ThreadPoolTest, TaskExceptionIsThrownOnTheMainThreadUntilCleanup)
{
    struct Case {
        const char* name;
        bool pool;
        THREAD_func f;
        const char* first_line;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"thrown, run at once", false, throwing_task, "task line 1", "hl_task", 31},
        {"thrown on a worker", true, throwing_task, "task line 1", "hl_task", 32},
        {"alert on a worker", true, alerting_task, "worker alert", "hl_worker", 33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.pool) THREAD_Init();
        const int before = THREAD_RunAsync(record_task, 1, 1);
        const int id = THREAD_RunAsync(k.f, k.line, 1);
        const int after = THREAD_RunAsync(record_task, 2, 1);
        for (int round = 0; round < 3; round++) {
            bool thrown = false;
            try {
                THREAD_IsDone(id, 60.0f);
            } catch (const VException& x) {
                thrown = true;
                EXPECT_EQ(x.c1_, k.first_line);
                EXPECT_EQ(std::string(x.file_), k.file);
                EXPECT_EQ(x.line_, k.line);
            }
            EXPECT_TRUE(thrown) << "round " << round;
        }
        EXPECT_EQ(THREAD_DoneValue(id), 0);
        // The tasks around it are not touched.
        EXPECT_EQ(THREAD_IsDone(before, 60.0f), 1);
        EXPECT_EQ(THREAD_IsDone(after, 60.0f), 1);
        EXPECT_EQ(THREAD_DoneValue(after), 7);

        THREAD_Cleanup(id);
        int r = -1;
        EXPECT_NO_THROW(r = THREAD_IsDone(id, 0.02f));
        EXPECT_EQ(r, 0);
        THREAD_Cleanup(before);
        THREAD_Cleanup(after);
        if (k.pool) THREAD_Cleanup();
    }
}

// ---- shutdown -----------------------------------------------------------------

TEST_F(ThreadPoolDeathTest, CallsQueuedBeforeShutdownStillRunInOrder)
{
    EXPECT_EXIT(
        {
            child_checks c;
            one_processor();
            THREAD_Init();
            std::vector<int> ids;
            ids.push_back(THREAD_RunAsync(gated_task, 0, 1));
            for (int p = 1; p <= 60; p++) ids.push_back(THREAD_RunAsync(record_task, p, 1));
            wait_started(1);
            // The worker is held by the first call while the rest wait in the
            // queue; it is let go only once the shutdown has begun.
            std::thread opener([] {
                while (THREAD_IsInited()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                g_gate = 1;
            });
            THREAD_Cleanup();
            opener.join();
            std::vector<int> expect;
            for (int p = 1; p <= 60; p++) expect.push_back(p);
            {
                std::lock_guard<std::mutex> guard(g_seen_lock);
                c.check(g_seen == expect, "queued calls lost or out of order");
            }
            for (int id : ids) c.check(THREAD_IsDone(id, 1.0f) == 1, "not done " + std::to_string(id));
            c.finish();
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ThreadPoolTest, EveryWorkerRunsWhatWasQueuedBeforeShutdown)
{
    THREAD_Init();
    std::vector<int> ids;
    for (int p = 0; p < 2000; p++) ids.push_back(THREAD_RunAsync(record_task, p, 1));
    THREAD_Cleanup();
    std::lock_guard<std::mutex> guard(g_seen_lock);
    std::vector<int> seen = g_seen;
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 2000u);
    for (int p = 0; p < 2000; p++) EXPECT_EQ(seen[p], p);
}

// A worker still busy after its 1000 ms at shutdown is let go; when it
// finishes it records its outcome (here an alert, which still travels as an
// exception) in a pool that was never torn down under it, and a new pool
// starts meanwhile.
TEST_F(ThreadPoolTest, WorkerBusyPastShutdownFindsThePoolIntact)
{
    THREAD_Init();
    const int slow = THREAD_RunAsync(slow_alerting_task, 77, 1);
    wait_started(1);
    THREAD_Cleanup();
    EXPECT_EQ(THREAD_IsInited(), 0);

    // A new pool runs while the old worker finishes; waiting for the old
    // task works across the change.
    THREAD_Init();
    const int fresh = THREAD_RunAsync(record_task, 5, 1);
    EXPECT_EQ(THREAD_IsDone(fresh, 60.0f), 1);
    EXPECT_EQ(THREAD_DoneValue(fresh), 16);
    bool thrown = false;
    try {
        THREAD_IsDone(slow, 60.0f);
    } catch (const VException& x) {
        thrown = true;
        EXPECT_EQ(x.c1_, "late alert");
        EXPECT_EQ(x.line_, 77);
    }
    EXPECT_TRUE(thrown);
    THREAD_Cleanup();
    THREAD_Cleanup(slow);
    THREAD_Cleanup(fresh);
}

// ---- fatal failures -------------------------------------------------------------

TEST_F(ThreadPoolDeathTest, FullQueueIsFatal)
{
    // The same folder for this process and its child, which starts in a
    // working folder of its own.
    const std::string folder = std::string(AVIORA_BUILD_DIR) + "/tests/work/test_platform/thread_full_queue";
    std::filesystem::remove_all(folder);
    EXPECT_EXIT(
        {
            enter_folder(folder);
            one_processor();
            THREAD_Init();
            THREAD_RunAsync(forever_task, 0, 1);
            wait_started(1);  // the worker is busy for good: everything else waits
            for (int i = 0; i < THREAD_QUEUE_MAX; i++) THREAD_RunAsync(empty_task, 0, 1);
            std::fputs("queue full\n", stderr);
            THREAD_RunAsync(empty_task, 0, 1);
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "queue full\n(.|\n)*enqueue failed for async dispatch\\.");
    const std::string log = read_file(folder + "/Error.out");
    EXPECT_EQ(log.rfind("file: HL_THREAD, line: ", 0), 0u) << log;
    EXPECT_NE(log.find("\nenqueue failed for async dispatch.\n\n\n\n"), std::string::npos) << log;
    std::filesystem::remove_all(folder);
}

TEST_F(ThreadPoolDeathTest, StartFailuresAreFatal)
{
    struct Case {
        const char* text;
        unsigned refused;  // eventfd objects that cannot be made, by their flags
    };
    const Case cases[] = {
        {"CreateEvent failed\\.", EFD_CLOEXEC},      // the first one, the done event
        {"MPCreateQueue failed\\.", EFD_SEMAPHORE},  // the queue's semaphore
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EXIT(
            {
                enter_folder("thread_start_failure");
                refuse_eventfd(k.refused);
                THREAD_Init();
                std::_Exit(0);
            },
            testing::ExitedWithCode(3), k.text);
    }
    std::filesystem::remove_all("thread_start_failure");
}

TEST_F(ThreadPoolDeathTest, WorkerThatCannotStartIsFatal)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs to change to another user to limit its threads";
    EXPECT_EXIT(
        {
            enter_folder("thread_no_worker");
            // As an ordinary user allowed no more threads.
            rlimit none;
            none.rlim_cur = none.rlim_max = 0;
            setrlimit(RLIMIT_NPROC, &none);
            if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(93);
            THREAD_Init();
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "CreateThread failed\\.");
    std::filesystem::remove_all("thread_no_worker");
}

}  // namespace
