/*
 * Mixes sources into a device that keeps its samples, then checks the numbers that came out. Clips
 * of one constant value make the mix readable as a sum: 0.25 and 0.5 together give 0.75. The
 * fixture builds the device, keeps a raw pointer to it and hands ownership to an audio system in
 * the world, so each stepped frame adds samples. The listener volume is shared by all tests and
 * has to be put back. The last test sends the mix to a real SDL device and looks at its queue.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sound_synth.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// 44100 / 60 = 735 frames, each holding a left and a right value.
constexpr size_t kFrameSamples = 735;  // one 1/60 s frame at 44.1 kHz

// A clip holding one value: the mix level then says exactly who sounds.
std::shared_ptr<AudioClip> Level(float value, float seconds, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  // The length is cut down to whole samples: 0.25 s at 44100 gives 11025.
  c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(rate)), value);
  return c;
}

class AudioTest : public WorldTest {
 protected:
  AudioTest() {
    AudioListener::volume = 1;
    auto dev = std::make_unique<NullAudioDevice>();
    // The pointer is taken before the move, because the system owns the device afterwards; it
    // stays usable as long as the world keeps that system.
    device = dev.get();
    audio = world.AddSystem(std::make_unique<AudioSystem>(std::move(dev)));
  }
  // The volume is static and outlives the fixture, so a value left by one test would scale the mix
  // of the next.
  ~AudioTest() override { AudioListener::volume = 1; }

  AudioSource* Source(const char* name = "src") { return world.CreateObject(name)->AddComponent<AudioSource>(); }
  // Left channel at a time in seconds since the first frame.
  float At(double seconds) const {
    // Samples are interleaved, left then right, so a frame's left value is at twice its index.
    size_t frame = static_cast<size_t>(seconds * 44100);
    return device->samples().at(frame * 2);
  }
  // The left channel of the last mixed frame is one value throughout.
  float LastFrameLevel() const {
    // Needs at least one mixed frame, or the start index would wrap below zero. If the left values
    // differ, -99 comes back, which matches no expected level.
    const auto& s = device->samples();
    float first = s[s.size() - 2 * kFrameSamples];
    for (size_t i = s.size() - 2 * kFrameSamples; i < s.size(); i += 2)
      if (s[i] != first) return -99;
    return first;
  }

  NullAudioDevice* device = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapInTheMix) {
  AudioSource* gun = Source();
  Frames(1);
  // Clearing makes the next frame time zero for At. The first shot then covers 0 to 0.5 s and the
  // second 0.1 to 0.6 s, which gives the four levels read below.
  device->Clear();
  gun->PlayOneShot(Level(0.25f, 0.5f));
  Frames(6);  // 0.1 s later a second shot over the first
  gun->PlayOneShot(Level(0.5f, 0.5f));
  Frames(40);
  EXPECT_FLOAT_EQ(At(0.05), 0.25f);
  EXPECT_FLOAT_EQ(At(0.3), 0.75f) << "both shots sound together";
  EXPECT_FLOAT_EQ(At(0.55), 0.5f) << "the first has ended, the second goes on";
  EXPECT_FLOAT_EQ(At(0.65), 0.0f);
  EXPECT_TRUE(gun->oneShots().empty());
  EXPECT_EQ(device->samples()[1], device->samples()[0]) << "a mono clip sounds in both ears";
}

TEST_F(AudioTest, WhoIsHeard) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> change;
    float level;  // heard from the 0.5 source, over a 0.25 one that always plays
  };
  // The 0.25 bed separates a source that is silent from a mix that has stopped. Source volume
  // scales one part, 0.25 + 0.5 * 0.5 = 0.5, while listener volume scales the sum, 0.75 * 0.5 =
  // 0.375.
  const Case cases[] = {
      {"plain", [](AudioSource&) {}, 0.75f},
      {"muted adds silence", [](AudioSource& s) { s.mute = true; }, 0.25f},
      {"on an inactive object", [](AudioSource& s) { s.gameObject().SetActive(false); }, 0.25f},
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); }, 0.25f},
      {"paused", [](AudioSource& s) { s.Pause(); }, 0.25f},
      {"stopped", [](AudioSource& s) { s.Stop(); }, 0.25f},
      {"half volume", [](AudioSource& s) { s.volume = 0.5f; }, 0.5f},
      {"listener at half", [](AudioSource&) { AudioListener::volume = 0.5f; }, 0.375f},
      {"listener silent", [](AudioSource&) { AudioListener::volume = 0; }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the listener cases, whose change would otherwise carry over to the next row.
    AudioListener::volume = 1;
    AudioSource* bed = Source("bed");
    bed->clip = Level(0.25f, 1);
    bed->loop = true;
    bed->Play();
    AudioSource* s = Source("tested");
    s->clip = Level(0.5f, 1);
    s->loop = true;
    s->Play();
    c.change(*s);
    Frames(2);
    EXPECT_FLOAT_EQ(LastFrameLevel(), c.level);
    // Destruction waits for the end of a frame, so one more frame runs to get both sources out of
    // the mix before the next case.
    world.Destroy(&bed->gameObject());
    world.Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioTest, PlayRestartsLoopsWrapAndClipsEnd) {
  AudioSource* s = Source();
  auto clip = Level(0.5f, 0.25f);
  s->clip = clip;
  s->Play();
  Frames(12);  // 0.2 s
  EXPECT_TRUE(s->isPlaying());
  s->Play();
  EXPECT_EQ(s->time(), 0) << "Play restarts";
  Frames(18);  // 0.3 s: past the end
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.0f);

  s->loop = true;
  s->Play();
  // 57 frames are 0.95 s; three passes of 0.25 s take 0.75 and leave 0.2.
  Frames(57);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.5f);
  EXPECT_NEAR(s->time(), 0.2, 1e-6) << "0.95 s is three loops and 0.2 s";

  s->Pause();
  Frames(3);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, ResamplesToTheOutputRateAndFollowsPitch) {
  // A ramp at half the output rate: interpolation makes the in-between frames.
  auto ramp = std::make_shared<AudioClip>();
  // At half the output rate each output frame advances half a source sample, so every second one
  // falls between two samples.
  ramp->sampleRate = 22050;
  for (int k = 0; k < 22050; ++k) ramp->samples.push_back(static_cast<float>(k) / 100000.0f);
  AudioSource* s = Source();
  s->clip = ramp;
  s->Play();
  Frames(1);
  device->Clear();
  Frames(1);
  const auto& out = device->samples();
  // The first frame used up 735 output samples before the buffer was cleared. Output i therefore
  // reads source position (735 + i) / 2: for i = 0 that is 367.5, expected as 0.003675. The odd
  // stride of 97 visits both whole and half positions.
  for (size_t i = 0; i < kFrameSamples; i += 97)
    EXPECT_NEAR(out[2 * i], (static_cast<float>(kFrameSamples + i) * 0.5f) / 100000.0f, 1e-6) << i;

  s->pitch = 2;
  s->Play();
  // At double pitch the one-second clip lasts 30 frames, so it still plays after 29 and has ended
  // after 31.
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  Frames(2);  // a little over half a second at double speed: the whole clip
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEachActivationAndInactiveSourcesCannotStart) {
  GameObject* engine = world.CreateObject("engine");
  // Deactivated before the source is added, so that the source's first activation happens under
  // the test's control.
  engine->SetActive(false);
  auto* hum = engine->AddComponent<AudioSource>();
  hum->clip = Level(0.5f, 1);
  hum->loop = true;
  hum->playOnAwake = true;
  Frames(1);
  EXPECT_FALSE(hum->isPlaying());
  engine->SetActive(true);
  EXPECT_TRUE(hum->isPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.5f);

  engine->SetActive(false);
  EXPECT_FALSE(hum->isPlaying());
  // Turned off so that reactivation cannot start the hum; any sound heard afterwards would come
  // from the two calls made while inactive.
  hum->playOnAwake = false;
  hum->Play();
  hum->PlayOneShot(Level(0.25f, 1));
  EXPECT_FALSE(hum->isPlaying());
  engine->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.0f) << "nothing bursts out when the object comes back";
}

TEST_F(AudioTest, ClipAtAPointPlaysOnce) {
  // The clip lasts 6 frames and 7 are run, after which its voice must be gone. The level is 0.5 *
  // 0.5 = 0.25, with no loss for the distance of the point.
  AudioSource::PlayClipAtPoint(Level(0.5f, 0.1f), {10, 0, 5}, 0.5f);
  EXPECT_EQ(audio->freeVoiceCount(), 1u);
  Frames(1);
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.25f);
  Frames(6);
  EXPECT_EQ(audio->freeVoiceCount(), 0u);
  EXPECT_FLOAT_EQ(LastFrameLevel(), 0.0f);
}

TEST_F(AudioTest, LoudMixIsLimitedNotWrapped) {
  // Four shots of 0.5 add up to 2.0, which must come out as full scale, 1.0.
  for (int i = 0; i < 4; ++i) Source()->PlayOneShot(Level(0.5f, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(LastFrameLevel(), 1.0f);
}

TEST_F(AudioTest, SourcesLiveBeforeTheSystemAreMixed) {
  World w;  // no audio system yet
  auto* s = w.CreateObject("early")->AddComponent<AudioSource>();
  s->clip = Level(0.5f, 1);
  s->Play();
  auto dev = std::make_unique<NullAudioDevice>();
  NullAudioDevice* d = dev.get();
  // Added after the source is already playing, so the system has to pick up existing sources as
  // well as new ones.
  w.AddSystem(std::make_unique<AudioSystem>(std::move(dev)));
  w.Step(kFrame);
  ASSERT_EQ(d->keptFrames(), kFrameSamples);
  EXPECT_FLOAT_EQ(d->samples().back(), 0.5f);
}

}  // namespace
}  // namespace ss::testing

namespace ss::testing {
namespace {

TEST(SdlAudio, MixReachesTheCardThroughTheQueue) {
  // Set before Open, since SDL reads the variable when its audio subsystem starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent driver: a real device with no speaker
  std::string error;
  auto card = SdlAudioDevice::Open(&error);
  ASSERT_TRUE(card) << error;
  SdlAudioDevice* raw = card.get();
  World w;
  w.AddSystem(std::make_unique<AudioSystem>(std::move(card)));
  auto* s = w.CreateObject("hum")->AddComponent<AudioSource>();
  s->clip = SoundSynth::Get("engine_hum");
  s->loop = true;
  s->Play();
  w.Step(1.0 / 60);
  EXPECT_GT(raw->Backlog(), 0u);
  EXPECT_LE(raw->Backlog(), raw->TargetBacklog()) << "filled to the target latency, no more";
  // The device asks for enough to fill its queue, not for one frame's worth, so a single step
  // moves the source further than 1/60 s.
  EXPECT_GT(s->time(), 1.0 / 60) << "the source moved on by what was queued";
}

}  // namespace
}  // namespace ss::testing
