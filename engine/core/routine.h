// Timed routines as C++20 coroutines: `Routine Show() { co_await Wait(0.2); ...; co_await Other(); }`.
// A routine is started by Behaviour::StartRoutine, runs its first step at once and is resumed by the
// frame loop; it does not run on its own and never blocks.
//
// Rules for g++ 12, which miscompiles some coroutines:
//  - never `co_await` inside a brace initialiser or an initialiser list (`S s{a, co_await x}`);
//  - give a lambda a name before using it in a `co_await` expression;
//  - long chains of routines that end without ever waiting grow the stack: wait in between.
#pragma once
#include "engine/core/coroutine_compat.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;      // the started routine this frame belongs to
        coro::coroutine_handle<> parent;   // the routine awaiting this one, resumed when it ends
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it inside the awaiting one; the awaiting routine goes on in the same
    // frame the awaited one ends.
    bool await_ready() const noexcept { return done(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await Wait(seconds)`: resumes on the first frame at or past the time, never in the same frame.
struct Wait {
    explicit Wait(double seconds_, bool realtime_ = false) : seconds(seconds_), realtime(realtime_) {}
    double seconds;
    bool realtime;  // counts unscaled time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// A wait on the unscaled clock.
inline Wait WaitRealtime(double seconds) { return Wait(seconds, true); }

using RoutineId = uint64_t;

}  // namespace engine
