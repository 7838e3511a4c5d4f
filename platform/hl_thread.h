// The worker-thread pool: one worker per processor takes loading functions
// from a first-in-first-out queue while the main thread carries on, then the
// main thread waits for each with a time-out. A VException that a task
// throws (an alert raised on a worker throws one) is kept with the task and
// thrown again on the main thread when it asks whether the task is done.
//
// Calling order for one task, all on the main thread: THREAD_RunAsync, other
// work, THREAD_IsDone, THREAD_DoneValue, THREAD_Cleanup(id).
#pragma once

// A task: takes one int, returns an int.
using THREAD_func = int (*)(int);

// At most this many calls wait in the queue; one more is a fatal alert.
inline constexpr int THREAD_QUEUE_MAX = 100000;

// Starts the pool on the calling thread, which becomes the main thread: one
// worker per processor the process may run on. Failures are fatal alerts
// ("CreateEvent failed.", "MPCreateQueue failed.", "CreateThread failed.").
// A second call while the pool runs does nothing.
void THREAD_Init();

// Submits inFunc(inParam) and returns its task id (0, 1, 2 ... over every
// submission, never reused). The call runs at once on the caller's thread
// while the pool is not running, or with one processor unless inDiskIO is
// non-zero; otherwise it is queued for the workers. A full queue is the fatal
// alert "enqueue failed for async dispatch.".
int THREAD_RunAsync(THREAD_func inFunc, int inParam, int inDiskIO);

// Waits up to inWaitSeconds for task inCall: 1 once it has finished, 0 when
// the time ran out (at once for a wait of 0 or less; the full wait for an id
// unknown or cleaned up). A task that ended by a VException makes every call
// throw a copy of it here, until THREAD_Cleanup(inCall).
int THREAD_IsDone(int inCall, float inWaitSeconds);

// The task's return value; 0 while it runs, after a VException, and for an
// unknown id.
int THREAD_DoneValue(int inCall);

// Forgets task inCall: removes all its records (a stored exception is
// dropped without being thrown).
void THREAD_Cleanup(int inCall);

// Stops the pool: the calls queued so far still run, then each worker ends;
// each is waited for up to 1000 ms in turn. A worker still busy after that is
// let go: what it uses stays valid until it has ended.
void THREAD_Cleanup();

// 1 when called on the thread that started the pool, else 0 (0 everywhere
// before THREAD_Init).
int THREAD_IsMainThread();

// 1 from the end of THREAD_Init until THREAD_Cleanup() starts, else 0.
int THREAD_IsInited();
