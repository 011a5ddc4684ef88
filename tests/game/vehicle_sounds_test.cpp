// The vehicle sound registry and the small sound behaviours.
#include <gmock/gmock.h>

#include "behaviours/audisource.h"
#include "behaviours/play_ground_sound.h"
#include "behaviours/vehicle_audio_off.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Gives each test one tagged registry. MakeSound finds it through Lookup, as a caller without a
// pointer would, so registration also depends on the tag.
class VehicleSounds : public WorldTest {
 protected:
  vehicle_audio_off* registry = nullptr;

  void SetUp() override {
    GameObject* o = world.CreateObject("VehicleAudio");
    o->tag = vehicle_audio_off::kTag;
    registry = o->AddComponent<vehicle_audio_off>();
  }
  // What the vehicle controller does after making a sound object.
  GameObject* MakeSound(const std::string& name) {
    GameObject* s = world.CreateObject(name);
    s->AddComponent<AudioSource>();
    if (auto* r = vehicle_audio_off::Lookup()) r->get_all_audiosources(s);
    return s;
  }
};

TEST_F(VehicleSounds, OffThenOnRestoresExactlyTheRegisteredObjectsThatStillExist) {
  GameObject* engine = MakeSound("Engine");
  GameObject* skid = MakeSound("Skid");
  GameObject* gone = MakeSound("Horn");
  GameObject* stranger = world.CreateObject("Radio");  // never registered
  world.Destroy(gone);
  // The frame lets the destruction complete, so the registry now holds an entry whose object is
  // gone and has to pass over it.
  Frames(1);

  registry->off_all_audio_sources();
  EXPECT_FALSE(engine->activeSelf());
  EXPECT_FALSE(skid->activeSelf());
  EXPECT_TRUE(stranger->activeSelf());
  // Switched off by the test itself. Switching the sounds back on must wake registered objects
  // only, not everything that is inactive.
  stranger->SetActive(false);
  registry->on_all_audio_sources();
  EXPECT_TRUE(engine->activeSelf());
  EXPECT_TRUE(skid->activeSelf());
  EXPECT_FALSE(stranger->activeSelf());
}

TEST_F(VehicleSounds, TwentySixthLiveObjectIsIgnoredButADestroyedOnesSlotIsReused) {
  std::vector<GameObject*> sounds;
  // Fills all 25 slots, so the next registration finds no room and is dropped without an error.
  for (int i = 0; i < vehicle_audio_off::kSlots; ++i) sounds.push_back(MakeSound("S" + std::to_string(i)));
  GameObject* extra = MakeSound("Extra");
  registry->off_all_audio_sources();
  EXPECT_TRUE(extra->activeSelf()) << "the 26th keeps playing";
  registry->on_all_audio_sources();

  // Destroys an object from the middle, so a free slot has to be found anywhere in the list and
  // not just at its end.
  world.Destroy(sounds[7]);
  Frames(1);
  GameObject* late = MakeSound("Late");
  registry->off_all_audio_sources();
  EXPECT_FALSE(late->activeSelf()) << "took the destroyed object's slot";
}

TEST_F(VehicleSounds, SameObjectTwiceTakesTwoSlotsAndStillSwitches) {
  GameObject* engine = MakeSound("Engine");
  // MakeSound has already registered the engine once, so this takes a second slot. With kSlots - 2
  // more the count is 2 + 23 = 25, and Extra finds the registry full.
  registry->get_all_audiosources(engine);
  for (int i = 0; i < vehicle_audio_off::kSlots - 2; ++i) MakeSound("S" + std::to_string(i));
  GameObject* extra = MakeSound("Extra");
  registry->off_all_audio_sources();
  EXPECT_FALSE(engine->activeSelf());
  EXPECT_TRUE(extra->activeSelf()) << "the duplicate used up the last slot";
  registry->on_all_audio_sources();
  EXPECT_TRUE(engine->activeSelf());
}

TEST_F(VehicleSounds, WithoutTheTaggedObjectOrItsBehaviourTheLookupFindsNothing) {
  // Lookup needs three things at once: the tag, the behaviour on the tagged object, and that
  // object being active. Each is taken away in turn.
  registry->gameObject().tag = "Untagged";
  EXPECT_EQ(vehicle_audio_off::Lookup(), nullptr);
  GameObject* bare = world.CreateObject("Bare");
  bare->tag = vehicle_audio_off::kTag;
  EXPECT_EQ(vehicle_audio_off::Lookup(), nullptr) << "tagged, but without the registry";
  // Untagged again before the real registry gets its tag back, so the last check has just one
  // tagged object and fails only because that object is inactive.
  bare->tag = "Untagged";
  registry->gameObject().tag = vehicle_audio_off::kTag;
  registry->gameObject().SetActive(false);
  EXPECT_EQ(vehicle_audio_off::Lookup(), nullptr) << "an inactive registry is not found";
}

TEST_F(VehicleSounds, PlayGroundSoundRestartsItsSource) {
  GameObject* o = world.CreateObject("Ground");
  o->AddComponent<audisource>();
  auto* source = o->AddComponent<AudioSource>();
  source->clip = std::make_shared<AudioClip>(AudioClip{"thud", 100, 1, std::vector<float>(100)});
  auto* sound = o->AddComponent<PlayGroundSound>();
  sound->audioSource = source;
  sound->PlaySound();
  EXPECT_TRUE(source->isPlaying());
  // Moves playback on from the start. Without this step a PlaySound that did nothing while playing
  // would also leave the time at 0.
  source->Advance(0.5);
  sound->PlaySound();
  EXPECT_EQ(source->time(), 0) << "restarted from the beginning";
}

}  // namespace
}  // namespace ss::testing
