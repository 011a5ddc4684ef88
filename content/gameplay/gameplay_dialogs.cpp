// The level UI's dialogs and buttons: pause, won and lost, the loading screen
// with its bar, the coin label, and the race result's buttons. Every button
// has a name a script can click ("Canvas/WinDialog/Buttons/NextButton").
#include <functional>

#include "content/gameplay/gameplay_build.h"
#include "platform/audio/sound_synth.h"
#include "platform/ui/image.h"

using namespace ss;

namespace {

// A button that calls one of the level UI's or level controller's operations.
template <class T>
void Bind(const std::string& name, GameObject* parent, T* target, void (T::*op)()) {
  Ref<T> t(target);
  MakeButton(name, parent, [t, op] {
    if (T* p = t.get()) (p->*op)();
  });
}

// Restart, menu, level selection: the ways out every dialog offers.
void Exits(GameObject* dialog, UIManager* ui) {
  Bind("RestartButton", dialog, ui, &UIManager::Restart);
  Bind("MenuButton", dialog, ui, &UIManager::Menu);
  Bind("LevelSelectionButton", dialog, ui, &UIManager::goto_level_selection);
}

}  // namespace

void BuildDialogs(GamePlayBuild& b) {
  UIManager& ui = *b.ui;
  GameManager& gm = *b.gm;
  GameObject* c = b.canvas;

  if (Button* pause = gm.pauseButton ? gm.pauseButton->GetComponent<Button>() : nullptr) {
    Ref<UIManager> rui(b.ui);
    pause->AddListener([rui] {
      if (rui) rui->Pause();
    });
  }
  GameObject* paused = MakeObject("PauseDialog", c);
  Bind("ResumeButton", paused, b.ui, &UIManager::Resume);
  Exits(paused, b.ui);
  Bind("ModeSelectionButton", paused, b.ui, &UIManager::Menu_mode_selection);
  paused->SetActive(false);
  ui.PauseDialouge = paused;

  // Won: the coins count up first, then the buttons appear. The next-level
  // button sits inside the group so that hiding it on the last level holds
  // when the group is shown again.
  GameObject* won = MakeObject("WinDialog", c);
  MakeText("Title", won, "Level complete!");
  Text* coins = MakeText("CoinLabel", won, "0");
  ui.game_win_coins_text = coins;
  ui.coins_counter = coins->gameObject().AddComponent<AudioSource>();
  ui.coins_counter_clip = SoundSynth::Get("coin_tick");
  Bind("DoubleCoinsButton", won, b.ui, &UIManager::CallForReward);
  ui.double_coins_btn = won->transform().Find("DoubleCoinsButton")->gameObject();
  GameObject* buttons = MakeObject("Buttons", won);
  Bind("NextButton", buttons, b.ui, &UIManager::newnextlevellistner);
  ui.Next = buttons->transform().Find("NextButton")->gameObject();
  Exits(buttons, b.ui);
  ui.levelendbuttons = {buttons};
  won->SetActive(false);
  ui.WinDialouge = won;

  GameObject* lost = MakeObject("LoseDialog", c);
  MakeText("Title", lost, "Mission failed");
  Exits(lost, b.ui);
  lost->SetActive(false);
  ui.LoseDialouge = lost;

  GameObject* loading = MakeObject("LoadingDialog", c);
  MakeText("Label", loading, "Loading...");
  Image* bar = MakeObject("Bar", loading)->AddComponent<Image>();
  bar->filled = true;
  bar->fillAmount = 0;
  bar->color = {0.2f, 0.8f, 0.3f, 1};
  ui.LoadingFiller = bar;
  loading->SetActive(false);
  ui.LoadingDialouge = loading;

  if (GameObject* race = gm.multiplayer_new_screen.get()) {
    Bind("NextButton", race, b.ui, &UIManager::newnextlevellistner);
    Bind("MenuButton", race, b.ui, &UIManager::Menu);
    Bind("CloseButton", race, b.gm, &GameManager::off_multiplayer_race_end);
  }

  ui.Controls = {gm.robotPlayerCanvas, gm.vehiclePlayerCanvas, gm.flyingCarCanvas, gm.joystickRegion};
  ui.Crosshair_obj = gm.Crosshair_obj;
  ui.loseAud = SoundSynth::Get("loss");
  ui.voice_over_AS = MakeObject("VoiceOver", b.controller)->AddComponent<AudioSource>();
  for (const char* remark : {"hit", "robot_gun", "horn"}) ui.voice_overs.push_back(SoundSynth::Get(remark));
}
