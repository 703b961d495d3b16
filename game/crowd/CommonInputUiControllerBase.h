#pragma once
// CommonInputUiControllerBase: a screen part that shows an on-screen stick while the player
// drags. It listens to a CommonInputReader while its screen is shown and drives a
// CommonInputUiElement. CommonInputUiControllerFixed keeps the stick where it was laid out;
// CommonInputUiControllerFloating moves it to each press.
//
// The screen calls Create, Initialize, Show and Hide (the screen-part calls of the screens
// manager). Pointer positions are screen pixels; the element's sizes are canvas units.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/crowd/CommonInputReader.h"
#include "game/crowd/CommonInputUiElement.h"

namespace game {

class ScreenBaseShowInfo;

class CommonInputUiControllerBase : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;

  // Whether the stick may be visible now.
  virtual bool CanShow() const { return true; }
  virtual void Create();
  virtual void Initialize(const ScreenBaseShowInfo* /*info*/) {}
  virtual void Show();
  virtual void Hide();

  bool IsInputPressed() const { return _isInputPressed; }
  // Stores the flag and shows the stick exactly when CanShow.
  void SetIsInputPressed(bool pressed);
  glm::vec2 ControllerPosition() const { return _controllerPosition; }
  void SetContent(CommonInputUiElement* element, CommonInputReader* reader);


 protected:
  virtual void OnDragHandler(const NewInputInfo& /*info*/) {}
  virtual void OnPointerUpHandler() { SetIsInputPressed(false); }
  virtual void OnPointerDownHandler(glm::vec2 /*position*/) { SetIsInputPressed(true); }

  // Screen pixels to the element's canvas units.
  float PixelsToCanvas(float pixels) const;
  // A unit direction on the screen as a unit direction on the element's canvas (the two may
  // count y differently); zero stays zero.
  glm::vec2 ScreenDirectionToCanvas(glm::vec2 direction) const;
  void CentreStick();

  eng::Ref<CommonInputUiElement> _inputUiElement;
  eng::Ref<CommonInputReader> _inputReader;
  glm::vec2 _controllerPosition{0.0f};  // the element's centre in screen pixels
  bool _isInputPressed = false;

 private:
  void Unsubscribe();

  eng::Subscription _dragSubscription, _upSubscription, _downSubscription;
};

}  // namespace game
