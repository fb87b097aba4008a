/*
 * Forwards delayed calls and routines to the world, which keeps them under this component as
 * owner. The component itself stores none of them, so callers hold on to the returned ids to
 * cancel or stop a single one.
 */
#include "engine/core/behaviour.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::~Behaviour() = default;

InvokeId Behaviour::Invoke(double seconds, std::function<void()> fn) {
    return world().AddInvoke(this, seconds, std::move(fn));
}
void Behaviour::CancelInvoke(InvokeId id) { world().CancelInvoke(this, id); }
void Behaviour::CancelInvokes() { world().CancelInvokes(this); }
bool Behaviour::IsInvoking() const { return world().HasInvokes(this); }

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("StartRoutine on " + element()->Path() + ": the element is inactive; routine dropped");
        return 0;
    }
    return world().StartRoutine(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) { world().StopRoutine(this, id); }
void Behaviour::StopAllRoutines() { world().StopRoutines(this); }
// Unlike the stop calls, this passes no owner, so the id alone decides the answer.
bool Behaviour::IsRoutineRunning(RoutineId id) const { return world().IsRoutineRunning(id); }

}  // namespace engine
