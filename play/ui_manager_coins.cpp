// Level UI: the coin count-up, the double-coins video and the unlocking of
// the next level.
#include <charconv>
#include <string>

#include "platform/engine/trace.h"
#include "platform/store/settings.h"
#include "play/ui_manager.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"

using namespace ss;

namespace {
constexpr int kRewardedPlacement = 0;
constexpr int kCountSteps = 100;
constexpr double kCountStepSeconds = 0.001;  // real time: one step a frame

// A label that holds no number counts from 0.
int ParseShown(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
}  // namespace

void UIManager::OnEnable() {
  AdvertService* ads = AdvertService::Instance();
  if (!ads) return;
  Ref<UIManager> self(this);
  rewardSource_ = ads;
  rewardListener_ = ads->SubscribeRewardedVideoCompleted([self] {
    if (self) self->double_coins();
  });
}

void UIManager::OnDisable() {
  // Only the service subscribed to, and only if it is still the one in use.
  if (rewardListener_ && AdvertService::Instance() == rewardSource_)
    rewardSource_->UnsubscribeRewardedVideoCompleted(rewardListener_);
  rewardListener_ = 0;
  rewardSource_ = nullptr;
}

Routine UIManager::AddTotalCoins(int amount) {
  // Runs on real time, so it counts while the game is frozen behind the
  // dialog. The balance itself was already paid by the caller.
  if (coins_counter) {
    coins_counter->mute = false;
    if (coins_counter_clip) coins_counter->PlayOneShot(coins_counter_clip);
  }
  if (game_win_coins_text) game_win_coins_text->text = std::to_string(0);
  const int step = amount / kCountSteps;
  for (int i = 0; i < amount; ++i) {
    if (coins_counter) coins_counter->mute = false;
    co_await RealSeconds(kCountStepSeconds);
    if (!game_win_coins_text) break;
    int shown = ParseShown(game_win_coins_text->text) + step;
    game_win_coins_text->text = std::to_string(shown);
    Trace::Event("coins_count", {{"shown", shown}});
    if (shown >= amount) break;
  }
  if (game_win_coins_text) game_win_coins_text->text = std::to_string(amount);
  Trace::Event("coins_counted", {{"amount", amount}});
  buttons_enable();
}

void UIManager::buttons_enable() {
  for (auto& b : levelendbuttons) Show(b, true);
}

void UIManager::CallForReward() {
  AdvertService* ads = AdvertService::Instance();
  if (!ads) return;
  if (!ads->IsRewardedVideoAvailable(kRewardedPlacement)) ads->LoadRewardedVideo(kRewardedPlacement);
  ads->ShowRewardedVideo(kRewardedPlacement);
}

void UIManager::double_coins() {
  const int amount = 2 * LevelReward();
  StartCoroutine(AddTotalCoins(amount));
  PlayerPrefsManager::SetPlayerCoins(PlayerPrefsManager::GetPlayerCoins() + static_cast<float>(amount));
  Show(double_coins_btn, false);
  Trace::Event("double_coins", {{"amount", amount}, {"coins", PlayerPrefsManager::GetPlayerCoins()}});
}

namespace {
// Winning the highest unlocked level opens the next; an older one opens
// nothing.
void UnlockAfter(std::string_view levelKey, std::string_view unlockedKey) {
  int unlocked = Settings::GetInt(unlockedKey);
  if (Settings::GetInt(levelKey) == unlocked) Settings::SetInt(unlockedKey, unlocked + 1);
}
}  // namespace

void UIManager::UnlockLevel() { UnlockAfter(PlayerPrefsManager::activeLevel, keys::UnlockedLevels); }
void UIManager::UnlockLevelPoint() { UnlockAfter(keys::selected_point_level_is, keys::UnlockedLevels_point); }
void UIManager::UnlockLevel_truck() { UnlockAfter(keys::selected_truck_level_is, keys::UnlockedLevels_truck); }
