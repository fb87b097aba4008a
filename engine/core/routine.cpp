/*
 * Passes control between nested coroutines and the task that drives them. The task's current
 * handle follows the innermost suspended routine, so the frame loop resumes the right one.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // Point the task back at the parent before it runs, since this finished frame must not be
        // resumed again.
        if (p.task) p.task->current = p.parent;
        return p.parent;
    }
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Exceptions never cross the frame loop: log and let the routine end.
    try {
        throw;
    } catch (const std::exception& e) {
        // The routine then ends normally, so one awaiting it carries on without seeing the
        // exception.
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = handle_.promise();
    child.parent = awaiting;
    // The child inherits the task, so a Wait deep inside can reach the world's clock.
    child.task = awaiting.promise().task;
    if (child.task) child.task->current = handle_;
    return handle_;
}

void Wait::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    const Time& t = task->world->time();
    task->realtime = realtime;
    task->wakeAt = (realtime ? t.unscaledTime() : t.time()) + seconds;
    task->notBeforeFrame = t.frameCount() + 1;
    task->current = h;
}

}  // namespace engine
