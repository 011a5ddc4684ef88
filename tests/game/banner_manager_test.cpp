// The top banner, reached through BannerManager's Instance.
#include <gmock/gmock.h>

#include "platform/services/house_adverts.h"
#include "services/banner_manager.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace ss::testing {
namespace {

// Does nothing when Instance is not set yet. A manager that woke too late would therefore show up
// as a missing banner in the test, not as a crash.
struct AsksForBanner : Behaviour {
  void Start() override {
    if (BannerManager::Instance) BannerManager::Instance->showBanner();
  }
};

// Clears any installed service first. There are no expectations: the test passes if both calls
// return without one.
TEST(BannerManagerTest, NoServiceNoBannerAndNothingBreaks) {
  World world;
  AdvertService::Install(nullptr);
  auto* bm = world.CreateObject("Banner")->AddComponent<BannerManager>();
  bm->showBanner();
  bm->HideBanner();
}

class BannerManagerScene : public WorldTest {};

TEST_F(BannerManagerScene, InstanceIsThereForAnyScreensFirstFrameAndShowsPlacementZero) {
  auto* ads = world.AddSystem(std::make_unique<HouseAdverts>(world));
  AdvertService::Install(ads);
  TraceCapture trace;
  // The screen is created first; the manager still wakes before its first frame.
  world.CreateObject("Screen")->AddComponent<AsksForBanner>();
  auto* bm = world.CreateObject("Adverts")->AddComponent<BannerManager>();
  // The screen's Start runs in this frame and asks for the banner, by which time Instance must be
  // set.
  Frames(1);
  EXPECT_EQ(BannerManager::Instance.get(), bm);
  EXPECT_TRUE(ads->bannerShowing());
  bm->HideBanner();
  EXPECT_FALSE(ads->bannerShowing());
  auto e = trace.Events("advert");
  // Exactly one show and one hide, so neither call was traced twice.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]["kind"], "banner_show");
  EXPECT_EQ(e[0]["placement"], 0);
  EXPECT_EQ(e[1]["kind"], "banner_hide");
}

}  // namespace
}  // namespace ss::testing
