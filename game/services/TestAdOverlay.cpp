/*
 * Builds the ad, banner and notice as node trees under one canvas, then keeps them in step with
 * the shared ad network. CreateIn hands over the network and calls Build once, which leaves the
 * three parts hidden. Each frame OnFrame advances the network and Sync copies its state to the
 * nodes, so the ad and banner are shown or hidden there and nowhere else. Button presses go the
 * other way: they call the network, and the screen follows at the next Sync. The notice runs on
 * its own timer.
 */
#include "game/services/TestAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "game/services/LocalizedText.h"

namespace game {
namespace {

constexpr eng::Color Backdrop{0.04f, 0.05f, 0.11f, 0.97f};
constexpr eng::Color RingTrack{1.0f, 1.0f, 1.0f, 0.15f};
constexpr eng::Color RingFill{1.0f, 0.78f, 0.2f, 1.0f};
constexpr eng::Color TagColor{1.0f, 0.78f, 0.2f, 1.0f};
constexpr eng::Color CloseColor{0.55f, 0.58f, 0.7f, 0.6f};
constexpr eng::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color Ink{0.08f, 0.08f, 0.12f, 1.0f};

// What the status line says.
enum class Status { Counting, Rewarded, Ending, Over };

// Size is a size delta: with equal anchors it is the size itself, and along a stretched axis it is
// added to the parent's. The title spans the full width with -120, so it ends up 120 narrower than
// the ad.
eng::Node* Rect(eng::Node* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  eng::Node* node = parent->GetScene().CreateNode(name, parent);
  auto* rect = node->AddComponent<eng::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return node;
}

// Pointer catching is off unless asked for, so decoration does not take touches meant for what
// lies under it.
eng::Image* Fill(eng::Node* node, const eng::Color& color, bool catchesPointer = false) {
  auto* image = node->AddComponent<eng::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(catchesPointer);
  return image;
}

// One of the interface kit's sprites; a flat rectangle (and a warning) when it is missing.
eng::Image* Picture(eng::Node* node, const std::string& sprite, const eng::Color& color, bool sliced = false,
                    bool catchesPointer = false) {
  eng::Image* image = Fill(node, color, catchesPointer);
  std::string error;
  std::shared_ptr<eng::Sprite> loaded = eng::LoadContentSprite("UI/Sprites/" + sprite, glm::vec4(0.0f), error);
  if (!loaded) {
    eng::Log::Warning("TestAdOverlay: " + error);
    return image;
  }
  // A sliced sprite is meant to stretch with its rectangle, so its aspect is left free; a simple
  // one keeps its proportions.
  image->SetSprite(std::move(loaded));
  image->SetType(sliced ? eng::ImageType::Sliced : eng::ImageType::Simple);
  image->SetPreserveAspect(!sliced);
  return image;
}

// White interface text with the kit's dark outline.
eng::Text* Label(eng::Node* node, float size, const eng::Color& color, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  auto* text = node->AddComponent<eng::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  // A label lies over its button or panel, so it must not take the touch.
  text->SetRaycastTarget(false);
  // Text in exactly White gets the outline and shadow, while Ink on the yellow tags stays plain.
  // The countdown at 96 gets width 7, the close mark at 80 gets 5.
  if (color == White) {
    text->SetOutlineWidth(size >= 90 ? 7.0f : 5.0f);
    text->SetShadowOffset({0, -6});
    text->SetShadowColor({0, 0, 0, 0.35f});
  }
  return text;
}

LocalizedText* Localized(eng::Node* node, const char* key) {
  auto* localized = node->AddComponent<LocalizedText>();
  localized->SetLocalizationKey(key);
  return localized;
}

}  // namespace

// The network is set before Build, which asks it where the banner goes. The node is kept across
// scene loads, so an ad survives a change of level.
TestAdOverlay* TestAdOverlay::CreateIn(eng::Scene& scene, std::shared_ptr<eng::LocalAdNetwork> network,
                                       const eng::Color& bannerColor) {
  eng::Node* node = scene.CreateNode("TestAdOverlay");
  scene.KeepAcrossLoads(node);
  auto* overlay = node->AddComponent<TestAdOverlay>();
  overlay->_network = std::move(network);
  overlay->Build(bannerColor);
  return overlay;
}

void TestAdOverlay::Build(const eng::Color& bannerColor) {
  eng::Node& root = GetNode();
  auto* canvas = root.AddComponent<eng::Canvas>();
  canvas->SetSortingOrder(SortingOrder);
  root.AddComponent<eng::UiRaycaster>();

  // The full-screen ad: its backdrop catches every touch, so nothing under it is played.
  eng::Node* ad = Rect(&root, "Ad", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(ad, Backdrop, true);
  eng::Node* tag = Rect(ad, "Tag", {0, 1}, {0, 1}, {60, -80}, {240, 76}, {0, 1});
  Fill(tag, TagColor);
  Localized(Rect(tag, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "ad.label");
  Label(tag->FindChild("Text"), 40, Ink);
  eng::Node* title = Rect(ad, "Title", {0, 1}, {1, 1}, {0, -300}, {-120, 120});
  Label(title, 72, White);
  Localized(title, "ad.title");

  eng::Node* video = Rect(ad, "Video", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {880, 520});
  Picture(video, "button_purple", White, true, true);
  auto* click = video->AddComponent<eng::Button>();
  // The lambda captures this, so the subscription is held by the same overlay.
  _adClicked = click->OnClick.Add([this] {
    if (_network) _network->Click();
  });
  Picture(Rect(video, "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {240, 240}), "icon_play", White);

  eng::Node* ring = Rect(ad, "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -240}, {220, 220});
  Picture(ring, "countdown_ring", RingTrack);
  eng::Node* ringFill = Rect(ring, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  _ring = Picture(ringFill, "countdown_ring", RingFill);
  // Has to follow Picture, which sets the image type to Simple once its sprite is loaded. The dim
  // ring under it stays whole, and this one shrinks as time runs out.
  _ring->SetType(eng::ImageType::Filled);
  _ring->SetFillMethod(eng::FillMethod::Radial360);
  _ring->SetFillOrigin(eng::FillOrigin::Top);
  eng::Node* seconds = Rect(ring, "Seconds", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  _seconds = Label(seconds, 96, White);

  eng::Node* status = Rect(ad, "Status", {0, 0.5f}, {1, 0.5f}, {0, -440}, {-120, 100});
  Label(status, 56, White);
  // No key yet: Sync chooses it from the state of the ad.
  _status = status->AddComponent<LocalizedText>();

  // Closing early is the player's choice, so the button is there from the first frame.
  eng::Node* close = Rect(ad, "Close", {1, 1}, {1, 1}, {-60, -60}, {140, 140}, {1, 1});
  Picture(close, "button_round", CloseColor, false, true);
  auto* closeButton = close->AddComponent<eng::Button>();
  _closeClicked = closeButton->OnClick.Add([this] { PressClose(); });
  Label(Rect(close, "X", {0, 0}, {1, 1}, {0, 0}, {0, 0}), 80, White)->SetText("\u2715");

  // The banner strip.
  eng::Node* banner = Rect(&root, "Banner", {0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0});
  Fill(banner, bannerColor, true);
  // Anchors and pivot move together: with the pivot left at the bottom edge, a strip anchored to
  // the top would lie above the screen.
  if (_network && _network->BannerAtTop()) {
    auto* rect = banner->GetComponent<eng::RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
  }
  eng::Node* bannerTag = Rect(banner, "Tag", {0, 0.5f}, {0, 0.5f}, {30, 0}, {200, 60}, {0, 0.5f});
  Fill(bannerTag, TagColor);
  Label(Rect(bannerTag, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), 36, Ink);
  Localized(bannerTag->FindChild("Text"), "ad.label");
  eng::Node* bannerText = Rect(banner, "Text", {0, 0}, {1, 1}, {100, 0}, {-260, 0});
  Label(bannerText, 52, White);
  Localized(bannerText, "ad.banner");

  // The notice: over the lower middle, never in the way of a touch.
  eng::Node* notice = Rect(&root, "Notice", {0.5f, 0}, {0.5f, 0}, {0, 420}, {940, 130}, {0.5f, 0});
  Picture(notice, "panel_dark", {1, 1, 1, 0.92f}, true);
  // ShowNotice finds this child by the name "Text", so the two must agree.
  eng::Node* noticeText = Rect(notice, "Text", {0, 0}, {1, 1}, {0, 0}, {-60, 0});
  Label(noticeText, 48, White);
  noticeText->AddComponent<LocalizedText>();

  _ad = ad;
  _banner = banner;
  _notice = notice;
  // Hidden until Sync or ShowNotice turns them on, so nothing flashes up when the overlay is made.
  ad->SetActive(false);
  banner->SetActive(false);
  notice->SetActive(false);
}

// False as well when the node no longer exists, not just when it is hidden.
bool TestAdOverlay::AdVisible() const {
  eng::Node* ad = _ad.Get();
  return ad && ad->ActiveSelf();
}

bool TestAdOverlay::BannerVisible() const {
  eng::Node* banner = _banner.Get();
  return banner && banner->ActiveSelf();
}

// Searches by the node name that CreateIn gives, so a rename has to be made in both places.
TestAdOverlay* TestAdOverlay::Find(eng::Scene& scene) {
  eng::Node* node = scene.Find("TestAdOverlay");
  return node ? node->GetComponent<TestAdOverlay>() : nullptr;
}

void TestAdOverlay::ShowNotice(const std::string& localizationKey) {
  eng::Node* notice = _notice.Get();
  if (!notice) return;
  notice->SetActive(true);
  if (eng::Node* text = notice->FindChild("Text"))
    if (auto* localized = text->GetComponent<LocalizedText>()) localized->SetLocalizationKey(localizationKey);
  // A second notice replaces the text and starts the full two seconds again; notices do not queue.
  _noticeLeft = NoticeSeconds;
}

bool TestAdOverlay::NoticeVisible() const {
  eng::Node* notice = _notice.Get();
  return notice && notice->ActiveSelf();
}

// The close button and direct callers share this path. The ad's node is not hidden here but by the
// next Sync, once the network no longer reports a current ad.
void TestAdOverlay::PressClose() {
  if (_network) _network->Close();
}

void TestAdOverlay::OnFrame() {
  // Real time, so the countdown and the notice do not depend on the game's own time scale.
  const float step = GetNode().GetScene().GetClock().realDeltaTime;
  // Runs before the network check, so a notice also goes away when there is no network. With steps
  // of 0.5 it is hidden on the fourth frame.
  if (_noticeLeft > 0.0f) {
    _noticeLeft -= step;
    if (_noticeLeft <= 0.0f)
      if (eng::Node* notice = _notice.Get()) notice->SetActive(false);
  }
  if (!_network) return;
  // Updated before Sync, so the screen shows this frame's state and not the last one's.
  _network->Update(step);
  Sync();
}

// Needs a network; OnFrame checks for one first. Nodes are switched only when their state differs
// from the wanted one.
void TestAdOverlay::Sync() {
  const auto& showing = _network->Current();
  eng::Node* ad = _ad.Get();
  eng::Node* banner = _banner.Get();
  if (ad && ad->ActiveSelf() != showing.has_value()) ad->SetActive(showing.has_value());
  bool bannerOn = _network->BannerShown() && !showing;
  if (banner && banner->ActiveSelf() != bannerOn) banner->SetActive(bannerOn);
  if (!showing) {
    // Forgets what was last written, so the next ad fills its texts even if it starts with the
    // same second and state.
    _shownSeconds = _shownState = -1;
    return;
  }
  const float remaining = showing->Remaining();
  // The ring follows the exact time: 12 of 30 seconds left fills 0.4. A duration of zero gives an
  // empty ring instead of a division by zero.
  if (eng::Image* ring = _ring.Get())
    ring->SetFillAmount(showing->duration > 0.0f ? remaining / showing->duration : 0.0f);
  // Rounded up, so 4.2 left reads 5 and 0.1 still reads 1; zero appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(remaining));
  const bool rewarded = showing->format == eng::AdFormat::Rewarded;
  // A rewarded ad goes by the network's own flag and keeps counting until that is set, even at
  // zero seconds. Other formats go by the seconds alone.
  const Status state = rewarded ? (showing->rewarded ? Status::Rewarded : Status::Counting)
                                 : (seconds > 0 ? Status::Ending : Status::Over);
  // Texts are rewritten only when the second or the state changes, about once a second. The ring
  // is set above this return so that it moves every frame.
  if (seconds == _shownSeconds && static_cast<int>(state) == _shownState) return;
  _shownSeconds = seconds;
  _shownState = static_cast<int>(state);
  const bool done = state == Status::Rewarded || state == Status::Over;
  if (eng::Text* text = _seconds.Get()) text->SetText(done ? "\u2713" : std::to_string(seconds));
  if (LocalizedText* text = _status.Get()) {
    // An interstitial that has run its course only waits for the close button.
    text->SetLocalizationKey(state == Status::Rewarded ? "ad.reward_earned"
                             : state == Status::Counting ? "ad.reward_in"
                             : state == Status::Ending   ? "ad.ends_in"
                                                         : "");
    text->AddValues({std::to_string(seconds)});
  }
}

ENG_COMPONENT(TestAdOverlay);

}  // namespace game
