#pragma once
// The privacy policy popup: the policy texts, a toggle, and an accept button usable only
// while the toggle is on. Accepting runs the callback once and closes the popup. Opened from
// the hub it also offers "delete my data".
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Text;
class Toggle;
}  // namespace eng

namespace game {

class PrivacyPolicyPopup : public PopupBase {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  eng::Ref<eng::Toggle> acceptToggle;
  eng::Ref<eng::Button> acceptButton, deleteDataButton;
  std::vector<eng::Ref<eng::Text>> policyTexts;

 private:
  std::function<void()> acceptCallback;
  std::vector<eng::Subscription> _handlers;
};

}  // namespace game
