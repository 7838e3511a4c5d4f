// The worker-thread pool.
//
// The task records (the id counter and the four per-task maps) live for the
// whole process. Everything that belongs to one started pool (the queue, its
// semaphore, the done event) is one shared object held by the main thread and
// by every worker: a worker that is still running a task when the pool stops
// keeps it alive, and the last one to let go closes it.
#include "platform/hl_thread.h"

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/io/io.h"

namespace {

// One queued call; all three zero is the stop marker.
struct triple {
    int one;          // task id
    THREAD_func two;  // task function
    int three;        // its argument
};

// The call queue: `semaphore` counts the entries waiting (an eventfd in
// semaphore mode), `items` holds them, `lock` guards `items`.
struct vqueue {
    int semaphore = -1;
    std::deque<triple> items;
    std::mutex lock;
};

// One started pool.
struct pool_run {
    vqueue queue;
    int done_event = -1;          // raised after a worker's task while the main thread waits
    std::atomic<int> waiting{0};  // the main thread is inside THREAD_IsDone

    pool_run() = default;
    pool_run(const pool_run&) = delete;
    pool_run& operator=(const pool_run&) = delete;
    ~pool_run()
    {
        if (queue.semaphore >= 0) close(queue.semaphore);
        if (done_event >= 0) close(done_event);
    }
};

// The per-task records. Made on first use and never destroyed, so that a
// worker ending late (even while the process exits) always finds them.
struct task_records {
    std::mutex gLock;  // guards everything below
    int gCallCounter = 0;
    std::unordered_map<int, int> gFinished;
    std::unordered_map<int, int> gResults;
    std::unordered_map<int, int> gHasException;
    std::unordered_map<int, VException> gExceptions;
};

task_records& records()
{
    static task_records* r = new task_records;
    return *r;
}

struct worker_thread {
    std::thread handle;
    std::future<void> ended;  // ready once the thread has ended
};

std::atomic<int> gInited{0};
std::atomic<std::thread::id> gMainThread{};
int gCPUCount = 0;
std::vector<worker_thread> gWorkerThreads;

std::mutex gRunLock;             // guards gRun
std::shared_ptr<pool_run> gRun;  // the running pool; null when stopped

std::shared_ptr<pool_run> current_run()
{
    std::lock_guard<std::mutex> guard(gRunLock);
    return gRun;
}

void thread_fatal(const char* text, int line)
{
    __MACIBM_alert(0, text, "", "", "", ALERT_FATAL, "HL_THREAD", line);
}

// Processors this process may run on.
int processor_count()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
    if (n < 1) n = (int)std::thread::hardware_concurrency();
    return n < 1 ? 1 : n;
}

// Appends one entry and raises the semaphore, as one step under the queue's
// lock: a worker that takes the count finds the entry. false when the queue
// is full or the count cannot be raised.
bool enqueue(vqueue& q, const triple& t)
{
    std::lock_guard<std::mutex> guard(q.lock);
    if (q.items.size() >= (std::size_t)THREAD_QUEUE_MAX) return false;
    const uint64_t one = 1;
    ssize_t n;
    do n = write(q.semaphore, &one, sizeof one);
    while (n < 0 && errno == EINTR);
    if (n != (ssize_t)sizeof one) return false;
    q.items.push_back(t);
    return true;
}

// Runs one call and records its outcome. The records of a task forgotten
// while it ran are not made again.
void RunOneCall(int inCallnum, THREAD_func inFunc, int inParam)
{
    int result = 0;
    bool threw = false;
    VException thrown;
    try {
        result = inFunc(inParam);
    } catch (const VException& x) {
        threw = true;
        thrown = x;
    }

    task_records& r = records();
    std::lock_guard<std::mutex> guard(r.gLock);
    auto f = r.gFinished.find(inCallnum);
    if (f == r.gFinished.end()) return;
    if (threw) {
        r.gHasException[inCallnum] = 1;
        r.gExceptions[inCallnum] = thrown;
    }
    f->second = 1;
    r.gResults[inCallnum] = result;
}

// Wakes the main thread when it waits in THREAD_IsDone. The task's records
// are written (under gLock) before `waiting` is read, and THREAD_IsDone sets
// `waiting` before it looks at them, so a finish is never missed.
void set_done_event(pool_run& run)
{
    if (run.waiting.load() == 0) return;
    const uint64_t one = 1;
    ssize_t n;
    do n = write(run.done_event, &one, sizeof one);
    while (n < 0 && errno == EINTR);
}

// The workers' thread procedure.
void VTaskProc(std::shared_ptr<pool_run> run, std::promise<void> ended)
{
    for (;;) {
        uint64_t count;
        const ssize_t n = read(run->queue.semaphore, &count, sizeof count);
        if (n != (ssize_t)sizeof count) {
            if (n < 0 && errno == EINTR) continue;
            break;  // the wait failed: the worker ends
        }
        triple t;
        {
            std::lock_guard<std::mutex> guard(run->queue.lock);
            if (run->queue.items.empty()) continue;
            t = run->queue.items.front();
            run->queue.items.pop_front();
        }
        if (t.one == 0 && t.two == nullptr && t.three == 0) break;  // stop marker
        RunOneCall(t.one, t.two, t.three);
        set_done_event(*run);
    }
    run.reset();
    ended.set_value_at_thread_exit();
}

}  // namespace

void THREAD_Init()
{
    if (gInited.load()) return;

    gMainThread.store(std::this_thread::get_id());
    gCPUCount = processor_count();

    auto run = std::make_shared<pool_run>();

    run->done_event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (run->done_event < 0) {
        thread_fatal("CreateEvent failed.", __LINE__);
        gCPUCount = 0;  // only when the alert could not end the program
        return;
    }

    run->queue.semaphore = eventfd(0, EFD_CLOEXEC | EFD_SEMAPHORE);
    if (run->queue.semaphore < 0) {
        thread_fatal("MPCreateQueue failed.", __LINE__);
        gCPUCount = 0;
        return;
    }

    for (int i = 0; i < gCPUCount; i++) {
        worker_thread w;
        try {
            std::promise<void> ended;
            w.ended = ended.get_future();
            w.handle = std::thread(VTaskProc, run, std::move(ended));
        } catch (const std::system_error&) {
            thread_fatal("CreateThread failed.", __LINE__);
            break;
        }
        gWorkerThreads.push_back(std::move(w));
    }
    gCPUCount = (int)gWorkerThreads.size();
    if (gCPUCount == 0) return;

    {
        std::lock_guard<std::mutex> guard(gRunLock);
        gRun = std::move(run);
    }
    gInited.store(1);
}

int THREAD_RunAsync(THREAD_func inFunc, int inParam, int inDiskIO)
{
    task_records& r = records();
    int id;
    {
        std::lock_guard<std::mutex> guard(r.gLock);
        id = r.gCallCounter++;
        r.gFinished[id] = 0;
        r.gResults[id] = 0;
        r.gHasException[id] = 0;
    }

    std::shared_ptr<pool_run> run = current_run();
    if (!run || gCPUCount == 0 || (gCPUCount == 1 && inDiskIO == 0)) {
        RunOneCall(id, inFunc, inParam);
        return id;
    }

    if (!enqueue(run->queue, triple{id, inFunc, inParam})) {
        thread_fatal("enqueue failed for async dispatch.", __LINE__);
        RunOneCall(id, inFunc, inParam);  // only when the alert could not end the program
    }
    return id;
}

int THREAD_IsDone(int inCall, float inWaitSeconds)
{
    if (!(inWaitSeconds > 0.0f)) return 0;

    using clock = std::chrono::steady_clock;
    auto seconds_now = [] {
        return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    };
    const double doneTime = seconds_now() + inWaitSeconds;
    double remaining = inWaitSeconds;
    int finished = 0;
    bool has_exception = false;
    VException exception;

    std::shared_ptr<pool_run> run = current_run();
    if (run) run->waiting.store(1);

    task_records& r = records();
    while (remaining > 0.0) {
        {
            std::lock_guard<std::mutex> guard(r.gLock);
            auto x = r.gHasException.find(inCall);
            if (x != r.gHasException.end() && x->second) {
                auto e = r.gExceptions.find(inCall);
                if (e != r.gExceptions.end()) {
                    exception = e->second;
                    has_exception = true;
                }
            }
            auto f = r.gFinished.find(inCall);
            if (f != r.gFinished.end() && f->second) finished = 1;
        }
        if (finished) break;

        // Every worker of the running pool raises the event after each task
        // while we wait; a task left to a worker of an earlier pool does
        // not, so the records are looked at again at least every 50 ms.
        double ms = remaining * 1000.0;
        if (ms > 50.0) ms = 50.0;
        if (run) {
            pollfd p{run->done_event, POLLIN, 0};
            if (poll(&p, 1, (int)ms) > 0) {
                uint64_t count;
                while (read(run->done_event, &count, sizeof count) > 0) {
                }
            }
        } else {
            // No pool running: a worker let go at shutdown may still finish.
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms < 5.0 ? ms : 5.0));
        }
        remaining = doneTime - seconds_now();
    }

    if (run) run->waiting.store(0);
    if (has_exception) throw exception;
    return finished;
}

int THREAD_DoneValue(int inCall)
{
    task_records& r = records();
    std::lock_guard<std::mutex> guard(r.gLock);
    auto v = r.gResults.find(inCall);
    return v == r.gResults.end() ? 0 : v->second;
}

void THREAD_Cleanup(int inCall)
{
    task_records& r = records();
    std::lock_guard<std::mutex> guard(r.gLock);
    r.gFinished.erase(inCall);
    r.gResults.erase(inCall);
    r.gHasException.erase(inCall);
    r.gExceptions.erase(inCall);
}

void THREAD_Cleanup()
{
    gInited.store(0);

    std::shared_ptr<pool_run> run;
    {
        std::lock_guard<std::mutex> guard(gRunLock);
        run = std::move(gRun);
    }
    if (!run) return;

    for (std::size_t i = 0; i < gWorkerThreads.size(); i++)
        enqueue(run->queue, triple{0, nullptr, 0});  // a failure is ignored

    for (worker_thread& w : gWorkerThreads) {
        if (w.ended.wait_for(std::chrono::milliseconds(1000)) == std::future_status::ready)
            w.handle.join();
        else
            w.handle.detach();  // still busy: it holds the pool until it ends
    }
    gWorkerThreads.clear();
}

int THREAD_IsMainThread()
{
    return gMainThread.load() == std::this_thread::get_id() ? 1 : 0;
}

int THREAD_IsInited()
{
    return gInited.load();
}
