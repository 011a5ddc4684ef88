#pragma once
// The desktop's advert service: "house" adverts for the game's own modes,
// drawn as plain UI objects under a root that survives scene loads.
//   - interstitial: a card whose close button works after 2 s; it closes
//     itself after its duration;
//   - banner: a strip at the top;
//   - rewarded video: a 5 s countdown that pays (raises the completed event)
//     only when it runs to the end; its close button ends it unpaid.
// Durations run on real time, so adverts shown while the game is paused
// still end. Switched off (--no-ads, or the stored flag), every request is
// still made and traced but nothing shows and no video pays.
// Every request is a trace event "advert" with its kind and placement; every
// end is "advert_end".
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/system.h"
#include "platform/services/advert_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ss {

class World;

struct HouseAdvertsConfig {
  bool off = false;     // --no-ads
  std::string offKey;   // a stored int; 1 switches the adverts off as well
  double interstitialSeconds = 5;
  double closableAfterSeconds = 2;
  double rewardedSeconds = 5;
  std::string moreAppsLink = "https://shiftstrike.invalid/more-games";
  std::string rateUsLink = "https://shiftstrike.invalid/rate";
};

class HouseAdverts : public AdvertService, public EngineSystem {
 public:
  explicit HouseAdverts(World& world, HouseAdvertsConfig config = {});

  void Initialise(bool consent) override;
  void ShowInterstitial(int placement) override;
  bool IsRewardedVideoAvailable(int placement) override;
  void LoadRewardedVideo(int placement) override;
  void ShowRewardedVideo(int placement) override;
  void ShowBanner(int placement, BannerView& view) override;
  void HideBanner(BannerView& view) override;
  std::string MoreAppsLink() const override { return config_.moreAppsLink; }
  std::string RateUsLink() const override { return config_.rateUsLink; }

  void BeginFrame() override;

  // What the close buttons do: the card goes away; a video closed before
  // its end pays nothing.
  void CloseInterstitial();
  void CloseRewardedVideo();

  bool off() const;
  bool interstitialShowing() const { return showing_ == Showing::Interstitial; }
  bool rewardedVideoShowing() const { return showing_ == Showing::RewardedVideo; }
  bool bannerShowing() const { return banner_ && banner_->activeSelf(); }
  bool initialised() const { return initialised_; }

 private:
  enum class Showing { Nothing, Interstitial, RewardedVideo };

  // Traces the request; true when it may show something.
  bool Request(const char* kind, int placement, nlohmann::json extra = nlohmann::json::object());
  void BuildUi();
  void Open(Showing what, int placement);
  void End(const char* how);
  const char* NextAdvert();  // the game mode this advert praises
  double Now() const;

  World& world_;
  HouseAdvertsConfig config_;
  bool initialised_ = false;
  Ref<GameObject> root_, card_, banner_, video_;
  Ref<Text> cardText_, bannerText_, videoText_;
  Ref<Button> cardClose_, videoClose_;
  Showing showing_ = Showing::Nothing;
  int placement_ = -1;
  double shownAt_ = 0;
  int countdown_ = -1;
  std::set<int> loaded_;
  const BannerView* bannerView_ = nullptr;  // compared, never read
  unsigned advertIndex_ = 0;
};

}  // namespace ss
