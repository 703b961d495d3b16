#pragma once
// ButtonClickListener: puts a button's clicks on the event bus. While enabled it listens to
// `_button` (the button on its own node when the content names none); a click, or a call
// of OnButtonClicked, sends `_key` without arguments.
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
}

namespace game {

class ButtonClickListener : public eng::Component {
 public:
  void OnButtonClicked();

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  void SetButton(eng::Button* button);

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Listen();
  void StopListening();

  std::string _key;            // bus key sent on a click
  eng::Ref<eng::Button> _button;
  eng::Subscription _clickSubscription;  // on _button's OnClick while enabled
};

}  // namespace game
