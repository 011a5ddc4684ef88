// Level controller: objectives, points, the player's health, the civilian and
// fly warnings and the victory sounds.
#include <algorithm>
#include <string>

#include "platform/engine/random.h"
#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "play/game_manager.h"
#include "play/level_stats.h"
#include "play/ui_manager.h"

using namespace ss;

namespace {
constexpr int kModeMission = 0;
constexpr float kWinDelay = 3, kDeathDelay = 2;
constexpr double kBlastSeconds = 1.5;
constexpr float kCivilianWarningSeconds = 2;
constexpr int kFlyWarningFrames = 1200;
constexpr int kFlyWarningLevels[] = {3, 5, 8, 9, 11, 14, 16, 17, 19, 20};
constexpr int kVictoryChild = 2;  // the player body's child shown on a win

}  // namespace

void GameManager::ReportResult(bool won, float delaySeconds) {
  if (UIManager* ui = UIManager::instance.get()) StartCoroutine(ui->GameOverUI(won, delaySeconds));
}

void GameManager::LevelWon() {
  gameOver = true;
  if (activePlayer)
    if (Transform* victory = activePlayer->transform().GetChild(kVictoryChild)) victory->gameObject().SetActive(true);
  ReportResult(true, kWinDelay);
}

void GameManager::UpdateObjective() {
  if (levelObj.empty()) return;  // points levels count points, not objectives
  Show(activeObjective, false);
  ++objectiveCount;
  const size_t total = levelObj.size();
  if (objectCount) objectCount->text = std::to_string(objectiveCount) + "/" + std::to_string(total);
  Trace::Event("objective_done", {{"count", objectiveCount}, {"total", total}});
  if (static_cast<size_t>(objectiveCount) >= total) {
    LevelWon();
    return;
  }
  const size_t next = static_cast<size_t>(objectiveCount);
  if (mode_is == kModeMission && levelNo == 0 && missionText) {
    // The tutorial briefs each step anew.
    missionText->text = levelStats && next < levelStats->objectiveString.size() ? levelStats->objectiveString[next] : "";
    Show(missionInstructionBox, true);
  }
  activeObjective = levelObj[next];
  Show(activeObjective, true);
  Trace::Event("objective_shown", {{"index", objectiveCount}, {"object", activeObjective ? activeObjective->name : ""}});
}

void GameManager::update_points(int points_to_add) {
  total_gained_points += points_to_add;
  if (points) points->text = std::to_string(total_gained_points) + "/" + std::to_string(total_points_in_level);
  Trace::Event("points", {{"gained", total_gained_points}, {"target", total_points_in_level}});
  if (total_gained_points >= total_points_in_level) LevelWon();
}

void GameManager::ReducePlayerHealth(float damage) {
  playerHealth -= damage;
  if (HealthSlider) HealthSlider->SetValue(playerHealth);
  Trace::Event("player_hit", {{"damage", damage}, {"health", playerHealth}});
  if (playerHealth > 0 || !deadOnce) return;
  gameOver = true;
  deadOnce = false;
  bool flying = !robotPlayerActive && !vehiclePlayerActive;
  if (flying && blast && activePlayer) {
    const Transform& at = activePlayer->transform();
    Destroy(Instantiate(blast, at.position(), at.rotation()), kBlastSeconds);
  }
  Trace::Event("player_dead", {{"flying", flying}});
  ReportResult(false, kDeathDelay);
}

void GameManager::DontHarm() {
  Show(DontHarmCivilians, true);
  Invoke(&GameManager::DisbaleDontHarm, kCivilianWarningSeconds);
}

void GameManager::DisbaleDontHarm() { Show(DontHarmCivilians, false); }

void GameManager::play_victory_sounds() {
  // Entry 0 is the race's sound and the last one is never picked; with fewer
  // than three clips there is no middle to pick from, so the first one plays
  // rather than reading past the list.
  const int n = static_cast<int>(winAud.size());
  if (n == 0 || !win_audio_source) return;
  int i = n >= 3 ? Random::Range(1, n - 1) : 0;
  win_audio_source->clip = winAud[static_cast<size_t>(i)];
  win_audio_source->Play();
  Trace::Event("victory_sound", {{"clip", i}});
}

void GameManager::stop_victory_sounds() {
  if (win_audio_source) win_audio_source->Stop();
}

void GameManager::Update() {
  // Counted in frames, not seconds; only on the levels that want the player
  // airborne, until the warning is given or the player takes off.
  if (mode_is != kModeMission || buzzer || player_fly_or_not) return;
  if (std::find(std::begin(kFlyWarningLevels), std::end(kFlyWarningLevels), levelNo) == std::end(kFlyWarningLevels))
    return;
  if (++counter_for_buzzer <= kFlyWarningFrames) return;
  buzzer = true;
  Show(warning_buzzer, true);
  if (buzzer_audio_source && warning_buzzer_sound) buzzer_audio_source->PlayOneShot(warning_buzzer_sound);
  Trace::Event("fly_warning", {{"level", levelNo}});
}
