// A component with time: delayed calls (Invoke) and timed routines, both owned by the component.
// Delayed calls survive deactivation and die with the component; routines stop as soon as the
// element stops being active in the hierarchy, or the component is disabled or destroyed.
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

using InvokeId = uint64_t;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Calls `fn` after `seconds` of scaled time (on the first frame at or past it). Returns an id
    // for CancelInvoke.
    InvokeId Invoke(double seconds, std::function<void()> fn);
    void CancelInvoke(InvokeId id);
    // Cancels every pending delayed call of this component.
    void CancelInvokes();
    bool IsInvoking() const;

    // Runs the routine's first step now and the rest from the frame loop. Returns 0 (and drops the
    // routine) when the component is not active and enabled.
    RoutineId StartRoutine(Routine routine);
    // Stops one routine; a routine that is running finishes its current step first.
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
};

}  // namespace engine
