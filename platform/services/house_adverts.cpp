/*
 * Shows the game's own adverts on a canvas of its own and times them frame by frame. Requests are
 * traced first and then may be refused, either because adverts are off or because a card or video
 * is already up. Open starts a card or video, BeginFrame advances it, and End is the one way out,
 * whether by button or by time. `showing_` covers cards and videos only; a banner is tracked apart
 * by the view that asked for it and can be up alongside them.
 */
#include "platform/services/house_adverts.h"

#include <cmath>

#include "platform/engine/trace.h"
#include "platform/engine/world.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ss {

namespace {

// Absorbs rounding in the time subtraction, so that an elapsed time a hair under 5 s counts as 5
// instead of waiting another frame.
constexpr double kEps = 1e-9;
constexpr int kSortingOrder = 100;  // above every screen of the game

// The game's own modes, advertised in turn (no randomness: the game's random
// sequence must not depend on adverts).
const char* const kAdverts[] = {
    "Mission mode: stop the invasion, one objective at a time",
    "Race mode: beat the city's fastest racers",
    "Truck mode: haul the cargo through the raiders' docks",
    "Points mode: the enemies keep coming. How high can you score?",
};

}  // namespace

HouseAdverts::HouseAdverts(World& world, HouseAdvertsConfig config) : world_(world), config_(std::move(config)) {}

bool HouseAdverts::off() const {
  // The stored flag is read on each call, so a change to it takes effect at the next request.
  return config_.off || (!config_.offKey.empty() && Settings::GetInt(config_.offKey) == 1);
}

double HouseAdverts::Now() const { return world_.time().unscaledTime; }

bool HouseAdverts::Request(const char* kind, int placement, nlohmann::json extra) {
  bool show = !off();
  nlohmann::json fields = {{"kind", kind}, {"placement", placement}, {"house", show}};
  // Extra fields are merged last and would overwrite a base field of the same name.
  for (auto& [k, v] : extra.items()) fields[k] = v;
  Trace::Event("advert", fields);
  return show;
}

void HouseAdverts::Initialise(bool consent) {
  initialised_ = true;
  Trace::Event("advert", {{"kind", "initialise"}, {"consent", consent}, {"house", !off()}});
}

const char* HouseAdverts::NextAdvert() {
  // One counter serves cards, banners and videos alike, and the remainder wraps it: with four
  // adverts, index 4 shows the first again.
  return kAdverts[advertIndex_++ % (sizeof(kAdverts) / sizeof(kAdverts[0]))];
}

void HouseAdverts::BuildUi() {
  // The UI is built on first need, so a run that shows no advert creates no objects. Later calls
  // reuse it.
  if (root_) return;
  // A canvas of its own, drawn over every screen of the game.
  auto make = [this](const char* name, GameObject* parent) {
    GameObject* o = world_.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
  };
  auto panel = [&](const char* name, GameObject* parent, glm::vec4 color) {
    GameObject* o = make(name, parent);
    o->AddComponent<Image>()->color = color;
    return o;
  };
  auto text = [&](GameObject* parent, float size, glm::vec4 margins) {
    GameObject* o = make("Text", parent);
    o->GetComponent<RectTransform>()->Stretch(margins);
    Text* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    return t;
  };
  auto close = [&](GameObject* parent, std::function<void()> onClick) {
    GameObject* o = panel("CloseButton", parent, {1, 1, 1, 0.25f});
    o->GetComponent<RectTransform>()->Place({1, 1}, {-24, -24}, {88, 88});
    text(o, 48, {0, 0, 0, 0})->text = "X";
    Button* b = o->AddComponent<Button>();
    b->AddListener(std::move(onClick));
    return b;
  };

  GameObject* root = make("HouseAdverts", nullptr);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  world_.DontDestroyOnLoad(root);
  root_ = root;

  GameObject* card = panel("Interstitial", root, {0.05f, 0.05f, 0.08f, 0.95f});
  card->GetComponent<RectTransform>()->Stretch({160, 90, 160, 90});
  cardText_ = text(card, 60, {60, 120, 60, 120});
  cardClose_ = close(card, [this] { CloseInterstitial(); });
  // Each of the three parts is built inactive and is switched on only when its advert is shown.
  card->SetActive(false);
  card_ = card;

  GameObject* banner = panel("Banner", root, {0.9f, 0.6f, 0.1f, 1});
  RectTransform* strip = banner->GetComponent<RectTransform>();
  strip->SetAnchors({0, 1}, {1, 1});
  strip->pivot = {0.5f, 1};
  strip->sizeDelta = {0, 110};
  bannerText_ = text(banner, 40, {20, 0, 20, 0});
  banner->SetActive(false);
  banner_ = banner;

  GameObject* video = panel("RewardedVideo", root, {0, 0, 0, 1});
  videoText_ = text(video, 64, {100, 100, 100, 100});
  videoClose_ = close(video, [this] { CloseRewardedVideo(); });
  video->SetActive(false);
  video_ = video;
}

void HouseAdverts::ShowInterstitial(int placement) {
  bool busy = showing_ != Showing::Nothing;
  // Request stands first in the condition so that a refused call is still traced, with its busy
  // flag. A busy request is dropped, not queued.
  if (!Request("interstitial", placement, {{"busy", busy}}) || busy) return;
  Open(Showing::Interstitial, placement);
}

bool HouseAdverts::IsRewardedVideoAvailable(int placement) {
  bool available = !off() && loaded_.count(placement) > 0;
  Request("rewarded_available", placement, {{"available", available}});
  return available;
}

void HouseAdverts::LoadRewardedVideo(int placement) {
  // A house video is local: it is ready as soon as it is asked for.
  if (Request("rewarded_load", placement)) loaded_.insert(placement);
}

void HouseAdverts::ShowRewardedVideo(int placement) {
  bool busy = showing_ != Showing::Nothing;
  // `loaded` is only traced here: a video that was never loaded still plays. Callers that care ask
  // IsRewardedVideoAvailable first.
  if (!Request("rewarded_show", placement, {{"busy", busy}, {"loaded", loaded_.count(placement) > 0}}) || busy) return;
  // Comes after the refusal above, so a request turned down because of a busy screen keeps its
  // load.
  loaded_.erase(placement);  // each shown video needs a new load
  Open(Showing::RewardedVideo, placement);
}

void HouseAdverts::ShowBanner(int placement, BannerView& view) {
  if (!Request("banner_show", placement, {{"position", view.position}})) return;
  BuildUi();
  // The latest view takes over the single banner, so a later HideBanner from an earlier view
  // leaves the new owner's banner up.
  bannerView_ = &view;
  if (bannerText_) bannerText_->text = NextAdvert();
  banner_->SetActive(true);
}

void HouseAdverts::HideBanner(BannerView& view) {
  // Does not depend on the off switch: a banner shown before adverts were turned off can still be
  // hidden.
  Trace::Event("advert", {{"kind", "banner_hide"}, {"position", view.position}, {"house", !off()}});
  if (bannerView_ != &view || !banner_) return;
  banner_->SetActive(false);
  bannerView_ = nullptr;
}

// Callers must have checked that nothing is showing, since this overwrites the running advert's
// placement and start time.
void HouseAdverts::Open(Showing what, int placement) {
  BuildUi();
  showing_ = what;
  placement_ = placement;
  shownAt_ = Now();
  if (what == Showing::Interstitial) {
    cardText_->text = NextAdvert();
    // The button is shared by all interstitials and may still be enabled from the last one;
    // BeginFrame enables it again when its time comes.
    cardClose_->interactable = false;
    card_->SetActive(true);
  } else {
    countdown_ = static_cast<int>(std::ceil(config_.rewardedSeconds));
    // The number must stay last, after a space, because BeginFrame finds it by the last space.
    videoText_->text = std::string(NextAdvert()) + "\nReward in " + std::to_string(countdown_);
    video_->SetActive(true);
  }
}

void HouseAdverts::End(const char* how) {
  // Read before `showing_` is reset below, as is `kind`; afterwards there is no telling which
  // advert ended.
  bool watched = showing_ == Showing::RewardedVideo && std::string(how) == "watched";
  const char* kind = showing_ == Showing::Interstitial ? "interstitial" : "rewarded";
  if (card_) card_->SetActive(false);
  if (video_) video_->SetActive(false);
  showing_ = Showing::Nothing;
  Trace::Event("advert_end", {{"kind", kind}, {"placement", placement_}, {"how", how},
                              {"seconds", std::round((Now() - shownAt_) * 1000) / 1000}});
  // Raised last, when the screen is free and the end is traced, so a listener may open another
  // advert at once without finding this one busy.
  if (watched) RaiseRewardedVideoCompleted();
}

void HouseAdverts::CloseInterstitial() {
  // The interactable test makes a direct call obey the same waiting time as the button.
  if (showing_ == Showing::Interstitial && cardClose_ && cardClose_->interactable) End("closed");
}

void HouseAdverts::CloseRewardedVideo() {
  if (showing_ == Showing::RewardedVideo) End("closed");
}

void HouseAdverts::BeginFrame() {
  if (showing_ == Showing::Nothing) return;
  double elapsed = Now() - shownAt_ + kEps;
  if (showing_ == Showing::Interstitial) {
    if (cardClose_ && elapsed >= config_.closableAfterSeconds) cardClose_->interactable = true;
    if (elapsed >= config_.interstitialSeconds) End("timed_out");
    return;
  }
  if (elapsed >= config_.rewardedSeconds) {
    End("watched");
    // Leaves at once: a listener may just have opened another advert, and `elapsed` belongs to the
    // old one.
    return;
  }
  // Rounds up, so the count reaches 0 only at the end: 1.2 s into a 5 s video, 3.8 becomes 4.
  int left = static_cast<int>(std::ceil(config_.rewardedSeconds - elapsed));
  // The text is rewritten only when the whole second changes, not every frame.
  if (left != countdown_ && videoText_) {
    countdown_ = left;
    std::string& t = videoText_->text;
    // Keeps everything up to and including the last space and replaces the rest: "Reward in 5"
    // becomes "Reward in 4" and the advert line above it stays.
    t = t.substr(0, t.rfind(' ') + 1) + std::to_string(left);
  }
}

}  // namespace ss
