#pragma once
// The advert service the game asks for banners, interstitials and rewarded
// videos. Every request names a placement index; the service maps it to one
// of its configured placements. One service is installed at a time, and
// screens that can run without one test Instance() first.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ss {

// A place on screen for a banner; a screen keeps one per banner it shows.
struct BannerView {
  std::string position = "top";
};

class AdvertService {
 public:
  using Listener = std::function<void()>;
  using ListenerId = unsigned long;

  virtual ~AdvertService();

  static AdvertService* Instance() { return instance_; }
  // Not owning; nullptr uninstalls.
  static void Install(AdvertService* service) { instance_ = service; }

  virtual void Initialise(bool consent) = 0;
  virtual void ShowInterstitial(int placement) = 0;
  virtual bool IsRewardedVideoAvailable(int placement) = 0;
  virtual void LoadRewardedVideo(int placement) = 0;
  virtual void ShowRewardedVideo(int placement) = 0;
  virtual void ShowBanner(int placement, BannerView& view) = 0;
  virtual void HideBanner(BannerView& view) = 0;
  virtual std::string MoreAppsLink() const = 0;
  virtual std::string RateUsLink() const = 0;

  // The rewarded-video-completed event, raised when a video was watched to
  // the end. Every listener subscribed at that moment runs once, even one
  // that another listener unsubscribes meanwhile.
  ListenerId SubscribeRewardedVideoCompleted(Listener listener);
  void UnsubscribeRewardedVideoCompleted(ListenerId id);
  size_t rewardedVideoListeners() const { return listeners_.size(); }

 protected:
  void RaiseRewardedVideoCompleted();

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
  static inline AdvertService* instance_ = nullptr;
};

}  // namespace ss
