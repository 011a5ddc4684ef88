/*
 * Registers two scenes under fixed build indexes; each has a single build step that makes a canvas
 * with one text child showing the given label.
 */
#include "content/frontend/placeholder_scenes.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

using namespace ss;

namespace {
void Placeholder(const char* scene, int index, const char* label) {
  // Both lambdas keep the label's pointer, not its characters, so pass text that outlives them,
  // such as a literal.
  SceneRegistry::Register(scene, index, [label](SceneBuilder& sb) {
    sb.Step("screen", [label] {
      GameObject* canvas = CreateObject("Canvas");
      CreateObject("Title", &canvas->transform())->AddComponent<Text>()->text = label;
    });
  });
}
}  // namespace

void RegisterPlaceholderScenes() {
  Placeholder("CarRobotSelection", kCarRobotSelectionBuildIndex, "Main menu: garage, shops and mode selection");
  Placeholder("LevelSelection", kLevelSelectionBuildIndex, "Level selection");
}
