#pragma once
// Timed routines as C++20 coroutines. A routine is started on a behaviour and
// runs at once up to its first wait:
//
//   Routine Typer(std::string text) {
//     for (char c : text) { Append(c); co_await RealSeconds(0.04f); }
//   }
//   StartCoroutine(Typer("..."));
//
// Waits: Seconds (scaled game time), RealSeconds (unaffected by the time
// scale), NextFrame, NextFixedStep, Until(condition), or another Routine
// (runs it inline and resumes when it ends). A routine ends early when its
// behaviour's object is deactivated or destroyed.
//
// Timed waits are drift-free: a wait made right after waking from a wait on
// the same clock counts from that wait's deadline, not from the frame that
// noticed it, so a loop of 0.04 s waits averages 0.04 s at any frame rate.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ss {

struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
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
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs it inline.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, Frame, FixedStep, Scaled, Real, Condition };

// The scheduler's record of one started routine.
struct RoutineTask {
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // innermost routine, the one that is waiting
  WaitKind wait = WaitKind::None;
  double until = 0;
  long frame = 0;  // frame in which a NextFrame wait was made
  std::function<bool()> condition;
  // Deadline of the wait just woken from, per clock; valid during one resume.
  double carryScaled = -1, carryReal = -1;
  bool cancelled = false;
  bool running = false;
};

// Awaitables.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return kind == WaitKind::Condition && condition && condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Seconds(double s) { return {WaitKind::Scaled, s, {}}; }
inline WaitAwaiter RealSeconds(double s) { return {WaitKind::Real, s, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// GCC 12 destroys a lambda temporary of a co_await expression twice when
// the routine is destroyed while it waits - which is how routines end with
// their object - so a capture such as a shared_ptr would be released twice.
// A temporary condition must therefore capture only plain values (this, raw
// pointers, numbers); name the lambda first when it has to hold more.
template <class F>
WaitAwaiter Until(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "Until: a temporary condition may capture only plain values; name the lambda first");
  return {WaitKind::Condition, 0, std::function<bool()>(std::forward<F>(condition))};
}

}  // namespace ss
