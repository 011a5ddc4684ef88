/*
 * Links nested routines so that one task follows whichever is innermost. Awaiting a routine stores
 * the parent as its continuation and jumps into the child; the child's end jumps back, and leaf
 * moves along each time.
 */
#include "platform/engine/routine.h"

#include "platform/engine/world.h"

namespace ss {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto next = h.promise().continuation;
  if (!next) return std::noop_coroutine();
  if (RoutineTask* t = h.promise().task) t->leaf = next;
  return next;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* t = parent.promise().task;
  handle_.promise().task = t;
  handle_.promise().continuation = parent;
  if (t) t->leaf = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  const TimeState& time = World::Current().time();
  t->leaf = h;
  t->wait = kind;
  t->condition = std::move(condition);
  switch (kind) {
    case WaitKind::Scaled:
      // A deadline of 1.00 noticed at 1.03 makes a following 0.04 s wait end at 1.04, not 1.07.
      t->until = (t->carryScaled >= 0 ? t->carryScaled : time.time) + seconds;
      break;
    case WaitKind::Real:
      t->until = (t->carryReal >= 0 ? t->carryReal : time.unscaledTime) + seconds;
      break;
    case WaitKind::Frame:
      t->frame = time.frameCount;
      break;
    default:
      break;
  }
}

}  // namespace ss
