// The player's bodies: the robot, the car of each pair and the
// transformation rigs, with their paint skins as material sets.
#include "content/gameplay/gameplay_build.h"
#include "platform/render/renderer.h"

using namespace ss;

namespace {

std::shared_ptr<Material> Paint(const std::string& name, glm::vec4 color) {
  return std::make_shared<Material>(Material{name, color});
}

// Body, trim and head for a robot; body, glass, trim for a car part.
MaterialList Set(const std::string& name, glm::vec4 main, glm::vec4 trim, glm::vec4 accent) {
  return {Paint(name + "_main", main), Paint(name + "_trim", trim), Paint(name + "_accent", accent)};
}

template <class R>
R* Part(const std::string& name, GameObject* parent, const MaterialList& paint) {
  auto* r = MakeObject(name, parent)->AddComponent<R>();
  r->materials = paint;
  return r;
}

}  // namespace

void BuildPlayer(GamePlayBuild& b) {
  GameManager& gm = *b.gm;
  const glm::vec4 black{0.08f, 0.08f, 0.1f, 1}, chrome{0.8f, 0.8f, 0.85f, 1};
  const glm::vec4 pair0[3] = {{0.1f, 0.1f, 0.12f, 1}, {0.75f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1}};
  const glm::vec4 pair1[3] = {{1.0f, 0.55f, 0.05f, 1}, {0.1f, 0.35f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}};
  MaterialList* robotOne[3] = {&gm.RobotOneSkin1, &gm.RobotOneSkin2, &gm.RobotOneSkin3};
  MaterialList* robotTwo[3] = {&gm.RobotTwoSkin1, &gm.RobotTwoSkin2, &gm.RobotTwoSkin3};
  MaterialList* carOne[3] = {&gm.CarOneSkin1, &gm.CarOneSkin2, &gm.CarOneSkin3};
  MaterialList* carTwo[3] = {&gm.CarTwoSkin1, &gm.CarTwoSkin2, &gm.CarTwoSkin3};
  MaterialList* wingsOne[3] = {&gm.CarOneWingsSkin1, &gm.CarOneWingsSkin2, &gm.CarOneWingsSkin3};
  MaterialList* wingsTwo[3] = {&gm.CarTwoWingsSkin1, &gm.CarTwoWingsSkin2, &gm.CarTwoWingsSkin3};
  MaterialList* airOne[3] = {&gm.CarOneAirlinerSkin1, &gm.CarOneAirlinerSkin2, &gm.CarOneAirlinerSkin3};
  MaterialList* airTwo[3] = {&gm.CarTwoAirlinerSkin1, &gm.CarTwoAirlinerSkin2, &gm.CarTwoAirlinerSkin3};
  MaterialList* gunOne[3] = {&gm.CarOneGunSkin1, &gm.CarOneGunSkin2, &gm.CarOneGunSkin3};
  MaterialList* gunTwo[3] = {&gm.CarTwoGunSkin1, &gm.CarTwoGunSkin2, &gm.CarTwoGunSkin3};
  for (int s = 0; s < 3; ++s) {
    std::string k = std::to_string(s + 1);
    *robotOne[s] = Set("RobotOneSkin" + k, pair0[s], chrome, pair0[s] * 0.6f);
    *robotTwo[s] = Set("RobotTwoSkin" + k, pair1[s], black, pair1[s] * 0.6f);
    *carOne[s] = Set("CarOneSkin" + k, pair0[s], black, chrome);
    *carTwo[s] = Set("CarTwoSkin" + k, pair1[s], black, chrome);
    *wingsOne[s] = Set("CarOneWingsSkin" + k, pair0[s], chrome, black);
    *wingsTwo[s] = Set("CarTwoWingsSkin" + k, pair1[s], chrome, black);
    *airOne[s] = Set("CarOneAirlinerSkin" + k, chrome, pair0[s], black);
    *airTwo[s] = Set("CarTwoAirlinerSkin" + k, chrome, pair1[s], black);
    *gunOne[s] = Set("CarOneGunSkin" + k, black, pair0[s], chrome);
    *gunTwo[s] = Set("CarTwoGunSkin" + k, black, pair1[s], chrome);
  }
  const MaterialList truckPaint = Set("TruckPaint", {0.85f, 0.75f, 0.1f, 1}, black, chrome);

  GameObject* robot = MakeObject("Robot", nullptr, false);
  robot->tag = "Player";
  gm.Robot = Part<SkinnedMeshRenderer>("Body", robot, gm.RobotOneSkin1);
  gm.RobotHead = Part<SkinnedMeshRenderer>("Head", robot, {gm.RobotOneSkin1[2]});
  MakeObject("Victory", robot, false);  // child 2 of every body: shown when the level is won
  gm.robotPlayer = robot;
  gm.robotPlayerCamera = MakeObject("RobotCamera", nullptr, false);
  gm.vehiclePlayerCamera = MakeObject("CarCamera", nullptr, false);
  gm.flyingCarCamera = MakeObject("FlyingCarCamera", nullptr, false);

  const char* carNames[3] = {"Limousine", "SportsCar", "Truck"};
  const MaterialList* carPaint[3] = {&gm.CarOneSkin1, &gm.CarTwoSkin1, &truckPaint};
  ss::Ref<MeshRenderer>* carBodies[3] = {&gm.CarOneMeshRender, &gm.CarTwoMeshRender, &gm.CarThreeMeshRender};
  for (int p = 0; p < 3; ++p) {
    GameObject* car = MakeObject(carNames[p], nullptr, false);
    car->tag = "Player";
    *carBodies[p] = Part<MeshRenderer>("Body", car, *carPaint[p]);
    Part<MeshRenderer>("Cabin", car, *carPaint[p]);
    MakeObject("Victory", car, false);
    gm.vehiclePlayer.push_back(car);
    if (p < 2) {
      const MaterialList& wings = p == 0 ? gm.CarOneWingsSkin1 : gm.CarTwoWingsSkin1;
      gm.wings_right_left.push_back(Part<MeshRenderer>("WingLeft", car, wings));
      gm.wings_right_left.push_back(Part<MeshRenderer>("WingRight", car, wings));
      gm.wings_airliner.push_back(Part<MeshRenderer>("Airliner", car, p == 0 ? gm.CarOneAirlinerSkin1 : gm.CarTwoAirlinerSkin1));
      gm.guns.push_back(Part<MeshRenderer>("Gun", car, p == 0 ? gm.CarOneGunSkin1 : gm.CarTwoGunSkin1));
    }
  }

  // Rigs: the robot and car bodies that the transformation animates.
  ss::Ref<SkinnedMeshRenderer>* rigBodies[3] = {&gm.TransformationRobotSkinnedMesh1, &gm.TransformationRobotSkinnedMesh2,
                                                &gm.TransformationRobotSkinnedMesh3};
  ss::Ref<SkinnedMeshRenderer>* rigHeads[3] = {&gm.TransformationRobotSkinnedMeshHead1,
                                               &gm.TransformationRobotSkinnedMeshHead2,
                                               &gm.TransformationRobotSkinnedMeshHead3};
  ss::Ref<MeshRenderer>* rigCars[3] = {&gm.TransformationCarMesh1, &gm.TransformationCarMesh2, &gm.TransformationCarMesh3};
  const MaterialList* rigRobotPaint[3] = {&gm.RobotOneSkin1, &gm.RobotTwoSkin1, &truckPaint};
  for (int p = 0; p < 3; ++p) {
    GameObject* rig = MakeObject(std::string("Transformation") + carNames[p], nullptr, false);
    *rigBodies[p] = Part<SkinnedMeshRenderer>("RobotBody", rig, *rigRobotPaint[p]);
    *rigHeads[p] = Part<SkinnedMeshRenderer>("RobotHead", rig, {(*rigRobotPaint[p])[2]});
    *rigCars[p] = Part<MeshRenderer>("CarBody", rig, *carPaint[p]);
    gm.transformations.push_back(rig);
  }
}
