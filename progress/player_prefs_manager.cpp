/*
 * Turns typed calls on progress into reads and writes of the settings store. Plain values pass
 * straight through with no range check, so a reader that indexes a list with one has to bound it
 * first. Ownership flags take another path, through Grant and Owned, which build one key per item
 * from a prefix and a number.
 */
#include "progress/player_prefs_manager.h"

#include "platform/store/settings.h"

using ss::Settings;

namespace {

// Owned means exactly 1; a stray 2 or -1 is not a purchase.
bool Owned(std::string_view prefix, int number) { return Settings::GetInt(keys::Numbered(prefix, number)) == 1; }

// SetCarGunStatus(2, true) ends here as a 1 under "CarGun2", the same key Owned builds when
// GetCarGunStatus(2) asks.
void Grant(std::string_view prefix, int number, bool value) {
  if (value) Settings::SetInt(keys::Numbered(prefix, number), 1);
}

}  // namespace

void PlayerPrefsManager::SetCarCurrentGun(int value) { Settings::SetInt(currentGun, value); }
int PlayerPrefsManager::GetCarCurrentGun() { return Settings::GetInt(currentGun); }
void PlayerPrefsManager::SetRobotGun(int value) { Settings::SetInt(currentRobotGun, value); }
int PlayerPrefsManager::GetRobotGun() { return Settings::GetInt(currentRobotGun); }

void PlayerPrefsManager::SetCarGunStatus(int gunNumber, bool value) { Grant(carGunCurrentStatus, gunNumber, value); }
bool PlayerPrefsManager::GetCarGunStatus(int gunNumber) { return Owned(carGunCurrentStatus, gunNumber); }
void PlayerPrefsManager::SetRobotGunStatus(int roboGunNumber, bool value) {
  Grant(RobotGunCurrentStatus, roboGunNumber, value);
}
bool PlayerPrefsManager::GetRobotGunStatus(int roboGunNumber) { return Owned(RobotGunCurrentStatus, roboGunNumber); }
void PlayerPrefsManager::SetRobotStatus(int robotNumber, bool value) { Grant(RobotCurrentStatus, robotNumber, value); }
bool PlayerPrefsManager::GetRobotStatus(int robotnumber) { return Owned(RobotCurrentStatus, robotnumber); }

void PlayerPrefsManager::SetCurrentLevel(int value) { Settings::SetInt(activeLevel, value); }
int PlayerPrefsManager::GetCurrentLevel() { return Settings::GetInt(activeLevel); }
void PlayerPrefsManager::SetCurrentPlayer(int value) { Settings::SetInt(activePlayer, value); }
int PlayerPrefsManager::GetCurrentPlayer() { return Settings::GetInt(activePlayer); }
// Replaces the whole balance; a caller that awards coins adds them to GetPlayerCoins() itself.
void PlayerPrefsManager::SetPlayerCoins(float value) { Settings::SetFloat(playerCoins, value); }
float PlayerPrefsManager::GetPlayerCoins() { return Settings::GetFloat(playerCoins); }
