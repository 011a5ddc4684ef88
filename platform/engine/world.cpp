/*
 * Runs the game world one frame at a time: Step advances the clocks, then takes behaviours, engine
 * systems, coroutines, delayed calls and scene loading through a fixed order. Game objects live in
 * a slot list, and started behaviours sit in one list per kind of step, so a pass just walks its
 * list. Game code may create, disable or destroy things in the middle of any pass, so removal only
 * empties a slot and parks the memory in a graveyard. FlushDestroyed closes the gaps and frees the
 * memory near the end of the frame, when no pass is walking the lists.
 */
#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/trace.h"

namespace ss {

namespace {
// Slack for clocks that are sums of doubles. Ten additions of 0.1 give 0.9999999999999999, which
// still has to meet a deadline of 1.0.
constexpr double kEps = 1e-9;
constexpr int kMaxStepsPerFrame = 10;  // a long frame drops physics backlog instead of spiralling

// The object of `top` and everything below it, parents before children.
std::vector<GameObject*> Subtree(Transform& top) {
  std::vector<GameObject*> out;
  std::vector<Transform*> stack{&top};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(&t->gameObject());
    const auto& kids = t->children();
    // Pushed in reverse, so the first child is popped first and the result keeps sibling order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}
}  // namespace

// Held through unique_ptr because the coroutine's promise keeps the address of rt, which must not
// move when tasks_ grows. ownerRaw serves only for comparing addresses; owner tells whether the
// behaviour still exists.
struct World::Task {
  RoutineTask rt;
  Ref<Behaviour> owner;
  const Behaviour* ownerRaw = nullptr;
  RoutineId id = 0;
};

// Holds either a call with its owner or a destroyTarget. The deadline is on the scaled clock, and
// seq keeps entries with equal deadlines in the order they were scheduled.
struct World::DelayedCall {
  Ref<Behaviour> owner;
  std::function<void()> call;
  Ref<Object> destroyTarget;  // set for a delayed destruction instead of a call
  double until = 0;
  unsigned long seq = 0;
};

// next is the index of the first build step not yet run. Setting immediate makes StepLoading run
// the remaining steps in one go.
struct World::PendingLoad {
  const SceneEntry* entry = nullptr;
  std::unique_ptr<Scene> scene;
  SceneBuilder builder;
  size_t next = 0;
  long startFrame = 0;
  bool immediate = false;
  std::shared_ptr<AsyncOperation> op;
};

World::World() {
  active_ = std::make_unique<Scene>();
  active_->live = true;
  persistent_ = std::make_unique<Scene>();
  persistent_->name = "persistent";
  persistent_->live = true;
  creationScene_ = active_.get();
  current_ = this;
}

World::~World() {
  World* previous = current_;
  // OnDestroy handlers may reach the engine through Current(), so it must name this world during
  // teardown, even if another one was current.
  current_ = this;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (auto& o = objects_[i]; o && o->Alive() && !o->transform().parent()) DestroyNow(*o);
  for (auto& t : tasks_) t->rt.cancelled = true;
  // Coroutine frames are destroyed while the objects their locals may point to still have their
  // memory.
  SweepTasks();
  graveyard_.clear();
  objects_.clear();
  systems_.clear();
  current_ = previous == this ? nullptr : previous;
}

World& World::Current() {
  // Game code touching the engine with no world running (a plain unit test)
  // gets one that lives for the rest of the process, rather than a crash.
  static World* fallback = nullptr;
  if (!current_) {
    // The constructor already sets current_. The assignment below matters when an existing
    // fallback is taken up again after another world has ended.
    if (!fallback) fallback = new World();
    current_ = fallback;
  }
  return *current_;
}

// ---- objects -------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
  // A child joins its parent's scene. A top-level object joins creationScene_, which is the scene
  // under construction while StepLoading runs a build step.
  Scene* scene = parent ? parent->gameObject().scene() : creationScene_;
  std::unique_ptr<GameObject> obj(new GameObject(*this, scene, std::move(name)));
  GameObject* raw = obj.get();
  // Inside Instantiate the object is only noted here; the outermost Instantiate call wakes it.
  if (buildDepth_ > 0) {
    raw->building_ = true;
    building_.push_back(raw);
  }
  Adopt(std::move(obj));
  if (parent) {
    raw->transform().SetParent(parent, false);
  } else {
    raw->RefreshActive();
  }
  return raw;
}

void World::Adopt(std::unique_ptr<GameObject> obj) {
  // The index must be taken before the push, while size() is still the new object's slot.
  // DestroyNow uses it to find the slot without a search.
  objectIndex_[obj.get()] = objects_.size();
  objects_.push_back(std::move(obj));
}

GameObject* World::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  if (!t.build) return nullptr;
  // A counter rather than a flag, because a builder may instantiate other templates. Only the
  // return to zero wakes what was built.
  ++buildDepth_;
  GameObject* root = t.build();
  --buildDepth_;
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    // Position and rotation are in world space even with a parent, so this must follow SetParent.
    root->transform().SetPositionAndRotation(position, rotation);
  }
  if (buildDepth_ == 0) {
    // The hierarchy is complete: now it may wake, top down.
    std::vector<GameObject*> built;
    // Waking runs game code that may call Instantiate again and fill building_ anew, so this batch
    // is moved out first.
    built.swap(building_);
    // The whole batch is unflagged before the first refresh, so an object that wakes early does
    // not find later parts of its hierarchy still marked as building.
    for (GameObject* o : built) o->building_ = false;
    for (GameObject* o : built)
      if (o->Alive()) o->RefreshActive();
  }
  return root;
}

// Only marks the target; FlushDestroyed does the work near the end of the frame. With a delay,
// RunDelayed calls this again without one, so even a timed destruction ends in a flush. Marking
// twice is harmless, because the functions that destroy return when the target is no longer alive.
void World::Destroy(Object* target, double delaySeconds) {
  if (!target || !target->Alive()) return;
  if (delaySeconds > 0) {
    DelayedCall d;
    d.destroyTarget = Ref<Object>(target);
    d.until = time_.time + delaySeconds;
    d.seq = delayedSeq_++;
    delayed_.push_back(std::move(d));
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    markedObjects_.emplace_back(go);
  } else if (auto* t = dynamic_cast<Transform*>(target)) {
    // Must be tested before Component, since a Transform is one too. Destroying a transform means
    // destroying its whole object.
    markedObjects_.emplace_back(&t->gameObject());
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    markedComponents_.emplace_back(c);
  }
}

// Handlers run before this returns, but the memory stays in the graveyard until the next flush, so
// a behaviour may destroy itself here and still return from its own method.
void World::DestroyImmediate(Object* target) {
  if (!target || !target->Alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target))
    DestroyNow(*go);
  else if (auto* t = dynamic_cast<Transform*>(target))
    DestroyNow(t->gameObject());
  else if (auto* c = dynamic_cast<Component*>(target))
    DestroyComponentNow(*c);
}

void World::DontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  // Starts from the root even when given a child, because a scene change destroys whole
  // hierarchies from their top-level objects.
  for (GameObject* o : Subtree(*root->transform().root())) o->scene_ = persistent_.get();
}

void World::DestroyNow(GameObject& obj) {
  if (!obj.Alive() || obj.destroying_) return;
  // Taken before any handler runs, so re-parenting inside OnDisable or OnDestroy does not change
  // which objects die.
  std::vector<GameObject*> subtree = Subtree(obj.transform());
  // Set before the first handler, so a handler that destroys this same object again returns at the
  // check above.
  obj.destroying_ = true;
  obj.RefreshActive();  // OnDisable down the subtree, routines end
  for (GameObject* o : subtree) {
    o->destroying_ = true;
    // Indexed, with the size read on each turn, because a handler may add components and move the
    // array.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
      if (!b) continue;
      MakeNotLive(*b);
      StopRoutinesOf(*b);
      // A behaviour that never had its Awake gets no OnDestroy either.
      if (b->awoken_) b->OnDestroy();
    }
  }
  obj.transform().DetachFromParent();
  // Lives end in a second pass, so every OnDestroy in the hierarchy above could still use the
  // other objects of the subtree.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) c->EndLife();
    o->EndLife();
    auto it = objectIndex_.find(o);
    if (it != objectIndex_.end()) {
      // The slot stays behind as null rather than being erased. Loops over objects_ further up the
      // stack and the indices in objectIndex_ therefore remain valid until FlushDestroyed
      // compacts.
      graveyard_.push_back(std::move(objects_[it->second]));
      objectIndex_.erase(it);
    }
  }
}

void World::DestroyComponentNow(Component& c) {
  if (!c.Alive()) return;
  if (dynamic_cast<Transform*>(&c)) {
    // An object cannot go on without its transform, so the whole object goes.
    DestroyNow(c.gameObject());
    return;
  }
  GameObject& owner = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    MakeNotLive(*b);
    StopRoutinesOf(*b);
    if (b->awoken_) b->OnDestroy();
  }
  c.EndLife();
  auto& list = owner.components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Ownership moves to the graveyard because the component may be running the very method that
      // led here.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

// ---- lifecycle -----------------------------------------------------------

void World::OnComponentAttached(GameObject& obj, Component& c) {
  // On an inactive object the behaviour sleeps until ActivateComponents reaches it.
  if (!obj.activeInHierarchy_) return;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) WakeAndEnable(*b);
}

void World::ActivateComponents(GameObject& obj) {
  // Both conditions are read again on each turn, since Awake or OnEnable may add components or
  // switch the object off. A behaviour that was already woken when attached passes through
  // WakeAndEnable without effect.
  for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy_; ++i)
    if (auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get())) WakeAndEnable(*b);
}

void World::DeactivateComponents(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get())) {
      MakeNotLive(*b);
      StopRoutinesOf(*b);
    }
  }
}

void World::WakeAndEnable(Behaviour& b) {
  // Awake runs once, even for a disabled behaviour. The flag is set first so that a nested wake
  // does not repeat it.
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Tested after Awake, which may have disabled or destroyed the behaviour, deactivated its
  // object, or already made it live.
  if (b.live_ || !b.enabled_ || !b.Alive() || !b.gameObject().activeInHierarchy_) return;
  MakeLive(b);
  b.OnEnable();
}

// A live behaviour joins the step lists once it has started, so the frame
// loop never has to ask.
void World::MakeLive(Behaviour& b) {
  b.live_ = true;
  // A behaviour that is enabled again after its Start rejoins at once, at the end of the lists; a
  // new one queues for RunPendingStarts.
  if (b.started_)
    JoinSteps(b);
  else
    pendingStarts_.emplace_back(&b);
}

void World::JoinSteps(Behaviour& b) {
  for (int s = 0; s < Behaviour::kSteps; ++s) {
    // A negative stepIndex_ means not listed, so a behaviour never enters a list twice. skips_ is
    // filled in once RunStep has found a step to be empty.
    if (b.skips_[s] || b.stepIndex_[s] >= 0) continue;
    b.stepIndex_[s] = static_cast<long>(steps_[s].size());
    steps_[s].push_back(&b);
  }
}

void World::MakeNotLive(Behaviour& b) {
  if (!b.live_) return;
  // Cleared before OnDisable runs, so a nested call returns above and the handler does not run
  // twice.
  b.live_ = false;
  for (int s = 0; s < Behaviour::kSteps; ++s) {
    if (b.stepIndex_[s] < 0) continue;
    // Emptied, not erased: RunStep may be walking this list by index, and erasing would shift a
    // behaviour past it.
    steps_[s][static_cast<size_t>(b.stepIndex_[s])] = nullptr;
    b.stepIndex_[s] = -1;
    ++stepHoles_[s];
  }
  b.OnDisable();
}

void World::RunPendingStarts() {
  // A Start may create behaviours that need a Start of their own, and each round takes the ones
  // queued by the last. After 16 rounds the rest wait for the next call, so an endless chain
  // cannot hang the frame.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStarts_);
    for (auto& r : batch) {
      Behaviour* b = r.get();
      // A behaviour switched on, off and on again before its Start is queued twice; started_ stops
      // the second entry. One that is off now queues again when it is next made live.
      if (!b || !b->live_ || b->started_) continue;
      b->started_ = true;
      b->Start();
      // Start may have disabled its own behaviour.
      if (b->live_) JoinSteps(*b);
    }
  }
}

// Closes the holes while keeping call order: a list of A, null, B becomes A, B, and B's index goes
// from 2 to 1. It must not run during RunStep, whose position in the list would no longer fit.
void World::CompactLive() {
  for (int s = 0; s < Behaviour::kSteps; ++s) {
    if (stepHoles_[s] == 0) continue;
    auto& list = steps_[s];
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->stepIndex_[s] = static_cast<long>(w);
      list[w++] = list[i];
    }
    list.resize(w);
    stepHoles_[s] = 0;
  }
}

// Calls one step on every live behaviour that has it. A behaviour whose step
// turns out to be the empty base one leaves the list for good. Behaviours
// made live during the pass wait for the next one (their Start comes first).
void World::RunStep(int step) {
  auto& list = steps_[step];
  // Fixed up front, so behaviours appended during the pass are left for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b) continue;
    switch (step) {
      case Behaviour::kFixedStep: b->FixedUpdate(); break;
      case Behaviour::kFrameStep: b->Update(); break;
      default: b->LateUpdate(); break;
    }
    // If the behaviour was disabled during its own step, MakeNotLive has already emptied the slot
    // and counted the hole. The comparison keeps it from being counted twice.
    if (b->skips_[step] && list[i] == b) {
      list[i] = nullptr;
      b->stepIndex_[step] = -1;
      ++stepHoles_[step];
    }
  }
}

// ---- routines and delayed calls -----------------------------------------

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return 0;
  // An id of 0 means nothing was started; that covers an invalid routine as well as a dead or
  // inactive owner.
  if (!owner.Alive() || !owner.gameObject().activeInHierarchy()) return 0;
  auto task = std::make_unique<Task>();
  Task* raw = task.get();
  // The task now owns the coroutine handle, and SweepTasks destroys it.
  raw->rt.root = routine.Release();
  raw->rt.leaf = raw->rt.root;
  raw->rt.root.promise().task = &raw->rt;
  raw->owner = Ref<Behaviour>(&owner);
  raw->ownerRaw = &owner;
  raw->id = nextRoutineId_++;
  // Listed before the first resume, so that code in the routine's opening part can already stop it
  // through its owner. That part runs before StartRoutine returns.
  tasks_.push_back(std::move(task));
  ResumeTask(*raw);
  return raw->id;
}

void World::ResumeTask(Task& t) {
  if (t.rt.cancelled || t.rt.running) return;
  // Keeps the routine from being resumed from within itself, and keeps SweepTasks from destroying
  // a coroutine that is still executing.
  t.rt.running = true;
  // Cleared first, so a routine that suspends without naming a wait is simply ready at the next
  // frame pass.
  t.rt.wait = WaitKind::None;
  t.rt.leaf.resume();
  t.rt.running = false;
  // The carried deadlines hold for this one resume only; -1 means none.
  t.rt.carryScaled = t.rt.carryReal = -1;
  // A finished routine takes the same way out as a stopped one: marked here, freed by SweepTasks.
  if (t.rt.root.done()) t.rt.cancelled = true;
}

void World::StopRoutine(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->rt.cancelled = true;
}

void World::StopRoutinesOf(const Behaviour& owner) {
  for (auto& t : tasks_)
    if (t->ownerRaw == &owner) t->rt.cancelled = true;
}

void World::ResumeRoutines(bool fixedStep) {
  // Routines started during this pass have already run their opening part, so they are not visited
  // until the next pass.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    if (t.rt.cancelled || t.rt.running) continue;
    Behaviour* owner = t.owner.get();
    // Tests the object's activity, not whether the behaviour is enabled, so a disabled behaviour
    // on an active object keeps its routines.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      t.rt.cancelled = true;
      continue;
    }
    bool ready = false;
    switch (t.rt.wait) {
      case WaitKind::FixedStep:
        ready = fixedStep;
        break;
      case WaitKind::Frame:
        ready = !fixedStep && time_.frameCount > t.rt.frame;
        break;
      case WaitKind::Scaled:
        ready = !fixedStep && time_.time + kEps >= t.rt.until;
        // Passes on the planned deadline rather than the clock: a wait until 1.00 that resumes at
        // 1.013 carries 1.00.
        if (ready) t.rt.carryScaled = t.rt.until;
        break;
      case WaitKind::Real:
        ready = !fixedStep && time_.unscaledTime + kEps >= t.rt.until;
        if (ready) t.rt.carryReal = t.rt.until;
        break;
      case WaitKind::Condition:
        // A wait without a condition counts as met. Conditions are polled once a frame, never in a
        // physics step.
        ready = !fixedStep && (!t.rt.condition || t.rt.condition());
        break;
      case WaitKind::None:
        ready = !fixedStep;
        break;
    }
    if (ready) ResumeTask(t);
  }
}

void World::SweepTasks() {
  auto dead = [](const std::unique_ptr<Task>& t) { return t->rt.cancelled && !t->rt.running; };
  for (auto& t : tasks_)
    if (dead(t) && t->rt.root) {
      // The handle is taken out of the task before it is destroyed, so the task never holds a
      // dangling one.
      auto root = std::exchange(t->rt.root, {});
      root.destroy();
    }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), dead), tasks_.end());
}

void World::Schedule(Behaviour& owner, std::function<void()> call, double delay) {
  DelayedCall d;
  d.owner = Ref<Behaviour>(&owner);
  d.call = std::move(call);
  // A negative delay counts as zero. Zero is due at the next RunDelayed even while the time scale
  // is 0, because the deadline equals the stopped clock.
  d.until = time_.time + std::max(0.0, delay);
  d.seq = delayedSeq_++;
  delayed_.push_back(std::move(d));
}

void Behaviour::CancelInvoke() {
  // Pending calls are matched by owner; destruction cancels them the same way.
  World& w = gameObject().world();
  w.delayed_.erase(std::remove_if(w.delayed_.begin(), w.delayed_.end(),
                                  [this](const World::DelayedCall& d) { return d.owner.get() == this; }),
                   w.delayed_.end());
}

void World::RunDelayed() {
  // Entries are sorted out before any call runs. A call that schedules another therefore adds to
  // delayed_ without disturbing this loop, and the new one waits for a later frame.
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> keep;
  for (auto& d : delayed_) {
    // The entry's kind decides which reference must still be alive; the other one was never set.
    bool dead = d.call ? !d.owner : !d.destroyTarget;
    if (dead) continue;
    if (time_.time + kEps >= d.until)
      due.push_back(std::move(d));
    else
      keep.push_back(std::move(d));
  }
  delayed_.swap(keep);
  // Entries due in the same frame run by deadline, not by order of scheduling: one set for 1.2 and
  // then one for 1.1 run as 1.1, 1.2.
  std::sort(due.begin(), due.end(),
            [](const DelayedCall& a, const DelayedCall& b) { return a.until != b.until ? a.until < b.until : a.seq < b.seq; });
  for (auto& d : due) {
    if (d.destroyTarget) {
      Destroy(d.destroyTarget.get());
    } else if (d.owner) {
      d.call();
    }
  }
}

// ---- finding -------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
  // Returns the first match in creation order, which compaction preserves. Null slots belong to
  // objects destroyed since the last flush.
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (o && o->activeInHierarchy() && o->name == nameOrPath) return o.get();
    return nullptr;
  }
  // "Enemy/Gun/Tip" splits into "Enemy" and "Gun/Tip". The head may be any active object, not just
  // a root, and if the rest is not found below it, the next object of that name is tried.
  std::string_view head = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  for (auto& o : objects_) {
    if (!o || !o->activeInHierarchy() || o->name != head) continue;
    if (Transform* t = o->transform().Find(rest); t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && o->scene() == active_.get()) out.push_back(o.get());
  return out;
}

// Counted from the index, because objects_ may still hold empty slots.
size_t World::ObjectCount() const { return objectIndex_.size(); }

// ---- scenes --------------------------------------------------------------

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
  const SceneEntry* entry = SceneRegistry::ByName(name);
  if (!entry) {
    Trace::Event("scene_load_failed", {{"scene", name}, {"reason", "no scene of that name"}});
    return nullptr;
  }
  if (loading_) {
    // One load at a time: a second request joins the one under way.
    Trace::Event("scene_load_ignored", {{"scene", name}, {"loading", loading_->entry->name}});
    return loading_->op;
  }
  loading_ = std::make_unique<PendingLoad>();
  loading_->entry = entry;
  loading_->scene = std::make_unique<Scene>();
  loading_->scene->name = entry->name;
  loading_->scene->buildIndex = entry->buildIndex;
  loading_->startFrame = time_.frameCount;
  loading_->op = std::make_shared<AsyncOperation>();
  // Only collects the build steps. The first of them runs in StepLoading.
  entry->define(loading_->builder);
  Trace::Event("scene_load", {{"scene", entry->name}, {"index", entry->buildIndex}, {"async", true}});
  return loading_->op;
}

bool World::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  if (!op) return false;
  // The flag goes on whichever load is under way, so if an earlier one was joined, that one is
  // completed in the next StepLoading.
  loading_->immediate = true;
  return true;
}

bool World::LoadScene(int buildIndex) {
  const SceneEntry* entry = SceneRegistry::ByIndex(buildIndex);
  if (!entry) {
    Trace::Event("scene_load_failed", {{"index", buildIndex}, {"reason", "no scene at that build index"}});
    return false;
  }
  return LoadScene(entry->name);
}

void World::StepLoading() {
  if (!loading_) return;
  PendingLoad& l = *loading_;
  auto& steps = l.builder.steps;
  // Top-level objects made by a build step now join the new scene, which is not live yet.
  creationScene_ = l.scene.get();
  do {
    // The check covers a definition without steps, since the loop body runs at least once.
    if (l.next < steps.size()) steps[l.next++].build();
  } while (l.immediate && l.next < steps.size());
  creationScene_ = active_.get();
  // With 3 of 4 steps done this is 0.75. A scene without steps counts as complete instead of
  // dividing by zero.
  l.op->progress = steps.empty() ? 1.0f : static_cast<float>(l.next) / static_cast<float>(steps.size());
  if (l.next < steps.size()) return;

  // Moved out before activation, so that an Awake in the new scene can start another load. l stays
  // valid, as done now owns what it refers to.
  std::unique_ptr<PendingLoad> done = std::move(loading_);
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && o->scene() == done->scene.get() && !o->transform().parent()) roots.push_back(o.get());
  ActivateLoadedScene(std::move(done->scene), std::move(roots));
  done->op->progress = 1.0f;
  done->op->isDone = true;
  // A four-step load requested during Update of frame 100 builds in frames 100 to 103 and reports
  // 3 frames.
  Trace::Event("scene_loaded", {{"scene", done->entry->name}, {"frames", time_.frameCount - done->startFrame}});
}

void World::ActivateLoadedScene(std::unique_ptr<Scene> scene, std::vector<GameObject*> roots) {
  // Nothing of the old scene survives but what was kept on purpose.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (auto& o = objects_[i]; o && o->Alive() && o->scene() == active_.get() && !o->transform().parent())
      DestroyNow(*o);
  // Frees the old Scene, so its objects must have been destroyed before this.
  active_ = std::move(scene);
  // Must come before the roots are refreshed, since objects of a scene that is not live do not
  // wake.
  active_->live = true;
  creationScene_ = active_.get();
  for (GameObject* r : roots)
    if (r->Alive()) r->RefreshActive();
}

// ---- the frame -----------------------------------------------------------

void World::FixedPhase() {
  time_.inFixedStep = true;
  // Behaviours go first so that the systems' step sees what they set, and routines waiting for a
  // physics step then see its result.
  RunStep(Behaviour::kFixedStep);
  for (auto& s : systems_) s->FixedStep(time_.fixedDeltaTime);
  ResumeRoutines(true);
  time_.inFixedStep = false;
}

void World::FlushDestroyed() {
  // Destroying may mark more (OnDestroy handlers); keep going until quiet.
  for (int round = 0; round < 16 && (!markedObjects_.empty() || !markedComponents_.empty()); ++round) {
    // Both lists are swapped out before use, because handlers may mark more while the batch is
    // walked. Marks left after the last round stay for the next frame.
    std::vector<Ref<Component>> comps;
    comps.swap(markedComponents_);
    for (auto& c : comps)
      if (Component* p = c.get()) DestroyComponentNow(*p);
    std::vector<Ref<GameObject>> objs;
    objs.swap(markedObjects_);
    for (auto& o : objs)
      if (GameObject* p = o.get()) DestroyNow(*p);
  }
  SweepTasks();
  // Memory is released only now, after the handlers have run and dead routines are gone.
  graveyard_.clear();
  // The sizes differ exactly when slots were emptied: five slots with two objects gone leave three
  // index entries. Survivors move down in order and their indices are rewritten.
  if (objectIndex_.size() != objects_.size()) {
    size_t w = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (!objects_[i]) continue;
      objectIndex_[objects_[i].get()] = w;
      objects_[w++] = std::move(objects_[i]);
    }
    objects_.resize(w);
  }
  CompactLive();
}

void World::Step(double realDeltaSeconds) {
  current_ = this;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realDeltaSeconds;
  t.unscaledTime += realDeltaSeconds;
  // At a time scale of 0 this is 0, so scaled time stands still and no new physics steps come due,
  // while Update still runs.
  t.deltaTime = realDeltaSeconds * t.timeScale;
  t.time += t.deltaTime;
  Trace::SetStamp(t.frameCount, t.unscaledTime);

  for (auto& s : systems_) s->BeginFrame();
  // Comes before physics, so a new behaviour has its Start before its first FixedUpdate.
  RunPendingStarts();

  int steps = 0;
  // With a fixed step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
  while (t.time - t.fixedTime + kEps >= t.fixedDeltaTime) {
    if (++steps > kMaxStepsPerFrame) {
      // At 0.02 a step, ten steps cover 0.2 seconds. A frame of one second runs those ten and then
      // skips the other 0.8.
      t.fixedTime = t.time;
      break;
    }
    t.fixedTime += t.fixedDeltaTime;
    FixedPhase();
  }
  // Behaviours that became live during the physics steps get their Start before this frame's
  // Update.
  RunPendingStarts();

  RunStep(Behaviour::kFrameStep);

  ResumeRoutines(false);
  RunDelayed();
  SweepTasks();

  RunStep(Behaviour::kLateStep);

  for (auto& s : systems_) s->EndFrame();
  StepLoading();
  // Follows StepLoading so that the objects of a replaced scene are gone before the systems
  // render.
  FlushDestroyed();
  for (auto& s : systems_) s->Render();
}

void World::SendApplicationPause(bool paused) {
  // Targets are gathered first, as references, because a handler may create or destroy objects
  // while the rest are still to be told.
  std::vector<Ref<Behaviour>> targets;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy())
      for (auto* b : o->GetComponents<Behaviour>())
        if (b->enabled()) targets.emplace_back(b);
  for (auto& t : targets)
    if (t) t->OnApplicationPause(paused);
}

// ---- shorthands ----------------------------------------------------------

GameObject* CreateObject(std::string name, Transform* parent) {
  // These free functions go through Current(), so calling one with no world running creates the
  // fallback world.
  return World::Current().CreateObject(std::move(name), parent);
}
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  return World::Current().Instantiate(t, position, rotation, parent);
}
void Destroy(Object* target, double delaySeconds) { World::Current().Destroy(target, delaySeconds); }
GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return World::Current().FindGameObjectsWithTag(tag);
}
GameObject* Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }

}  // namespace ss
