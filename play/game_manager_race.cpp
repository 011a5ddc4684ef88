// Level controller: what race mode asks of it at the finish.
#include <string>

#include "platform/engine/trace.h"
#include "play/game_manager.h"

using namespace ss;

// Only the first clip of winAud is used; with no source or an empty list the finish stays silent.
void GameManager::play_victory_sounds_multi() {
  if (win_audio_source && !winAud.empty()) win_audio_source->PlayOneShot(winAud[0]);
}

// Reached from RacerStatistics::EndRace for the player's racer only, with the final rank shown
// unchanged.
void GameManager::multiplayer_race_end(int rank) {
  if (multiplayer_new_screen) multiplayer_new_screen->SetActive(true);
  if (rank_text) rank_text->text = std::to_string(rank);
  Trace::Event("race_result", {{"rank", rank}});
}

void GameManager::off_multiplayer_race_end() {
  if (multiplayer_new_screen) multiplayer_new_screen->SetActive(false);
}
