#pragma once
// Typed access to the progress keys many screens share. Holds no state: every
// operation goes straight to the settings store.
#include <string_view>

#include "progress/keys.h"

class PlayerPrefsManager {
 public:
  static constexpr std::string_view activeLevel = keys::CurrentLevel;
  static constexpr std::string_view activePlayer = keys::currentPlayer;
  static constexpr std::string_view overallProgress = keys::overall_Progress;
  static constexpr std::string_view playerCoins = keys::player_coins;
  static constexpr std::string_view currentGun = keys::CarCurrentGun;
  static constexpr std::string_view currentRobotGun = keys::currentRobotGun;
  static constexpr std::string_view carGunCurrentStatus = keys::CarGun;
  static constexpr std::string_view RobotGunCurrentStatus = keys::robotGun;
  static constexpr std::string_view RobotCurrentStatus = keys::robotStatus;

  static void SetCarCurrentGun(int value);
  static int GetCarCurrentGun();
  static void SetRobotGun(int value);
  static int GetRobotGun();

  // Ownership is only ever granted: false leaves the stored flag as it is.
  static void SetCarGunStatus(int gunNumber, bool value);
  static bool GetCarGunStatus(int gunNumber);
  static void SetRobotGunStatus(int roboGunNumber, bool value);
  static bool GetRobotGunStatus(int roboGunNumber);
  static void SetRobotStatus(int robotNumber, bool value);
  static bool GetRobotStatus(int robotnumber);

  static void SetCurrentLevel(int value);
  static int GetCurrentLevel();
  static void SetCurrentPlayer(int value);
  static int GetCurrentPlayer();
  static void SetPlayerCoins(float value);
  static float GetPlayerCoins();
};
