#pragma once
// FeaturesHubScreen: the row of round buttons, opened from the menu, that reaches every
// feature between the levels (daily rewards, missions, idle cards, chest room, wheel, ...).
// Each button carries a badge shown while something waits there (a reward to claim, income
// to collect, enough keys). The back button returns to the menu.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace game {

class ProgressController;

// The hub's features, by the names its entries carry.
struct HubFeatures {
  static constexpr std::string_view Daily = "Daily";
  static constexpr std::string_view Missions = "Missions";
  static constexpr std::string_view Idle = "Idle";
  static constexpr std::string_view Chests = "Chests";
  static constexpr std::string_view Wheel = "Wheel";
  static constexpr std::string_view Bonus = "Bonus";
  static constexpr std::string_view Privacy = "Privacy";
};

struct HubEntry {
  std::string Feature;  // one of HubFeatures
  eng::Ref<eng::Button> Button;
  eng::Ref<eng::Node> Badge;  // shown while something waits
  void Describe(eng::Fields& f);
};

class FeaturesHubScreen : public ScreenBase {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void OnFrame() override;

  // Opens the feature as its button does.
  static void Open(std::string_view feature);
  // Something waits in the feature: its badge shows.
  static bool HasBadge(std::string_view feature);
  void RefreshBadges();
  const HubEntry* Entry(std::string_view feature) const;

  std::vector<HubEntry> _entries;
  eng::Ref<eng::Button> _backButton;
  eng::Ref<eng::Text> _infoText;  // a short line under the row (why a feature did not open)
  eng::Ref<ProgressController> _missionsBar;  // fills with claimed missions; optional

  static void SetInfo(const std::string& text);

 private:
  std::vector<eng::Subscription> _buttons;
  float _sinceRefresh = 0.0f;
  bool _barCreated = false;
};

}  // namespace game
