/*
 * Turns rows of colours into a table of material sets, indexed by pair and then by skin. The first
 * query builds the whole table through MakeAll and Make; it is then kept, and Skin returns
 * references into it, so they stay valid while the program runs.
 */
#include "content/look/skins.h"

#include <vector>

#include <glm/glm.hpp>

#include "content/look/materials.h"

namespace look {

namespace {

// Rows fill this by position and the five colours share a type, so swapping two still compiles and
// paints the wrong parts.
struct Colors {
  std::string name;
  glm::vec3 paint, mech, head, accent, glow;
};

// Parts meant to match reuse one material: paint serves robot, car and gun, mech robot and wings,
// chrome car and airliner.
SkinSet Make(const std::string& pairName, const Colors& c) {
  std::string n = pairName + " " + c.name;
  SkinSet s;
  s.name = c.name;
  auto paint = Paint(n + " paint", c.paint, 0.7f);
  auto mech = Paint(n + " mechanics", c.mech, 0.35f);
  auto head = Paint(n + " head", c.head, 0.6f);
  auto trim = Paint(n + " trim", {0.07f, 0.07f, 0.08f}, 0.2f);
  auto chrome = Paint(n + " chrome", {0.78f, 0.80f, 0.84f}, 0.9f);
  s.robot = {paint, mech, head};
  s.car = {paint, trim, Glass(n + " glass"), Glow(n + " lights", {1, 1, 1}, 1.2f), chrome};
  s.wings = {Paint(n + " wing", c.accent, 0.6f), mech};
  s.airliner = {chrome, Glow(n + " exhaust", c.glow, 1.5f)};
  s.gun = {Paint(n + " gun metal", {0.16f, 0.17f, 0.19f}, 0.5f), paint};
  return s;
}

std::vector<std::vector<SkinSet>> MakeAll() {
  // Push order sets the skin number, so append new skins to keep the old numbers; a fourth pair
  // needs this 3 raised.
  std::vector<std::vector<SkinSet>> all(3);
  all[0].push_back(Make("Limousine", {"Onyx", {0.05f, 0.05f, 0.07f}, {0.55f, 0.57f, 0.62f}, {0.86f, 0.87f, 0.9f},
                                      {0.75f, 0.62f, 0.25f}, {0.4f, 0.8f, 1.0f}}));
  all[0].push_back(Make("Limousine", {"Pearl", {0.90f, 0.89f, 0.86f}, {0.30f, 0.30f, 0.34f}, {0.95f, 0.80f, 0.40f},
                                      {0.85f, 0.70f, 0.30f}, {1.0f, 0.7f, 0.3f}}));
  all[0].push_back(Make("Limousine", {"Royal Red", {0.55f, 0.04f, 0.07f}, {0.22f, 0.22f, 0.26f}, {0.85f, 0.86f, 0.9f},
                                      {0.15f, 0.15f, 0.18f}, {1.0f, 0.4f, 0.2f}}));
  all[1].push_back(Make("Sports car", {"Racing Yellow", {1.0f, 0.74f, 0.04f}, {0.16f, 0.16f, 0.19f}, {0.85f, 0.87f, 0.9f},
                                       {0.10f, 0.10f, 0.12f}, {1.0f, 0.6f, 0.2f}}));
  all[1].push_back(Make("Sports car", {"Electric Blue", {0.05f, 0.32f, 0.95f}, {0.62f, 0.64f, 0.7f}, {0.92f, 0.93f, 0.96f},
                                       {0.95f, 0.95f, 0.97f}, {0.3f, 0.8f, 1.0f}}));
  all[1].push_back(Make("Sports car", {"Venom Green", {0.30f, 0.80f, 0.12f}, {0.14f, 0.14f, 0.16f}, {0.20f, 0.20f, 0.22f},
                                       {0.10f, 0.10f, 0.10f}, {0.6f, 1.0f, 0.3f}}));
  all[2].push_back(Make("Truck", {"Hauler", {0.90f, 0.42f, 0.06f}, {0.28f, 0.30f, 0.33f}, {0.80f, 0.82f, 0.86f},
                                  {0.20f, 0.22f, 0.25f}, {1.0f, 0.5f, 0.2f}}));
  return all;
}

const std::vector<std::vector<SkinSet>>& All() {
  static const auto all = MakeAll();
  return all;
}

}  // namespace

int SkinCount(int pair) {
  if (pair < 0 || pair >= static_cast<int>(All().size())) return 0;
  return static_cast<int>(All()[static_cast<size_t>(pair)].size());
}

const SkinSet& Skin(int pair, int skin) {
  const auto& all = All();
  // An unknown pair becomes pair 0 but keeps its skin number: Skin(7, 1) is Pearl, while Skin(2,
  // 1) drops to Hauler. Each list needs at least one entry for this fallback.
  const auto& list = pair >= 0 && pair < static_cast<int>(all.size()) ? all[static_cast<size_t>(pair)] : all[0];
  return skin >= 0 && skin < static_cast<int>(list.size()) ? list[static_cast<size_t>(skin)] : list[0];
}

}  // namespace look
