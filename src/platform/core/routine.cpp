/*
 * Each co_await defined here suspends its coroutine and leaves a RoutineWait in the promise,
 * naming the condition for going on; nothing here resumes a routine. A coroutine frame has one
 * owner at a time, first a Routine and then a RoutineState, whose destructor destroys it.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Clearing the source leaves one owner; otherwise both destructors would destroy the same
        // frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* parentState = parent.promise().state;
    RoutineWait& wait = parent.promise().wait;
    // Without an owning component there is no world to run the child in, so it is dropped
    // unstarted and the parent goes on next frame.
    if (!parentState || !parentState->owner) {
        Routine discard{child};  // destroys the child frame
        wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}, {}};
        return;
    }
    Component& owner = *parentState->owner;
    RoutineHandle h = owner.gameObject().world().StartRoutine(owner, Routine(child));
    wait = RoutineWait{RoutineWait::Kind::Child, 0.0, {}, h.lock()};
    // A child that has already ended leaves nothing to lock, and a Child wait without a child
    // would have no end to watch for.
    if (!wait.child) wait.kind = RoutineWait::Kind::NextFrame;
}

namespace {
// A negative or unusable (NaN) wait is a wait of zero: the routine goes on at the next frame.
double Seconds(float seconds) {
    // The argument order matters: 0.0 < NaN is false, so max returns its first argument, 0.0.
    // Swapped, NaN would pass through.
    return std::max(0.0, double(seconds));
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The wait is stored as a point in time: 0.5 s asked for at 12.0 gives 12.5.
    h.promise().wait = RoutineWait{
        RoutineWait::Kind::ScaledTime, World::current().time().time + Seconds(seconds), {}, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::UnscaledTime,
                                   World::current().time().unscaledTime + Seconds(seconds),
                                   {},
                                   {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0.0, std::move(condition), {}};
}

void WaitWhile::await_suspend(Routine::Handle h) {
    // Negating the predicate lets WaitWhile share the Condition kind with WaitUntil.
    h.promise().wait = RoutineWait{
        RoutineWait::Kind::Condition, 0.0, [c = std::move(condition)] { return !c(); }, {}};
}

}  // namespace engine
