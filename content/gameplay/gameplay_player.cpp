// The player's bodies: the robot, the car of each pair and the
// transformation rigs, built from the pair models and dressed with the paint
// skins as material sets. Every body keeps the same children: 0 the model,
// 1 its camera mount, 2 the victory object shown when the level is won.
#include "content/gameplay/gameplay_build.h"
#include "content/look/pair_model.h"
#include "content/look/skins.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/store/settings.h"
#include "progress/keys.h"

using namespace ss;

namespace {

const char* const kBodyNames[3] = {"Limousine", "SportsCar", "Truck"};

// A body object with its model and the two fixed children after it.
look::PairModel MakeBody(const std::string& name, int pair, look::PoseRig::Pose pose, bool player) {
  GameObject* body = MakeObject(name, nullptr, false);
  if (player) body->tag = "Player";
  look::PairModel model = look::BuildPair(pair, 0, pose, &body->transform());
  MakeObject("CameraMount", body);
  MakeObject("Victory", body, false);
  model.root = body;
  return model;
}

// A chase view from behind and above, looking at the body's shoulders.
GameObject* MakeFollowCamera(const std::string& name, GameObject* body, glm::vec3 offset, float lookHeight) {
  GameObject* cam = MakeObject(name, &body->transform().GetChild(1)->gameObject(), false);
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 55;
  c->farClipPlane = 900;
  cam->transform().SetLocalPosition(offset);
  cam->transform().LookAt(body->transform().TransformPoint({0, lookHeight, 4}));
  return cam;
}

void UseSkins(GameManager& gm) {
  MaterialList* robot[2][3] = {{&gm.RobotOneSkin1, &gm.RobotOneSkin2, &gm.RobotOneSkin3},
                               {&gm.RobotTwoSkin1, &gm.RobotTwoSkin2, &gm.RobotTwoSkin3}};
  MaterialList* car[2][3] = {{&gm.CarOneSkin1, &gm.CarOneSkin2, &gm.CarOneSkin3},
                             {&gm.CarTwoSkin1, &gm.CarTwoSkin2, &gm.CarTwoSkin3}};
  MaterialList* wings[2][3] = {{&gm.CarOneWingsSkin1, &gm.CarOneWingsSkin2, &gm.CarOneWingsSkin3},
                               {&gm.CarTwoWingsSkin1, &gm.CarTwoWingsSkin2, &gm.CarTwoWingsSkin3}};
  MaterialList* air[2][3] = {{&gm.CarOneAirlinerSkin1, &gm.CarOneAirlinerSkin2, &gm.CarOneAirlinerSkin3},
                             {&gm.CarTwoAirlinerSkin1, &gm.CarTwoAirlinerSkin2, &gm.CarTwoAirlinerSkin3}};
  MaterialList* gun[2][3] = {{&gm.CarOneGunSkin1, &gm.CarOneGunSkin2, &gm.CarOneGunSkin3},
                             {&gm.CarTwoGunSkin1, &gm.CarTwoGunSkin2, &gm.CarTwoGunSkin3}};
  for (int p = 0; p < 2; ++p) {
    for (int s = 0; s < 3; ++s) {
      const look::SkinSet& set = look::Skin(p, s);
      *robot[p][s] = set.robot;
      *car[p][s] = set.car;
      *wings[p][s] = set.wings;
      *air[p][s] = set.airliner;
      *gun[p][s] = set.gun;
    }
  }
}

}  // namespace

void BuildPlayer(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  UseSkins(gm);
  // The robot is the chosen pair's; the level controller dresses it.
  int pair = Settings::GetInt(keys::currentPlayer);
  if (pair < 0 || pair > 2) pair = 0;

  look::PairModel robot = MakeBody("Robot", pair, look::PoseRig::kRobot, true);
  gm.robotPlayer = robot.root;
  gm.Robot = robot.frame;
  gm.RobotHead = robot.head;
  gm.robotPlayerCamera = MakeFollowCamera("RobotCamera", robot.root, {0, 5.0f, -11.0f}, 2.0f);

  ss::Ref<MeshRenderer>* carBodies[3] = {&gm.CarOneMeshRender, &gm.CarTwoMeshRender, &gm.CarThreeMeshRender};
  for (int p = 0; p < 3; ++p) {
    look::PairModel car = MakeBody(kBodyNames[p], p, look::PoseRig::kCar, true);
    *carBodies[p] = car.shell;
    gm.vehiclePlayer.push_back(car.root);
    gm.flyingCar.push_back(car.root);
    if (p < 2) {
      gm.wings_right_left.push_back(car.wings);
      gm.wings_airliner.push_back(car.jets);
      gm.guns_skin.push_back(car.gun);
    }
  }
  GameObject* carView = gm.vehiclePlayer[static_cast<size_t>(pair)].get();
  gm.vehiclePlayerCamera = MakeFollowCamera("CarCamera", carView, {0, 3.0f, -8.0f}, 1.0f);
  gm.flyingCarCamera = MakeFollowCamera("FlyingCarCamera", carView, {0, 5.0f, -12.0f}, 1.5f);

  // Rigs: the same models, posed by the transformation.
  ss::Ref<SkinnedMeshRenderer>* rigBodies[3] = {&gm.TransformationRobotSkinnedMesh1, &gm.TransformationRobotSkinnedMesh2,
                                                &gm.TransformationRobotSkinnedMesh3};
  ss::Ref<SkinnedMeshRenderer>* rigHeads[3] = {&gm.TransformationRobotSkinnedMeshHead1,
                                               &gm.TransformationRobotSkinnedMeshHead2,
                                               &gm.TransformationRobotSkinnedMeshHead3};
  ss::Ref<MeshRenderer>* rigCars[3] = {&gm.TransformationCarMesh1, &gm.TransformationCarMesh2, &gm.TransformationCarMesh3};
  for (int p = 0; p < 3; ++p) {
    look::PairModel rig = MakeBody(std::string("Transformation") + kBodyNames[p], p, look::PoseRig::kCar, false);
    *rigBodies[p] = rig.frame;
    *rigHeads[p] = rig.head;
    *rigCars[p] = rig.shell;
    gm.transformations.push_back(rig.root);
  }
}
