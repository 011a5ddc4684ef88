/*
 * Forwards banner requests to the advert service, using the same view to show and to hide.
 */
#include "services/banner_manager.h"

using ss::AdvertService;

namespace {
constexpr int kBannerPlacement = 0;
}

void BannerManager::showBanner() {
  if (auto* ads = AdvertService::Instance()) ads->ShowBanner(kBannerPlacement, bannerViewTop);
}

void BannerManager::HideBanner() {
  if (auto* ads = AdvertService::Instance()) ads->HideBanner(bannerViewTop);
}
