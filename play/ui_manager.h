#pragma once
// The in-level user interface: result dialogs, coin award, pause and the
// ways out of a level. This holds its fields and the result hand-over; the
// dialogs' full flow is built on top of it.
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GameManager;

class UIManager : public ss::Behaviour {
 public:
  using ObjectRef = ss::Ref<ss::GameObject>;
  using Clip = std::shared_ptr<ss::AudioClip>;

  static inline ss::Ref<UIManager> instance;
  std::vector<ObjectRef> Controls;
  ObjectRef PauseDialouge;
  ObjectRef LoadingDialouge;
  ss::Ref<ss::Image> LoadingFiller;
  ObjectRef WinDialouge;
  ObjectRef LoseDialouge;
  ObjectRef Next;
  bool gameOverOnce = true;
  Clip loseAud;
  std::vector<ss::Ref<ss::AudioSource>> stopAudios;
  std::shared_ptr<ss::AsyncOperation> asyncLevelLoad;
  ObjectRef Crosshair_obj;
  ss::Ref<ss::Text> game_win_coins_text;
  ObjectRef double_coins_btn;
  std::vector<Clip> voice_overs;
  ss::Ref<ss::AudioSource> voice_over_AS;
  bool clicked = false;
  std::vector<ObjectRef> levelendbuttons;
  ss::Ref<ss::AudioSource> coins_counter;
  Clip coins_counter_clip;

  void Awake() override;

  // The level is over: result true = won. Only the first call in a play
  // acts; the result shows after delayTime seconds of game time.
  ss::Routine GameOverUI(bool result, float delayTime);

 protected:
  ss::Ref<GameManager> gameManager;
};
