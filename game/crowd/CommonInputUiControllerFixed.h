#pragma once
// CommonInputUiControllerFixed: a stick that stays where it was laid out; the knob points
// from the stick's centre toward the finger, at most to the rim.
#include "game/crowd/CommonInputUiControllerBase.h"

namespace game {

class CommonInputUiControllerFixed : public CommonInputUiControllerBase {
 public:
  void Show() override;

 protected:
  void OnDragHandler(const NewInputInfo& info) override;
  void OnPointerUpHandler() override;
  void OnPointerDownHandler(glm::vec2 position) override;

 private:
  void RefreshToward(glm::vec2 screenPoint);
};

}  // namespace game
