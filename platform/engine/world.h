#pragma once
// The world owns every scene object and runs the frame:
//   physics steps (FixedUpdate, then the systems' step and its contacts)
//   -> Update -> resumed routines and due delayed calls -> LateUpdate
//   -> systems' end of frame -> one build step of a loading scene
//   -> destruction of what was marked -> render.
// One world is current at a time; game code reaches it through the free
// functions at the bottom and through Time.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/system.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

namespace ss {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull() { return current_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t) { return Instantiate(t, {0, 0, 0}, {1, 0, 0, 0}); }
  // Destroys a scene object or a component at the end of this frame, or
  // after a delay in scaled seconds.
  void Destroy(Object* target, double delaySeconds = 0);
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(GameObject* root);

  // Finding: only active objects, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // A name, or a path from a root ("Canvas/Pause/Resume").
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o && (includeInactive || o->activeInHierarchy()))
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (o && (includeInactive || o->activeInHierarchy()))
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  std::vector<GameObject*> Roots() const;
  size_t ObjectCount() const;

  // Scenes.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  const Scene& activeScene() const { return *active_; }
  bool loading() const { return static_cast<bool>(loading_); }

  // The frame.
  void Step(double realDeltaSeconds);
  TimeState& time() { return time_; }

  // Systems, owned by the world, called in the order they were added.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systemsByType_[std::type_index(typeid(T))] = raw;
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Delivered to every live behaviour, e.g. when the window loses focus.
  void SendApplicationPause(bool paused);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend struct WaitAwaiter;
  struct Task;
  struct DelayedCall;
  struct PendingLoad;

  void Adopt(std::unique_ptr<GameObject> obj);
  void OnComponentAttached(GameObject& obj, Component& c);
  void ActivateComponents(GameObject& obj);
  void DeactivateComponents(GameObject& obj);
  void MakeLive(Behaviour& b);
  void JoinSteps(Behaviour& b);
  void MakeNotLive(Behaviour& b);
  void WakeAndEnable(Behaviour& b);
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void EndLifeRecursive(GameObject& obj);

  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Behaviour& owner);
  void ResumeRoutines(bool fixedStep);
  void ResumeTask(Task& t);
  void SweepTasks();
  void Schedule(Behaviour& owner, std::function<void()> call, double delay);
  void RunDelayed();

  void RunPendingStarts();
  void FixedPhase();
  void StepLoading();
  void ActivateLoadedScene(std::unique_ptr<Scene> scene, std::vector<GameObject*> roots);
  void FlushDestroyed();
  void CompactLive();
  void RunStep(int step);

  static inline World* current_ = nullptr;

  TimeState time_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* creationScene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<const GameObject*, size_t> objectIndex_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<GameObject>> markedObjects_;
  std::vector<Ref<Component>> markedComponents_;
  // Per step (fixed, frame, late): the live behaviours that have it.
  std::vector<Behaviour*> steps_[Behaviour::kSteps];
  size_t stepHoles_[Behaviour::kSteps] = {0, 0, 0};
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<std::unique_ptr<Task>> tasks_;
  RoutineId nextRoutineId_ = 1;
  std::vector<DelayedCall> delayed_;
  unsigned long delayedSeq_ = 0;
  int buildDepth_ = 0;
  std::vector<GameObject*> building_;
  std::unique_ptr<PendingLoad> loading_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
};

// Game-facing shorthands on the current world.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
void Destroy(Object* target, double delaySeconds = 0);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* Find(std::string_view nameOrPath);

}  // namespace ss
