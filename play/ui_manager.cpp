#include "play/ui_manager.h"

#include "platform/engine/time.h"
#include "platform/engine/trace.h"
#include "play/game_manager.h"

using namespace ss;

void UIManager::Awake() {
  instance = this;
  Time::SetTimeScale(1);
  gameManager = gameObject().GetComponent<GameManager>();
}

Routine UIManager::GameOverUI(bool result, float delayTime) {
  Trace::Event("game_over_ui", {{"result", result}, {"delay", delayTime}, {"acts", gameOverOnce}});
  if (!gameOverOnce) co_return;
  gameOverOnce = false;
  co_await Seconds(delayTime);
  Trace::Event("game_over_shown", {{"result", result}});
}
