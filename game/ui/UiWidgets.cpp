/*
 * Small screen widgets that react to the screen's show and hide, to button clicks and to presses.
 * The toggles keep no state of their own: showing or clicking one asks its query and passes the
 * answer to the virtual Refresh, which draws it. Click subscriptions are made on show and dropped
 * on hide, so a widget reacts while its screen is up. Timed effects keep a handle to the running
 * delay or tween and cancel it before starting another, so that two never drive the same value.
 * Label texts go through UiTexts, so a field may hold a key or a literal.
 */
#include "game/ui/UiWidgets.h"

#include "game/levels/LevelsManager.h"

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/core/StatisticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UiTexts.h"

namespace game {

// Marks the key as applied even when the node has no Text, so the later OnEnabled does not look
// again. The text is set once: a lookup installed afterwards does not change this label.
void UiTextKey::Create() {
  _applied = true;
  if (eng::Text* text = GetNode().GetComponent<eng::Text>()) text->SetText(UiTexts::Get(_key));
}

void UiTextKey::OnEnabled() {
  if (!_applied) Create();
}

// --- toggles ---------------------------------------------------------------------------------

void SwitchableUiImageElement::Describe(eng::Fields& f) {
  f("_image", _image);
  f("_type", _type);
  f("_enableColor", _enableColor);
  f("_disableColor", _disableColor);
  f("_enableSprite", _enableSprite);
  f("_disableSprite", _disableSprite);
  f("_stateText", _stateText);
  f("_enableText", _enableText);
  f("_disableText", _disableText);
}

void SwitchableUiImageElement::SetupCustomSprites(std::string enableSprite, std::string disableSprite) {
  _enableSprite = std::move(enableSprite);
  _disableSprite = std::move(disableSprite);
}

// The state text comes before the image check, so an element with a text and no image still reads
// its state. _type is tested bit by bit: 3 switches both colour and sprite, 0 leaves the image
// alone.
void SwitchableUiImageElement::SwitchActivity(bool isActive) {
  if (eng::Text* text = _stateText.Get()) text->SetText(UiTexts::Get(isActive ? _enableText : _disableText));
  eng::Image* image = _image.Get();
  if (!image) return;
  auto bits = static_cast<int32_t>(_type);
  if (bits & static_cast<int32_t>(SwitchType::Color)) image->SetColor(isActive ? _enableColor : _disableColor);
  if (bits & static_cast<int32_t>(SwitchType::Sprite)) {
    const std::string& path = isActive ? _enableSprite : _disableSprite;
    // An empty path means this state has no sprite of its own; the image keeps the one it shows.
    if (path.empty()) return;
    std::string error;
    std::shared_ptr<eng::Sprite> sprite = eng::LoadContentSprite(path, {}, error);
    // A sprite that fails to load is logged and the image keeps its previous one, so the toggle
    // stays visible.
    if (!sprite) eng::Log::Error("SwitchableUiImageElement: " + error);
    else image->SetSprite(std::move(sprite));
  }
}

void SwitchableUiImage::Describe(eng::Fields& f) {
  f("_button", _button);
  f("_switchableUiElement", _switchableUiElement);
}

// Stores the two callbacks without drawing. Call it before Show: with no query IsOn answers false
// and the toggle is drawn as off.
void SwitchableUiImage::Initialize(std::function<void()> clickCallback, std::function<bool()> activeDelegate) {
  _clickCallback = std::move(clickCallback);
  _activeDelegate = std::move(activeDelegate);
}

void SwitchableUiImage::Refresh(bool isActive) {
  if (SwitchableUiElementBase* element = _switchableUiElement.Get()) element->SwitchActivity(isActive);
}

void SwitchableUiButton::Describe(eng::Fields& f) {
  SwitchableUiImage::Describe(f);
  f("_text", _text);
  f("_enabledText", _enabledText);
  f("_disabledText", _disabledText);
  f("_enabledColor", _enabledColor);
  f("_disabledColor", _disabledColor);
}

// The base call draws the switchable element, then the label follows with the same state. Show and
// Clicked reach this override through the virtual call, so neither needs to know about the label.
void SwitchableUiButton::Refresh(bool isActive) {
  SwitchableUiImage::Refresh(isActive);
  if (eng::Text* text = _text.Get()) {
    text->SetText(UiTexts::Get(isActive ? _enabledText : _disabledText));
    text->SetColor(isActive ? _enabledColor : _disabledColor);
  }
}

// The earlier subscription is dropped first, so showing twice in a row does not make one click run
// the callback twice.
void SwitchableUiImage::Show() {
  Refresh(IsOn());
  _click.Reset();
  if (eng::Button* button = _button.Get()) _click = button->OnClick.Add([this] { Clicked(); });
}

void SwitchableUiImage::Hide() { _click.Reset(); }

void SwitchableUiImage::Clicked() {
  if (_clickCallback) _clickCallback();
  Refresh(IsOn());  // what the service says now, whether or not the action worked
}

// --- delayed show ----------------------------------------------------------------------------

void DelayedShowUiElement::Describe(eng::Fields& f) {
  f("_isAutomaticControl", _isAutomaticControl);
  f("_delayToShowButton", _delayToShowButton);
  f("_durationToShowButton", _durationToShowButton);
  f("_canvasGroup", _canvasGroup);
}

// A change has two stages, the wait and then the fade; either may be the one in progress, so both
// are stopped.
void DelayedShowUiElement::Stop() {
  _delay.Cancel();
  if (_showTweener) _showTweener.Kill();
}

// Jumps to the opposite look, waits, then fades to the wanted one. Showing with delay 1.0 and
// duration 0.3 holds alpha at 0 for a second and reaches 1 at about 1.3 seconds. Hiding runs the
// same way from 1 to 0. Nothing happens while the component is inactive or has no canvas group.
void DelayedShowUiElement::ChangeVisibility(bool isVisible, float delay, float duration) {
  eng::CanvasGroup* group = _canvasGroup.Get();
  if (!group || !IsActiveAndEnabled()) return;
  Stop();
  group->SetInteractable(!isVisible);
  group->SetBlocksPointer(!isVisible);
  group->SetAlpha(isVisible ? 0.0f : 1.0f);
  eng::Ref<DelayedShowUiElement> self(this);
  _delay = DelayManager::Instance().ExecuteInTimeUnscaled(delay, [self, isVisible, duration] {
    DelayedShowUiElement* me = self.Get();
    eng::CanvasGroup* g = me ? me->_canvasGroup.Get() : nullptr;
    if (!g) return;
    // Input switches as the fade starts, not when it ends: a shown element takes clicks while
    // still fading in, a hidden one refuses them at once.
    g->SetInteractable(isVisible);
    g->SetBlocksPointer(isVisible);
    float from = g->Alpha();
    eng::Ref<eng::CanvasGroup> target(g);
    // The target is 1 - from, so 0 goes to 1 and 1 goes to 0. This counts on alpha staying at the
    // value set before the wait; 0.25 would end at 0.75.
    me->_showTweener = eng::TweenSystem::Of(me->GetScene())
                           .Float(target, from, 1.0f - from, duration,
                                  [target](float a) {
                                    if (eng::CanvasGroup* c = target.Get()) c->SetAlpha(a);
                                  })
                           .SetUpdateTime(eng::AnimTime::Real);
  });
}

// With automatic control off, showing the screen leaves the element as it is, and other code calls
// ShowElement or HideElement.
void DelayedShowUiElement::Show() {
  if (!_isAutomaticControl) return;
  Stop();
  ShowElement();
}

// Stops the timing without touching alpha or input, which stay where the fade had brought them
// until the next change.
void DelayedShowUiElement::Hide() { Stop(); }

void DelayedShowUiElement::OnDestroyed() { Stop(); }

// --- level number ----------------------------------------------------------------------------

void UiLevelNumber::Describe(eng::Fields& f) {
  f("_levelText", _levelText);
  f("_offset", _offset);
  f("_shouldUseCustomFormat", _shouldUseCustomFormat);
  f("_customFormat", _customFormat);
}

// Virtual, so a subclass can number its label from another count. The count starts at 0 and
// _offset turns it into the number shown: 2 completed levels and an offset of 1 read 3.
int UiLevelNumber::Index() const { return StatisticsManager::Instance().CompletedLevelsCount(); }

void UiLevelNumber::Show() {
  eng::Text* text = _levelText.Get();
  if (!text) return;
  // A bonus level from the hub is numbered among the bonus levels.
  if (auto* levels = LevelsManager::TryGetInstance(); levels && levels->IsSideLevel()) {
    const int bonus = StatisticsManager::Instance().CompletedBonusLevelsCount();
    // The count is widened before the offset is added, so the sum cannot overflow an int.
    text->SetText(UiTexts::Format(UiTexts::Get("bonus.level"), static_cast<long long>(bonus) + _offset));
    return;
  }
  std::string format = _shouldUseCustomFormat ? UiTexts::Get(_customFormat) : UiTexts::Get("game.level");
  text->SetText(UiTexts::Format(format, static_cast<long long>(Index()) + _offset));
}

// --- press scaling ---------------------------------------------------------------------------

void DynamicScaleComponent::Describe(eng::Fields& f) {
  f("_downScale", _downScale);
  f("_duration", _duration);
}

// A quick press and release would otherwise leave two tweens writing the same scale.
void DynamicScaleComponent::ScaleTo(float scale) {
  if (_tweener) _tweener.Kill();
  _tweener = eng::TweenSystem::Of(GetScene()).Scale(GetNode(), scale, _duration).SetUpdateTime(eng::AnimTime::Real);
}

void DynamicScaleComponent::OnPointerDown(const eng::PointerEvent&) { ScaleTo(_downScale); }
// Scales are absolute, so the node's resting scale is taken to be 1.
void DynamicScaleComponent::OnPointerUp(const eng::PointerEvent&) { ScaleTo(1.0f); }

// A button disabled while held down would otherwise keep its shrunken scale when it comes back.
void DynamicScaleComponent::OnDisabled() {
  if (_tweener) _tweener.Kill();
  GetNode().SetLocalScale(glm::vec3(1.0f));
}

// --- buttons with a sound or a tap -----------------------------------------------------------

void ButtonBase::Describe(eng::Fields& f) { f("button", button); }

// A button assigned in the fields wins; the node's own is looked up when none is set. Show relies
// on this having run.
void ButtonBase::Create() {
  if (!button) button = GetNode().GetComponent<eng::Button>();
}

void ButtonBase::Show() {
  _click.Reset();
  if (eng::Button* b = button.Get()) _click = b->OnClick.Add([this] { Click(); });
}

void SoundButton::Describe(eng::Fields& f) {
  ButtonBase::Describe(f);
  f("_clickSounds", _clickSounds);
}

void SoundButton::Click() { SoundManager::Instance().PlayRandomSfx(_clickSounds); }

void HapticButton::Describe(eng::Fields& f) {
  ButtonBase::Describe(f);
  f("impactFeedbackType", impactFeedbackType);
}

void HapticButton::Click() { HapticManager::Instance().Impact(impactFeedbackType); }

// --- safe area -------------------------------------------------------------------------------

void SafeAreaController::OnCreated() {
  if (auto* rect = GetNode().GetComponent<eng::RectTransform>()) SafeAreaManager::HandleArea(*rect, safeAreaType);
}

// Example: a 1000 x 2000 screen with a safe area from (0, 100) to (1000, 1940) has vertical insets
// of 100 and 60. The larger is used on both sides, giving 100 to 1900, or 0.05 to 0.95 once
// normalised, so anchors of 0 and 1 move to those values.
void SafeAreaManager::HandleArea(eng::RectTransform& rect, SafeAreaType type) {
  glm::vec2 screen = eng::UiScreen::Size();
  // A screen without a size would make the divisions below divide by zero.
  if (type == SafeAreaType::None || screen.x <= 0.0f || screen.y <= 0.0f) return;
  eng::UiRect safe = eng::UiScreen::SafeArea();
  float side = std::max(safe.min.x, screen.x - safe.max.x);
  float edge = std::max(safe.min.y, screen.y - safe.max.y);
  glm::vec2 min(side, edge), max(screen.x - side, screen.y - edge);
  // The type names the axis that keeps its insets; the other axis is opened to the full screen.
  if (type == SafeAreaType::Vertical) min.x = 0.0f, max.x = screen.x;
  if (type == SafeAreaType::Horizontal) min.y = 0.0f, max.y = screen.y;
  min /= screen;
  max /= screen;
  // Anchors already inside the area are left unchanged.
  rect.SetAnchors(glm::clamp(rect.AnchorMin(), min, max), glm::clamp(rect.AnchorMax(), min, max));
}

ENG_COMPONENT(UiTextKey);
ENG_COMPONENT(SwitchableUiImageElement);
ENG_COMPONENT(SwitchableUiImage);
ENG_COMPONENT(SwitchableUiButton);
ENG_COMPONENT(DelayedShowUiElement);
ENG_COMPONENT(UiLevelNumber);
ENG_COMPONENT(DynamicScaleComponent);
ENG_COMPONENT(ButtonBase);
ENG_COMPONENT(SoundButton);
ENG_COMPONENT(HapticButton);
ENG_COMPONENT(SafeAreaController);

}  // namespace game
