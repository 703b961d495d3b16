#pragma once
// TestAdOverlay: the local test ad network on screen. A full-screen ad over every other
// canvas while one plays (a "video" panel, a countdown ring and its text, a close button;
// tapping the panel counts as a click), and the banner strip while it is shown and no
// full-screen ad covers it, and a short notice when no ad can be had. It also steps the network every frame with the real frame step,
// which is where the network's answers are delivered (main thread).
//
// Made by MediationAdvertisement on a persistent node; shares the network with it.
#include <memory>
#include <string>

#include "engine/content/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"

namespace eng {
class Image;
class Text;
class LocalAdNetwork;
class Node;
class Scene;
}  // namespace eng

namespace game {

class LocalizedText;

class TestAdOverlay : public eng::Component {
 public:
  // Sorting order of the overlay's canvas: above every screen.
  static constexpr int SortingOrder = 10000;

  static TestAdOverlay* CreateIn(eng::Scene& scene, std::shared_ptr<eng::LocalAdNetwork> network,
                                 const eng::Color& bannerColor);

  // The scene's overlay, if the ad network made one.
  static TestAdOverlay* Find(eng::Scene& scene);

  void OnFrame() override;

  // A short line over the game ("ad.no_video": a table key), gone after a while.
  void ShowNotice(const std::string& localizationKey);
  bool NoticeVisible() const;
  static constexpr float NoticeSeconds = 2.0f;

  // Shown parts (tests, screenshots).
  bool AdVisible() const;
  bool BannerVisible() const;
  // The close button, as the player would press it.
  void PressClose();

 private:
  void Build(const eng::Color& bannerColor);
  void Sync();

  std::shared_ptr<eng::LocalAdNetwork> _network;
  eng::Ref<eng::Node> _ad;
  eng::Ref<eng::Node> _banner;
  eng::Ref<eng::Node> _notice;
  float _noticeLeft = 0.0f;  // seconds
  eng::Ref<eng::Image> _ring;
  eng::Ref<LocalizedText> _status;
  eng::Ref<eng::Text> _seconds;
  eng::Subscription _closeClicked;
  eng::Subscription _adClicked;
  int _shownSeconds = -1;
  int _shownState = -1;
};

}  // namespace game
