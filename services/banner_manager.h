#pragma once
// Shows and hides the top banner for the screens that want one. Screens reach
// it through Instance, set when its object wakes so that it is there before
// any screen's first frame asks for a banner.
#include "platform/engine/behaviour.h"
#include "platform/services/advert_service.h"

class BannerManager : public ss::Behaviour {
 public:
  static inline ss::Ref<BannerManager> Instance;
  ss::BannerView bannerViewTop;

  void Awake() override { Instance = this; }

  // Banner of placement 0 in the top view; nothing without an advert service.
  void showBanner();
  void HideBanner();
};
