#pragma once
// CommonInputUiControllerFloating: a stick that jumps to each press and follows the drag
// from there. With `_shouldHide` it is visible only while the finger is down.
#include "game/crowd/CommonInputUiControllerBase.h"

namespace game {

class CommonInputUiControllerFloating : public CommonInputUiControllerBase {
 public:
  void Describe(eng::Fields& f) override;

  bool CanShow() const override { return _isInputPressed || !_shouldHide; }
  void SetShouldHide(bool shouldHide) { _shouldHide = shouldHide; }

 protected:
  void OnDragHandler(const NewInputInfo& info) override;
  void OnPointerDownHandler(glm::vec2 position) override;

 private:
  bool _shouldHide = false;  // hidden while no finger is down
};

}  // namespace game
