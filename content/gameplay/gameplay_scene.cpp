// "GamePlay": one level of one mode. Built in steps so that its loading bar
// moves honestly.
#include <memory>

#include "content/gameplay/gameplay_build.h"
#include "content/gameplay/gameplay_scene.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

using namespace ss;

// The object is created first and switched off afterwards, so an inactive one is already off when
// the caller adds its components. A null parent makes it a root of the scene.
GameObject* MakeObject(const std::string& name, GameObject* parent, bool active) {
  GameObject* o = CreateObject(name, parent ? &parent->transform() : nullptr);
  if (!active) o->SetActive(false);
  return o;
}

Text* MakeText(const std::string& name, GameObject* parent, const std::string& text) {
  auto* t = MakeObject(name, parent)->AddComponent<Text>();
  t->text = text;
  return t;
}

// An empty onClick adds no listener, which lets a button be made now and wired later.
Button* MakeButton(const std::string& name, GameObject* parent, std::function<void()> onClick) {
  auto* b = MakeObject(name, parent)->AddComponent<Button>();
  if (onClick) b->AddListener(std::move(onClick));
  return b;
}

Slider* MakeSlider(const std::string& name, GameObject* parent, float min, float max, float value) {
  auto* s = MakeObject(name, parent)->AddComponent<Slider>();
  // Both limits are written before SetValue, so the value is set against the new range and not the
  // slider's defaults.
  s->minValue = min;
  s->maxValue = max;
  s->SetValue(value);
  return s;
}

void RegisterGamePlayScene() {
  // LoadLevelTable rejects enemies that have no template, so this must run before the level tables
  // are read.
  RegisterEnemyTemplates();
  RegisterEffectTemplates();
  SceneRegistry::Register("GamePlay", kGamePlayBuildIndex, [](SceneBuilder& sb) {
    // The lambdas share this one build state, and their copies of the pointer keep it alive until
    // the last step is gone. Each load starts with a fresh one.
    auto b = std::make_shared<GamePlayBuild>();
    sb.Step("world", [b] { BuildWorld(*b); });
    sb.Step("level controller", [b] { BuildLevelController(*b); });
    sb.Step("hud", [b] { BuildHud(*b); });
    sb.Step("player", [b] { BuildPlayer(*b); });
    sb.Step("levels", [b] { BuildLevels(*b); });
    sb.Step("race", [b] { BuildRace(*b); });
    sb.Step("rules", [b] { BuildLevelRules(*b); });
    sb.Step("dialogs", [b] { BuildDialogs(*b); });
    sb.Step("layout", [b] { LayoutScreen(*b); });
  });
}

// Fills controller, gm, ui and timer in the build state; a step that reads them must come later.
void BuildLevelController(GamePlayBuild& b) {
  b.controller = MakeObject("LevelController", nullptr);
  b.gm = b.controller->AddComponent<GameManager>();
  b.ui = b.controller->AddComponent<UIManager>();
  b.timer = b.controller->AddComponent<Timer>();
  b.controller->AddComponent<AudioSource>();
  b.gm->playerHealth = 500;
}
