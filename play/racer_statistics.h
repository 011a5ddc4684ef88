#pragma once
// One racer's statistics in a race, with the game's finish handling. The race
// manager starts the racer, counts its laps and ranks, and declares its race
// finished; the game adds what the player's first crossing of a finish
// trigger does: silence the car, the race victory sound, the trigger's flag,
// a coin reward, the next race unlocked and an interstitial advert.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class RacerStatistics : public ss::Behaviour {
 public:
  static constexpr const char* kPlayerTag = "Player_Vehicle";
  static constexpr const char* kPlayerVehicleName = "Police Limo";
  static constexpr int kMinCoins = 90, kMaxCoins = 249;

  std::string vehicleName;
  int lap = 0;
  int rank = 0;
  bool finished = false;
  bool game_end_called = false;  // the finish has been handled for this racer

  void StartRace();
  void OnTriggerEnter(ss::Collider& other) override;
  // A trigger tagged "FinishLine" or "Finish" was entered.
  void FinishCrossed(ss::GameObject& finish);
  // The race manager declares this racer's race over, once.
  void EndRace(int finalRank);

 private:
  bool IsPlayer() const { return gameObject().CompareTag(kPlayerTag); }
  void PlayerFinished(ss::GameObject& finish);
};
