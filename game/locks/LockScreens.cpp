/*
 * Puts the running lock on screen: a skip button that ends the lock after a watched video, a
 * finish message, a countdown text and the simple lock's angle bar. The countdown and the bar look
 * up the current lock when they are shown, so that lock must already be current by then. After
 * that they follow its events: a time change redraws the text and an angle change moves the arrow.
 * The bar also drives the lock, because its frame step advances the zone timers before it draws
 * them. Hiding a part drops its subscription.
 */
#include "game/locks/LockScreens.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locks/LockController.h"
#include "game/locks/SimpleLockController.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "game/ui/UiTexts.h"

namespace game {

ENG_COMPONENT(SimpleLockScreen);
ENG_COMPONENT(ElectroLockScreen);
ENG_COMPONENT(FingerprintLockScreen);
ENG_COMPONENT(FinishLockScreen);
ENG_COMPONENT(TimerUiComponent);
ENG_COMPONENT(ProgressBarUiController);

// --- LockScreenBase ---

void LockScreenBase::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_skipButton", _skipButton);
}

void LockScreenBase::Show() {
  ScreenBase::Show();
  if (eng::Button* skip = _skipButton.Get()) _skipSubscription = skip->OnClick.Add([this] { SkipClicked(); });
}

void LockScreenBase::Hide(const ScreenBaseHideInfo& data) {
  // Dropped before the base class hides, so a click that arrives while the screen is going away
  // starts no video.
  _skipSubscription.Reset();
  ScreenBase::Hide(data);
}

void LockScreenBase::SkipClicked() {
  // Captures nothing and looks the controller up again when the video answers, so it does not need
  // this screen to exist by then.
  auto answer = [](bool watched) {
    if (!watched) return;
    if (LockController* locks = LockController::OfCurrentLevel()) locks->SkipCurrentLock();
  };
  // Without an advertisement manager the click does nothing and the lock runs on.
  if (AdvertisementManager* ads = AdvertisementManager::TryGetInstance())
    ads->ShowVideo(answer, SnakeCaseScreenName());
}

// --- FinishLockScreen ---

void FinishLockScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_finalText", _finalText);
  f("_winText", _winText);
  f("_loseText", _loseText);
  f("_winParticle", _winParticle);
}

void FinishLockScreen::GameOver(bool isWin) {
  if (eng::Text* text = _finalText.Get()) text->SetText(UiTexts::Get(isWin ? _winText : _loseText));
  // A lost lock gets only its text; the particles and the sound belong to a win.
  if (!isWin) return;
  if (eng::ParticleSystem* particle = _winParticle.Get()) particle->Play();
  const std::string& sound = SoundSettings::Instance().OpenedLockSound();
  if (!sound.empty()) SoundManager::Instance().PlaySfx(sound);
}

// --- TimerUiComponent ---

void TimerUiComponent::Describe(eng::Fields& f) {
  f("_timeText", _timeText);
  f("_gameTime", _gameTime);
  f("_warningTime", _warningTime);
  f("_warningTextColor", _warningTextColor);
  f("_defaultTextColor", _defaultTextColor);
  f("_animatorText", _animatorText);
}

std::string TimerUiComponent::FormatTime(const std::string& format, float seconds) {
  // Rounding up keeps the display above zero until the time is really gone: 0.1 shows as 00:01 and
  // 61.2 becomes 62, shown as 01:02. Negative time counts as zero. Minutes are not capped, so 6000
  // seconds gives 100 minutes.
  long total = std::lround(std::ceil(std::max(seconds, 0.0f)));
  auto twoDigits = [](long v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
  std::string minutes = twoDigits(total / 60), secs = twoDigits(total % 60);
  // "{0}" minutes, "{1}" seconds; anything else stays as written.
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // The length check leaves a cut-off placeholder such as "{0" at the end of the format to be
    // copied as plain text.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += format[i + 1] == '0' ? minutes : secs;
      // Together with the loop's own step this passes all three characters of the placeholder.
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void TimerUiComponent::Show() {
  LockController* locks = LockController::OfCurrentLevel();
  _lockController = locks ? locks->CurrentLockController() : nullptr;
  if (eng::Animator* animator = _animatorText.Get()) animator->SetEnabled(false);
  // The flag, the colour and the animator are reset together. TimeChanged acts only when the flag
  // changes, so a flag left true from an earlier lock would keep the next warning from colouring
  // the text.
  _warning = false;
  if (eng::Text* text = _timeText.Get()) text->SetColor(_defaultTextColor);
  if (BaseLockController* lock = _lockController.Get())
    _timeSubscription = lock->GameTimeChangedEvent.Add([this](float seconds) { TimeChanged(seconds); });
}

void TimerUiComponent::Hide() { _timeSubscription.Reset(); }

void TimerUiComponent::TimeChanged(float seconds) {
  eng::Text* text = _timeText.Get();
  // The limit itself already counts as a warning: with the default of 10, a time of exactly 10.0
  // turns the text.
  bool warning = seconds <= _warningTime;
  // Colour and animator change only when the limit is crossed, in either direction, so time that
  // rises above it again brings the default look back.
  if (warning != _warning) {
    _warning = warning;
    if (text) text->SetColor(warning ? _warningTextColor : _defaultTextColor);
    if (eng::Animator* animator = _animatorText.Get()) animator->SetEnabled(warning);
  }
  if (text) text->SetText(FormatTime(_gameTime, seconds));
}

// --- ProgressBarUiController ---

namespace {

// A zone's fill drawn over a backing: the filled image, else the first one.
eng::Image* FillImageOf(const eng::Node& node) {
  std::vector<eng::Image*> images;
  node.GetComponentsInChildren(images);
  for (eng::Image* image : images)
    if (image->Type() == eng::ImageType::Filled) return image;
  return images.empty() ? nullptr : images.front();
}

}  // namespace

void ProgressBarUiController::Describe(eng::Fields& f) {
  f("arrowRootRect", arrowRootRect);
  f("_arrowTransform", _arrowTransform);
  f("_openingZoneTemplate", _openingZoneTemplate);
  f("_progressOpenTemplate", _progressOpenTemplate);
  f("_completedZoneColor", _completedZoneColor);
}

float ProgressBarUiController::BarPosition(float angle) const {
  // Relies on _step, which Show sets. With a bar 720 wide the step is 2, so angle 0 lands at -360,
  // 180 at 0 and 360 at 360.
  float width = arrowRootRect ? arrowRootRect->Size().x : 0.0f;
  return _step * angle - width / 2.0f;
}

void ProgressBarUiController::Show() {
  LockController* locks = LockController::OfCurrentLevel();
  // The cast gives null when another kind of lock, or none, is running; the bar then builds no
  // zones and OnFrame leaves early.
  _lockController = dynamic_cast<SimpleLockController*>(locks ? locks->CurrentLockController() : nullptr);
  SimpleLockController* lock = _lockController.Get();
  eng::RectTransform* root = arrowRootRect.Get();
  _step = root ? root->Size().x / 360.0f : 0.0f;
  if (lock && root) {
    for (const OpenSimpleLockInfo& zone : lock->LockInfos()) {
      ZoneLook look;
      if (eng::Template* t = _openingZoneTemplate.Get())
        if (eng::Node* node = eng::Clone(*t, &root->GetNode()))
          if ((look.Zone = node->GetComponent<eng::RectTransform>())) {
            // RangeAngle is half a zone's width, hence the doubling: with a step of 2, a range of
            // 15 degrees becomes a stretch 60 wide.
            look.Zone->SetSizeDelta({_step * zone.RangeAngle * 2.0f, look.Zone->Size().y});
            look.Zone->SetAnchoredPosition({BarPosition(zone.OpeningAngle), 0.0f});
          }
      if (eng::Template* t = _progressOpenTemplate.Get())
        if (eng::Node* node = eng::Clone(*t, &root->GetNode()))
          if (auto* rect = node->GetComponent<eng::RectTransform>()) {
            // The fill shares its zone's horizontal position but sits one bar height away from it.
            rect->SetAnchoredPosition({BarPosition(zone.OpeningAngle), root->Size().y});
            look.ProgressNode = node;
            look.Progress = FillImageOf(*node);
          }
      // Added even when a template is missing or gives no usable node, because OnFrame pairs looks
      // and lock zones by index.
      _zoneInfos.push_back(std::move(look));
    }
    // Placed once by hand, since the event reports only later turns and the arrow would otherwise
    // wait for the first one.
    PlaceArrow(lock->CurrentAngle());
    _angleSubscription = lock->ChangeAngleEvent.Add([this](float angle) { PlaceArrow(angle); });
  }
  _isActive = true;
}

void ProgressBarUiController::PlaceArrow(float angle) {
  if (eng::RectTransform* arrow = _arrowTransform.Get()) arrow->SetAnchoredPosition({BarPosition(angle), 0.0f});
}

void ProgressBarUiController::OnFrame() {
  if (!_isActive) return;
  SimpleLockController* lock = _lockController.Get();
  if (!lock) return;
  // Stepped before drawing, so the fills below show this frame's timers.
  lock->StepZones(GetScene().GetClock().deltaTime);
  const auto& infos = lock->LockInfos();
  const auto& start = lock->StartLockInfos();
  for (size_t i = 0; i < _zoneInfos.size() && i < infos.size(); ++i) {
    float needed = start[i].OpenTime;
    // The stored time is what is still needed, so it is turned round: 0.5 left of 2 seconds gives
    // 0.75. A zone that needs no time is drawn full, which also avoids dividing by zero.
    float progress = infos[i].IsOpen || needed <= 0.0f ? 1.0f : 1.0f - infos[i].OpenTime / needed;
    if (eng::Image* image = _zoneInfos[i].Progress.Get()) {
      image->SetFillAmount(progress);
      if (infos[i].IsOpen) image->SetColor(_completedZoneColor);
    }
    if (infos[i].IsOpen)
      if (eng::RectTransform* zone = _zoneInfos[i].Zone.Get())
        if (auto* image = zone->GetNode().GetComponent<eng::Image>()) image->SetColor(_completedZoneColor);
  }
}

void ProgressBarUiController::ClearZones() {
  // These clones are made anew by each Show. Left in place, the old looks would stay ahead of the
  // new ones in the list and break the pairing by index.
  for (ZoneLook& look : _zoneInfos) {
    if (look.Zone) GetScene().Destroy(&look.Zone->GetNode());
    if (look.ProgressNode) GetScene().Destroy(look.ProgressNode.Get());
  }
  _zoneInfos.clear();
}

void ProgressBarUiController::Hide() {
  _isActive = false;
  // The bar no longer calls StepZones once it is inactive, so the filling state has to be ended
  // here explicitly.
  if (SimpleLockController* lock = _lockController.Get()) lock->StopFilling();
  ClearZones();
  _angleSubscription.Reset();
}

}  // namespace game
