#pragma once
// ButtonPointerListener: put on an interface element (the game screen's full-screen drag
// area) to announce presses on it over the event bus: `_downKey` when a press on the element
// begins, `_upKey` when that press ends, both without arguments. A press still held when the
// element is switched off ends then, so listeners never wait for an up that cannot come.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerReceivers.h"

namespace game {

class ButtonPointerListener : public eng::Component, public eng::PointerDownReceiver, public eng::PointerUpReceiver {
 public:
  void Describe(eng::Fields& f) override;

  const std::string& DownKey() const { return _downKey; }
  const std::string& UpKey() const { return _upKey; }
  void SetKeys(std::string downKey, std::string upKey);
  bool IsPressed() const { return _isPressed; }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnDisabled() override;

 private:
  std::string _downKey;  // "GameDraggingStart" on the drag area
  std::string _upKey;    // "GameDraggingEnd" on the drag area
  bool _isPressed = false;
};

}  // namespace game
