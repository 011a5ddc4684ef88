/*
 * Handles two separate ends of a race: crossing a finish trigger, which adds a lap and pays the
 * player once, and EndRace, which records the rank and opens the player's result screen. Each has
 * its own flag, game_end_called and finished, and StartRace clears both, so a racer must pass
 * through it before racing again.
 */
#include "play/racer_statistics.h"

#include "behaviours/vehicle_audio_off.h"
#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/physics/collider.h"
#include "platform/services/advert_service.h"
#include "platform/store/settings.h"
#include "play/game_manager.h"
#include "progress/keys.h"
#include "progress/player_prefs_manager.h"

using namespace ss;

namespace {
constexpr int kRaceFinishedPlacement = 3;
}

void RacerStatistics::StartRace() {
  game_end_called = false;
  lap = 0;
  finished = false;
  if (IsPlayer()) vehicleName = kPlayerVehicleName;
}

void RacerStatistics::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("FinishLine") || o.CompareTag("Finish")) FinishCrossed(o);
}

void RacerStatistics::FinishCrossed(GameObject& finish) {
  if (IsPlayer() && !game_end_called) PlayerFinished(finish);
  ++lap;
}

void RacerStatistics::PlayerFinished(GameObject& finish) {
  if (auto* sounds = vehicle_audio_off::Lookup()) sounds->off_all_audio_sources();
  if (GameManager::instance) GameManager::instance->play_victory_sounds_multi();
  if (Transform* flag = finish.transform().GetChild(0)) flag->gameObject().SetActive(true);
  game_end_called = true;
  // The range excludes its upper bound, so the + 1 lets kMaxCoins itself be drawn.
  int coins = Random::Range(kMinCoins, kMaxCoins + 1);
  PlayerPrefsManager::SetPlayerCoins(PlayerPrefsManager::GetPlayerCoins() + static_cast<float>(coins));
  int race = Settings::GetInt(keys::selected_multi_level_is);
  // Finishing race 2 with 2 stored as unlocked raises the value to 3; replaying race 1 then leaves
  // it alone.
  bool unlocks = race >= Settings::GetInt(keys::UnlockedLevels_multi_levels);
  if (unlocks) Settings::SetInt(keys::UnlockedLevels_multi_levels, race + 1);
  Trace::Event("race_finish", {{"coins", coins}, {"race", race}, {"unlocked", unlocks}});
  if (auto* ads = AdvertService::Instance()) ads->ShowInterstitial(kRaceFinishedPlacement);
}

void RacerStatistics::EndRace(int finalRank) {
  if (finished) return;
  finished = true;
  rank = finalRank;
  if (IsPlayer() && GameManager::instance) GameManager::instance->multiplayer_race_end(finalRank);
}
