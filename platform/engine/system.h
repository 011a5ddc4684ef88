#pragma once
// An engine system (physics, audio, input, renderer) plugged into the world's
// frame. The world calls the hooks at fixed points of every frame.
namespace ss {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}                 // before anything else of a frame
  virtual void FixedStep(double /*dt*/) {}     // after the behaviours' FixedUpdate
  virtual void EndFrame() {}                   // after LateUpdate
  virtual void Render() {}                     // last, after destruction
};

}  // namespace ss
