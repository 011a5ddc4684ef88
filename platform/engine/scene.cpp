/*
 * Keeps the scene list in a function-local static, created on first use, so registration also
 * works from static initialisers.
 */
#include "platform/engine/scene.h"

namespace ss {

std::vector<SceneEntry>& SceneRegistry::Entries() {
  static std::vector<SceneEntry> entries;
  return entries;
}

// A repeated name replaces its entry in place. Build indexes are not compared, so with duplicates
// ByIndex returns the earliest entry.
void SceneRegistry::Register(const std::string& name, int buildIndex, SceneDefinition define) {
  for (auto& e : Entries()) {
    if (e.name == name) {
      e = {name, buildIndex, std::move(define)};
      return;
    }
  }
  Entries().push_back({name, buildIndex, std::move(define)});
}

const SceneEntry* SceneRegistry::ByName(const std::string& name) {
  for (auto& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

const SceneEntry* SceneRegistry::ByIndex(int buildIndex) {
  for (auto& e : Entries())
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const std::vector<SceneEntry>& SceneRegistry::All() { return Entries(); }

}  // namespace ss
