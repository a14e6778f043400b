#pragma once
// Scene changes and loads, object creation and destruction, adding
// components, enabling and activating, delayed calls, sequences and
// instantiation belong to the main thread: the one that created the engine.
// Debug builds check it: a call from another thread logs an error naming the
// call and is refused (it changes nothing). Release builds do not check.

#include <functional>

namespace engine {

// Hands a job to the current engine's main thread from any thread: it runs
// in the engine's next frame, right after update, in the order posted (a job
// posted while the posted jobs run waits for the frame after). What a job
// throws is logged. Without an engine the job is dropped. This is how the
// answers of asynchronous platform calls resume on the main thread.
void postToMainThread(std::function<void()> job);

#ifdef NDEBUG
inline bool mainThreadCall(const char*) { return true; }
#else
// False, after the error, when the caller is off the current engine's main
// thread. True without an engine.
bool mainThreadCall(const char* call);
#endif

}  // namespace engine
