/*
 * Ties one node's visibility to the reader's pointer events. Show subscribes and applies the
 * default visibility; a press hides the node and cancels a pending show, and a release starts the
 * timer that shows it again. Hide drops the subscriptions, the reader's session and the timer, but
 * leaves the node as visible as it was.
 */
#include "game/crowd/SwitchableByInputUiElement.h"

#include "engine/content/Fields.h"

namespace game {

SwitchableByInputUiElement::~SwitchableByInputUiElement() = default;

void SwitchableByInputUiElement::Describe(eng::Fields& f) {
  f("_rootObject", _rootObject);
  f("_delayToShow", _delayToShow);
  f("_inputReader", _inputReader);
  f("_shouldShowOnDefault", _shouldShowOnDefault);
}

void SwitchableByInputUiElement::SetContent(eng::Node* rootObject, CommonInputReader* reader, float delayToShow,
                                            bool shouldShowOnDefault) {
  _rootObject = rootObject;
  _inputReader = reader;
  _delayToShow = delayToShow;
  _shouldShowOnDefault = shouldShowOnDefault;
}

void SwitchableByInputUiElement::Show() {
  if (CommonInputReader* reader = _inputReader.Get()) {
    reader->Initialize();
    // Drops what an earlier Show left, so repeated calls don't stack handlers.
    Unsubscribe();
    _downSubscription = reader->OnPointerDownEvent.Add([this](glm::vec2 p) { OnPointerDown(p); });
    _upSubscription = reader->OnPointerUpEvent.Add([this] { OnPointerUp(); });
  }
  // Applied even without a reader; the node then just keeps this state.
  SetRootActive(_shouldShowOnDefault);
}

void SwitchableByInputUiElement::Hide() {
  // Unsubscribe first, so the reader's pointer-up on Dispose starts no timer.
  Unsubscribe();
  if (CommonInputReader* reader = _inputReader.Get()) reader->Dispose();
  StopTimer();
}

void SwitchableByInputUiElement::OnPointerDown(glm::vec2) {
  StopTimer();
  SetRootActive(false);
}

void SwitchableByInputUiElement::OnPointerUp() {
  // Each release starts the full delay afresh: with a delay of 0.5, releases at 0 s and 0.3 s show
  // the node at 0.8 s, not at 0.5 s.
  StopTimer();
  _delayTimer = std::make_unique<CustomUpdate::Timer>(_delayToShow);
  _delayTimerDone = _delayTimer->OnComplete.Add([this] { SetRootActive(true); });
  _delayTimer->Start();
}

void SwitchableByInputUiElement::StopTimer() {
  if (!_delayTimer) return;
  _delayTimer->Stop();
  _delayTimer.reset();
}

void SwitchableByInputUiElement::Unsubscribe() {
  _downSubscription.Reset();
  _upSubscription.Reset();
}

void SwitchableByInputUiElement::SetRootActive(bool active) {
  if (eng::Node* root = _rootObject.Get()) root->SetActive(active);
}

void SwitchableByInputUiElement::OnDestroyed() { StopTimer(); }

ENG_COMPONENT(SwitchableByInputUiElement);

}  // namespace game
