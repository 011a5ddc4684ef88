// The cost of the frame loop itself: 10,000 behaviours' frame updates through
// the world, beside a plain loop of virtual calls on the same 10,000
// behaviours, so that both pay the same memory layout and only the loop's
// own work shows in the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/engine/world.h"

namespace {

constexpr int kCount = 10000;

struct Counter : ss::Behaviour {
  long n = 0;
  void Update() override { ++n; }
};

void BM_WorldFrame(benchmark::State& state) {
  ss::World world;
  world.time().timeScale = 0;  // frame updates only: no physics steps
  for (int i = 0; i < kCount; ++i) world.CreateObject("b")->AddComponent<Counter>();
  world.Step(1.0 / 60);
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  ss::World world;
  std::vector<ss::Behaviour*> items;
  for (int i = 0; i < kCount; ++i) items.push_back(world.CreateObject("b")->AddComponent<Counter>());
  for (auto _ : state) {
    for (ss::Behaviour* b : items) b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_WorldFrame);
BENCHMARK(BM_PlainVirtualLoop);

// Prints the ratio of the two after the usual table.
}  // namespace

int main(int argc, char** argv) {
  return ss::bench::RunWithRatios(argc, argv, {{"frame loop / plain virtual loop (target <= 1.5)", {"BM_WorldFrame", "BM_PlainVirtualLoop"}}});
}
