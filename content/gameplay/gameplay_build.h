#pragma once
// What the build steps of "GamePlay" share while the scene is put together:
// the level controller they wire everything to.
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/timer.h"
#include "play/ui_manager.h"

struct GamePlayBuild {
  ss::GameObject* controller = nullptr;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  Timer* timer = nullptr;
  ss::GameObject* canvas = nullptr;
  ss::GameObject* city = nullptr;
};

// Small builders shared by the steps.
ss::GameObject* MakeObject(const std::string& name, ss::GameObject* parent, bool active = true);
ss::Text* MakeText(const std::string& name, ss::GameObject* parent, const std::string& text = "");
ss::Button* MakeButton(const std::string& name, ss::GameObject* parent, std::function<void()> onClick);
ss::Slider* MakeSlider(const std::string& name, ss::GameObject* parent, float min, float max, float value);

// The steps, in build order.
void BuildLevelController(GamePlayBuild& b);
void BuildWorld(GamePlayBuild& b);
void BuildHud(GamePlayBuild& b);
void BuildPlayer(GamePlayBuild& b);
void BuildLevels(GamePlayBuild& b);
void BuildRace(GamePlayBuild& b);
void BuildLevelRules(GamePlayBuild& b);
void BuildDialogs(GamePlayBuild& b);
// Places and styles the screen's widgets once they all exist.
void LayoutScreen(GamePlayBuild& b);
void RegisterEnemyTemplates();
void RegisterEffectTemplates();
