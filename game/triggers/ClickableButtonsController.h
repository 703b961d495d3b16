#pragma once
// ClickableButtonsController: turns the player's taps into presses of 3D buttons. While it
// tracks clicks, a pointer going down casts a ray from the main camera through the pointer,
// at most _rayDistance long, against _clickableLayers; a ClickableGameButton on the node hit
// (or above it) that tracks clicks is pressed and remembered. The pointer going up releases
// every remembered button in the order pressed. The lock owning the buttons calls Initialize
// and Dispose; disposing during a press releases the pressed buttons at once.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ClickableGameButton;

class ClickableButtonsController : public eng::Component {
 public:
  virtual void Initialize();
  virtual void Dispose();

  bool CanTrackClick() const { return _canTrackClick; }
  size_t PressedCount() const { return _pressedButtons.size(); }
  void SetRay(float distance, std::vector<std::string> layers) {
    _rayDistance = distance;
    _clickableLayers = std::move(layers);
  }

  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  void TryPress();
  void ReleaseAll();

  float _rayDistance = 100.0f;                // units from the camera
  std::vector<std::string> _clickableLayers;  // empty: every layer
  bool _canTrackClick = false;
  std::vector<eng::Ref<ClickableGameButton>> _pressedButtons;
};

}  // namespace game
