#pragma once
// Animation events reach behaviours through a typed table instead of lookup by
// name at run time: a behaviour that wants clip events also derives from
// AnimationEventReceiver and registers its receivers, typically in its
// constructor:
//
//   class SuperPowerScript : public Behaviour, public AnimationEventReceiver {
//     SuperPowerScript() { RegisterAnimationEvent("KickCollider", &SuperPowerScript::KickCollider); }
//   };
//
// When a clip reaches an event, the animator calls every receiver of that name
// on the behaviours of its own object.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ss {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  // Runs the receiver registered under `name`; false when there is none.
  bool ReceiveAnimationEvent(std::string_view name) {
    for (auto& [n, fn] : receivers_)
      if (n == name) {
        fn();
        return true;
      }
    return false;
  }
  bool HasAnimationEvent(std::string_view name) const {
    for (auto& r : receivers_)
      if (r.first == name) return true;
    return false;
  }

 protected:
  void RegisterAnimationEvent(std::string name, std::function<void()> fn) {
    receivers_.emplace_back(std::move(name), std::move(fn));
  }
  template <class T>
  void RegisterAnimationEvent(std::string name, void (T::*fn)()) {
    T* self = static_cast<T*>(this);
    RegisterAnimationEvent(std::move(name), [self, fn] { (self->*fn)(); });
  }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> receivers_;
};

}  // namespace ss
