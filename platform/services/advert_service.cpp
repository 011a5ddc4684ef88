/*
 * Keeps the list of rewarded-video listeners and calls them, in the order they subscribed, when a
 * video completes.
 */
#include "platform/services/advert_service.h"

#include <algorithm>

namespace ss {

AdvertService::~AdvertService() {
  // Only the installed service clears the pointer, so destroying an older one leaves its
  // replacement in place.
  if (instance_ == this) instance_ = nullptr;
}

AdvertService::ListenerId AdvertService::SubscribeRewardedVideoCompleted(Listener listener) {
  ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void AdvertService::UnsubscribeRewardedVideoCompleted(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AdvertService::RaiseRewardedVideoCompleted() {
  // A copy: listeners may subscribe or unsubscribe while they run.
  auto now = listeners_;
  for (auto& [id, listener] : now) listener();
}

}  // namespace ss
