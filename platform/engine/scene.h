#pragma once
// Scenes are registered by name and build index; content supplies a
// definition that adds build steps. Loading by name runs one step a frame
// behind the current scene, so its progress is honest; loading by index
// builds everything at the end of the current frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ss {

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  bool live = false;  // objects of a scene still being built never wake
};

class SceneBuilder {
 public:
  void Step(std::string label, std::function<void()> build) {
    steps.push_back({std::move(label), std::move(build)});
  }
  struct BuildStep {
    std::string label;
    std::function<void()> build;
  };
  std::vector<BuildStep> steps;
};

using SceneDefinition = std::function<void(SceneBuilder&)>;

struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneDefinition define;
};

class SceneRegistry {
 public:
  static void Register(const std::string& name, int buildIndex, SceneDefinition define);
  static const SceneEntry* ByName(const std::string& name);
  static const SceneEntry* ByIndex(int buildIndex);
  static const std::vector<SceneEntry>& All();

 private:
  static std::vector<SceneEntry>& Entries();
};

// Handed out by an asynchronous load: progress in 0..1 is the share of build
// steps done; isDone once the new scene is live.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

}  // namespace ss
