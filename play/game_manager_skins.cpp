// Level controller: dressing the player's robot, car and rigs with the
// stored paint skin.
#include "platform/engine/trace.h"
#include "platform/store/settings.h"
#include "play/game_manager.h"
#include "progress/keys.h"
#include "progress/stored_index.h"

using namespace ss;

namespace {

struct SkinSets {
  const MaterialList* robot;
  const MaterialList* car;
  const MaterialList* wings;
  const MaterialList* airliner;
  const MaterialList* gun;
};

template <class R>
void Dress(const Ref<R>& renderer, const MaterialList& set) {
  if (renderer) renderer->materials = set;
}

template <class R>
void DressAll(const std::vector<Ref<R>>& renderers, const MaterialList& set) {
  for (auto& r : renderers) Dress(r, set);
}

}  // namespace

void GameManager::set_skins_of_players() {
  static constexpr std::string_view kSkinKeys[] = {keys::player_1_selected_skin_is, keys::player_2_selected_skin_is,
                                                   keys::player_3_selected_skin_is};
  int p = ReadStoredIndex(keys::currentPlayer, 3);
  int s = Settings::GetInt(kSkinKeys[p]);
  if (p == 2) return;  // the truck has a single paint
  if (s < 0 || s > 2) {
    // Not one of the three skins: the scene's own paint stays on.
    Trace::Event("skin_not_dressed", {{"pair", p}, {"skin", s}});
    return;
  }
  const SkinSets one[3] = {
      {&RobotOneSkin1, &CarOneSkin1, &CarOneWingsSkin1, &CarOneAirlinerSkin1, &CarOneGunSkin1},
      {&RobotOneSkin2, &CarOneSkin2, &CarOneWingsSkin2, &CarOneAirlinerSkin2, &CarOneGunSkin2},
      {&RobotOneSkin3, &CarOneSkin3, &CarOneWingsSkin3, &CarOneAirlinerSkin3, &CarOneGunSkin3}};
  const SkinSets two[3] = {
      {&RobotTwoSkin1, &CarTwoSkin1, &CarTwoWingsSkin1, &CarTwoAirlinerSkin1, &CarTwoGunSkin1},
      {&RobotTwoSkin2, &CarTwoSkin2, &CarTwoWingsSkin2, &CarTwoAirlinerSkin2, &CarTwoGunSkin2},
      {&RobotTwoSkin3, &CarTwoSkin3, &CarTwoWingsSkin3, &CarTwoAirlinerSkin3, &CarTwoGunSkin3}};
  const SkinSets& set = p == 0 ? one[s] : two[s];
  auto& rigBody = p == 0 ? TransformationRobotSkinnedMesh1 : TransformationRobotSkinnedMesh2;
  auto& rigHead = p == 0 ? TransformationRobotSkinnedMeshHead1 : TransformationRobotSkinnedMeshHead2;
  auto& rigCar = p == 0 ? TransformationCarMesh1 : TransformationCarMesh2;
  auto& carBody = p == 0 ? CarOneMeshRender : CarTwoMeshRender;

  // The head wears the set's third material; a set too short to have one
  // leaves the head as it is rather than reading past the list.
  const MaterialList& robot = *set.robot;
  bool hasHead = robot.size() >= 3;
  if (!hasHead) Trace::Event("skin_set_too_short", {{"pair", p}, {"skin", s}, {"materials", robot.size()}});
  MaterialList head = hasHead ? MaterialList{robot[2]} : MaterialList{};

  Dress(Robot, robot);
  if (hasHead) Dress(RobotHead, head);
  bool eachAlone = p == 0 && s == 0;
  if ((rigBody && rigHead) || eachAlone) {
    Dress(rigBody, robot);
    if (hasHead) Dress(rigHead, head);
  }
  Dress(carBody, *set.car);
  Dress(rigCar, *set.car);
  DressAll(wings_right_left, *set.wings);
  DressAll(wings_airliner, *set.airliner);
  DressAll(guns, *set.gun);
  DressAll(guns_skin, *set.gun);
}
