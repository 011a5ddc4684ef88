// The desktop's house adverts: what shows, for how long, what pays, and that
// every request is traced even with the adverts switched off.
#include <gmock/gmock.h>

#include "platform/engine/time.h"
#include "platform/services/house_adverts.h"
#include "platform/store/settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Each test starts with an empty settings store and a HouseAdverts system that has its default
// config, so adverts are switched on. The world owns the system and ads only borrows it; objects
// are looked up by path, the way the system builds them under HouseAdverts.
class HouseAdvertsTest : public WorldTest {
 protected:
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  HouseAdverts* ads = nullptr;

  void SetUp() override {
    Settings::Install(store.get());
    Make({});
  }
  // Settings is global and holds a plain pointer to the store, so it is cleared while the store
  // member still exists.
  void TearDown() override { Settings::Install(nullptr); }
  void Make(HouseAdvertsConfig config) {
    config.offKey = "house_ads_off";
    ads = world.AddSystem(std::make_unique<HouseAdverts>(world, config));
  }
  // Returns null both when the advert is not up and when it has no close button, so tests assert
  // the result before clicking it.
  Button* Close(const char* advert) {
    GameObject* o = world.Find(std::string("HouseAdverts/") + advert + "/CloseButton");
    return o ? o->GetComponent<Button>() : nullptr;
  }
};

TEST_F(HouseAdvertsTest, InterstitialClosesOnlyAfterTwoSecondsAndEndsByItself) {
  TraceCapture trace;
  ads->ShowInterstitial(3);
  Frames(1);
  ASSERT_TRUE(ads->interstitialShowing());
  ASSERT_NE(Close("Interstitial"), nullptr);
  EXPECT_FALSE(Close("Interstitial")->Click()) << "not closable in its first 2 s";
  RealSeconds(2);
  EXPECT_TRUE(Close("Interstitial")->Click());
  EXPECT_FALSE(ads->interstitialShowing());
  EXPECT_EQ(world.Find("HouseAdverts/Interstitial"), nullptr);

  ads->ShowInterstitial(4);
  // 4.9 s and then 0.2 s more bracket the moment the advert ends by itself: still up at 4.9 s,
  // gone by 5.1 s, with no click.
  RealSeconds(4.9);
  EXPECT_TRUE(ads->interstitialShowing());
  RealSeconds(0.2);
  EXPECT_FALSE(ads->interstitialShowing());

  auto requests = trace.Events("advert");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["kind"], "interstitial");
  EXPECT_EQ(requests[0]["placement"], 3);
  EXPECT_EQ(requests[1]["placement"], 4);
  auto ends = trace.Events("advert_end");
  // Each shown advert leaves one end event, in the order of the requests; the refused early click
  // left none.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0]["how"], "closed");
  EXPECT_EQ(ends[1]["how"], "timed_out");
}

TEST_F(HouseAdvertsTest, RewardedVideoPaysEveryListenerOnceWhenWatchedToTheEnd) {
  int a = 0, b = 0, late = 0;
  // Declared before the first listener because that listener captures it by reference; it gets its
  // real value below, well before the event is raised.
  AdvertService::ListenerId idB = 0;
  ads->SubscribeRewardedVideoCompleted([&] {
    ++a;
    // Unsubscribing b and subscribing another while the event runs: b was
    // subscribed when it was raised, the newcomer was not.
    ads->UnsubscribeRewardedVideoCompleted(idB);
    ads->SubscribeRewardedVideoCompleted([&] { ++late; });
  });
  idB = ads->SubscribeRewardedVideoCompleted([&] { ++b; });

  EXPECT_FALSE(ads->IsRewardedVideoAvailable(0));
  // Availability follows the load: false before it, true after it, and false again once the video
  // has been shown.
  ads->LoadRewardedVideo(0);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable(0));
  Time::SetTimeScale(0);  // a paused game still gets its video
  ads->ShowRewardedVideo(0);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable(0)) << "a shown video needs a new load";
  // About 0.1 s is left here, and the countdown reads 1, so the remaining time is rounded up and
  // does not show 0 while the video still runs.
  RealSeconds(4.9);
  EXPECT_EQ(a + b, 0);
  EXPECT_THAT(world.Find("HouseAdverts/RewardedVideo/Text")->GetComponent<Text>()->text,
              ::testing::EndsWith("Reward in 1"));
  RealSeconds(0.2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(ads->rewardedVideoShowing());
}

TEST_F(HouseAdvertsTest, ClosingTheVideoEarlyPaysNothingAndABusyRequestIsRefused) {
  TraceCapture trace;
  int paid = 0;
  ads->SubscribeRewardedVideoCompleted([&] { ++paid; });
  // No load comes first: the video plays anyway, as its end event below shows.
  ads->ShowRewardedVideo(0);
  RealSeconds(1);
  ads->ShowRewardedVideo(0);    // a second tap while the first plays
  ads->ShowInterstitial(2);
  // With the second before it this makes about 4 s, short of the 5 s end, so the video is still up
  // and its button can be clicked.
  RealSeconds(3);
  ASSERT_NE(Close("RewardedVideo"), nullptr);
  EXPECT_TRUE(Close("RewardedVideo")->Click());
  // Waits past the time at which the video would have ended, so that a payout left pending by the
  // close would be caught.
  RealSeconds(5);
  EXPECT_EQ(paid, 0);
  auto requests = trace.Events("advert");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1]["busy"], true);
  EXPECT_EQ(requests[2]["busy"], true);
  auto ends = trace.Events("advert_end");
  // Three requests but one end: a refused request is traced as busy and starts nothing that could
  // end later.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["kind"], "rewarded");
  EXPECT_EQ(ends[0]["how"], "closed");
}

TEST_F(HouseAdvertsTest, SwitchedOffEveryRequestIsTracedButNothingShowsOrPays) {
  struct Case {
    const char* name;
    bool flag;
    bool stored;
  };
  // Either switch alone must be enough, so each case sets one and leaves the other off.
  for (Case c : {Case{"command line", true, false}, Case{"stored setting", false, true}}) {
    SCOPED_TRACE(c.name);
    // A world of its own keeps the fixture's system, which is switched on, out of the checks.
    World fresh;
    auto* off = fresh.AddSystem(std::make_unique<HouseAdverts>(fresh, HouseAdvertsConfig{.off = c.flag, .offKey = "house_ads_off"}));
    // Written after the system was constructed, so the stored case passes only if the setting is
    // read later than that.
    Settings::SetInt("house_ads_off", c.stored ? 1 : 0);
    TraceCapture trace;
    int paid = 0;
    off->SubscribeRewardedVideoCompleted([&] { ++paid; });
    BannerView view;
    off->ShowBanner(0, view);
    off->ShowInterstitial(3);
    off->LoadRewardedVideo(0);
    EXPECT_FALSE(off->IsRewardedVideoAvailable(0));
    off->ShowRewardedVideo(0);
    // Keeps stepping long after the requests, so that a delayed advert or payout would show up.
    for (int i = 0; i < 600; ++i) fresh.Step(kFrame);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(off->bannerShowing() || off->interstitialShowing() || off->rewardedVideoShowing());
    EXPECT_EQ(fresh.Find("HouseAdverts"), nullptr);
    auto requests = trace.Events("advert");
    // One event for each of the five calls above, the availability question included.
    ASSERT_EQ(requests.size(), 5u);
    for (auto& r : requests) EXPECT_EQ(r["house"], false) << r.dump();
    EXPECT_EQ(requests[1]["kind"], "interstitial");
    EXPECT_EQ(requests[1]["placement"], 3);
  }
}

TEST_F(HouseAdvertsTest, BannerShowsAtTheTopUntilItsViewHidesItAndSurvivesASceneLoad) {
  SceneRegistry::Register("AdvertsNextScene", 90, [](SceneBuilder& b) { b.Step("one", [] { CreateObject("thing"); }); });
  BannerView top, other;
  ads->ShowBanner(0, top);
  // No frame runs between this request and the load, so the advert has to outlive the scene it was
  // asked for in.
  ads->ShowInterstitial(4);
  ASSERT_TRUE(world.LoadScene("AdvertsNextScene"));
  Frames(2);
  EXPECT_TRUE(ads->bannerShowing());
  EXPECT_TRUE(ads->interstitialShowing()) << "an advert asked for just before leaving a scene still shows";
  // A hide is matched by the view object that was passed to ShowBanner; two default-made views
  // still count as different ones.
  ads->HideBanner(other);
  EXPECT_TRUE(ads->bannerShowing()) << "another view's hide leaves this banner";
  ads->HideBanner(top);
  EXPECT_FALSE(ads->bannerShowing());
}

TEST_F(HouseAdvertsTest, InitialiseIsTracedWithTheConsentAndLinksAreConfigured) {
  TraceCapture trace;
  ads->Initialise(true);
  EXPECT_TRUE(ads->initialised());
  auto e = trace.Events("advert");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["kind"], "initialise");
  EXPECT_EQ(e[0]["consent"], true);
  EXPECT_FALSE(ads->MoreAppsLink().empty());
  EXPECT_FALSE(ads->RateUsLink().empty());
}

}  // namespace
}  // namespace ss::testing
