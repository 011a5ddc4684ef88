#include "platform/kits/tween/tween.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace ss {

namespace {

constexpr double kEps = 1e-9;  // the clock is a sum of frame times: arrival must not miss by a rounding

// The moves of one object. Times are on the scaled clock, so arrival is
// exact whatever the frame length; the start point is taken when a move
// begins, not when it is asked for.
class TweenRunner : public Behaviour {
 public:
  struct Move {
    glm::vec3 from{0.0f}, to{0.0f};
    double start = 0, duration = 0;
    bool begun = false;
    bool done = false;
  };
  std::vector<Move> moves;

  void Add(const Move& m) {
    moves.push_back(m);
    // Asked for now with no delay: it begins here, where the object is.
    if (m.start <= Now() + kEps) Begin(moves.size() - 1);
    SetEnabled(true);
  }

  void Update() override {
    const double now = Now();
    for (size_t i = 0; i < moves.size(); ++i)
      if (!moves[i].begun && moves[i].start <= now + kEps) Begin(i);
    for (Move& m : moves) {
      if (!m.begun || m.done) continue;
      double u = now + kEps >= m.start + m.duration ? 1.0 : std::clamp((now - m.start) / m.duration, 0.0, 1.0);
      transform().SetPosition(m.from + (m.to - m.from) * static_cast<float>(u));
      m.done = u >= 1;
    }
    std::erase_if(moves, [](const Move& m) { return m.done; });
    if (moves.empty()) SetEnabled(false);  // idle: out of the frame loop until the next move
  }

  void OnDisable() override { moves.clear(); }

 private:
  double Now() const { return gameObject().world().time().time; }

  void Begin(size_t index) {
    // The newest move wins: drop the ones already running.
    for (size_t i = 0; i < moves.size(); ++i)
      if (i != index && moves[i].begun) moves[i].done = true;
    moves[index].begun = true;
    moves[index].from = transform().position();
  }
};

}  // namespace

void Tween::Move(GameObject* target, const glm::vec3& to, float duration, float delay) {
  if (!target || !target->Alive()) return;
  auto* runner = target->GetComponent<TweenRunner>();
  if (!runner) runner = target->AddComponent<TweenRunner>();
  TweenRunner::Move m;
  m.to = to;
  m.start = target->world().time().time + std::max(0.0f, delay);
  m.duration = std::max(0.0f, duration);
  runner->Add(m);
}

void Tween::Stop(GameObject* target) {
  if (auto* runner = target ? target->GetComponent<TweenRunner>() : nullptr) runner->moves.clear();
}

bool Tween::IsMoving(const GameObject* target) {
  auto* runner = target ? target->GetComponent<TweenRunner>() : nullptr;
  return runner && std::any_of(runner->moves.begin(), runner->moves.end(), [](const auto& m) { return !m.done; });
}

}  // namespace ss
