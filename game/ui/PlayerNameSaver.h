#pragma once
// The player-name field of a screen: shows the stored name (an empty field while it is still
// the default name) and stores the whole text on every change.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class InputField;
}

namespace game {

class PlayerNameSaver : public eng::Component, public IScreenComponent {
 public:
  void Describe(eng::Fields& f) override;
  // An empty field is filled with the text input on the same node.
  void OnCreated() override;

  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  eng::Ref<eng::InputField> _inputField;

 private:
  void OnValueChanged(const std::string& text);

  eng::Subscription _subscription;
};

}  // namespace game
