/*
 * Registers the actions that scripts can `call`. Those on the GameManager go through OnLevel,
 * which looks up the instance at each call, so registering needs no level and the action returns
 * false while there is none.
 */
#include "app/script_actions.h"

#include "app/script.h"
#include "play/game_manager.h"
#include "play/ui_manager.h"

namespace {

template <class F>
Script::Action OnLevel(F f) {
  return [f](double n) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return false;
    f(*gm, n);
    return true;
  };
}

}  // namespace

void RegisterScriptActions() {
  Script::AddAction("UpdateObjective", OnLevel([](GameManager& gm, double) { gm.UpdateObjective(); }));
  // The number is cut toward zero: 2.9 adds 2, and a call without one passes 0.
  Script::AddAction("update_points", OnLevel([](GameManager& gm, double n) { gm.update_points(static_cast<int>(n)); }));
  Script::AddAction("ReducePlayerHealth",
                    OnLevel([](GameManager& gm, double n) { gm.ReducePlayerHealth(static_cast<float>(n)); }));
  Script::AddAction("DontHarm", OnLevel([](GameManager& gm, double) { gm.DontHarm(); }));
  Script::AddAction("play_voice_over_sound", [](double) {
    UIManager* ui = UIManager::instance.get();
    if (ui) ui->play_voice_over_sound();
    return ui != nullptr;
  });
}
