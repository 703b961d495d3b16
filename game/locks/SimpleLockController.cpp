/*
 * Runs a lock in which dragging turns a pick round a circle and a zone opens once the pick has
 * spent enough time inside it. Zones and pins are paired by index, with one list keeping the
 * seconds each zone needs and another counting them down. Drag events only record the drag;
 * OnFrame turns the pick, moves the pins and ends the game when no zone is left closed. The
 * countdowns advance in StepZones, which the progress bar calls while it is shown. Settings must
 * arrive before the first frame, which draws a starting angle outside the zones.
 */
#include "game/locks/SimpleLockController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EventKeys.h"
#include "game/locks/LockScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

ENG_COMPONENT(SimpleLockController);

namespace {
float Wrap360(float angle) {
  float a = std::fmod(angle, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
  return a < 0.0f ? a + 360.0f : a;
}
// Into -180..180, so a finger crossing the back of the circle does not spin the pick.
float Wrap180(float angle) {
  float a = Wrap360(angle + 180.0f) - 180.0f;
  return a;
}
bool InsideInclusive(const OpenSimpleLockInfo& zone, float angle) {
  return zone.OpeningAngle - zone.RangeAngle <= angle && angle <= zone.OpeningAngle + zone.RangeAngle;
}
}  // namespace

void SimpleLockController::Describe(eng::Fields& f) {
  BaseLockController::Describe(f);
  f("_pick", _pick);
  f("_sensitivity", _sensitivity);
  f("_pins", _pins);
  f("_distanceMovePin", _distanceMovePin);
}

void SimpleLockController::SetSettings(const BaseLockSettings& settings) {
  BaseLockController::SetSettings(settings);
  const auto* simple = dynamic_cast<const SimpleLockSettings*>(&settings);
  if (!simple) return;
  // The first list keeps the original times for measuring progress, while the second is counted
  // down. Both are appended to, so settings are to be given once per lock.
  for (const OpenSimpleLockInfo& zone : simple->LockSetting) {
    _startLockInfos.push_back(zone);
    _lockInfos.push_back(zone);
  }
  if (_pins.size() < _lockInfos.size())
    eng::Log::Error("Simple lock '" + GetNode().Path() + "' has " + std::to_string(_pins.size()) + " pins for " +
                    std::to_string(_lockInfos.size()) + " zones; the zones without a pin move nothing");
}

bool SimpleLockController::IsInside(const OpenSimpleLockInfo& zone, float angle) {
  // The edges are outside here: a zone at 90 with a range of 10 fills at 80.5 but not at 80.
  return std::fabs(angle - zone.OpeningAngle) < zone.RangeAngle;
}

void SimpleLockController::OnEnabled() {
  auto& bus = EventsManager::Instance();
  bus.Subscribe(EventKeys::GameDraggingStart, this);
  bus.Subscribe(EventKeys::GameDraggingEnd, this);
}

void SimpleLockController::OnDisabled() {
  if (EventsManager* bus = EventsManager::TryGetInstance()) {
    bus->Unsubscribe(EventKeys::GameDraggingStart, this);
    bus->Unsubscribe(EventKeys::GameDraggingEnd, this);
  }
  // The drag's end event can no longer arrive after unsubscribing, so the drag is ended here.
  _isDragging = false;
}

// Ends the looping filling sound if the lock goes away in the middle of a zone.
void SimpleLockController::OnDestroyed() { SetFilling(false); }

void SimpleLockController::OnFirstFrame() {
  // A second run must not record the pin positions again, as the pins may have moved by then.
  if (_started) return;
  _started = true;
  if (eng::Node* pick = _pick.Get()) pick->SetLocalRotation(glm::quat(1, 0, 0, 0));
  _angle = 0.0f;
  _startPinsPositions.clear();
  // An empty pin still gets an entry, which keeps the positions in step with _pins.
  for (const auto& pin : _pins) _startPinsPositions.push_back(pin ? pin->LocalPosition() : glm::vec3(0));

  // The start is drawn from the whole degrees outside every zone, edges included in the zones.
  std::vector<int> outside;
  // A single zone at 90 with a range of 10 rules out the 21 degrees from 80 to 100 and leaves 339
  // to draw from.
  for (int degree = 0; degree < 360; ++degree) {
    bool inAny = std::any_of(_startLockInfos.begin(), _startLockInfos.end(),
                             [degree](const OpenSimpleLockInfo& z) { return InsideInclusive(z, float(degree)); });
    if (!inAny) outside.push_back(degree);
  }
  int start = 0;
  if (outside.empty())
    eng::Log::Error("Simple lock '" + GetNode().Path() + "': its zones cover every degree, so the pick starts at 0");
  else
    start = outside[size_t(eng::Random::Shared().Range(0, int(outside.size())))];
  // TurnPick adds to the angle, which was set to zero above, so the pick lands exactly on the
  // drawn degree.
  TurnPick(float(start));
}

void SimpleLockController::TurnPick(float angle) {
  // Kept within one turn, so 350 plus 20 becomes 10 and listeners get an angle that fits the bar.
  _angle = Wrap360(_angle + angle);
  if (eng::Node* pick = _pick.Get()) pick->SetLocalRotation(glm::angleAxis(glm::radians(_angle), glm::vec3(0, 0, 1)));
  ChangeAngleEvent(_angle);
}

float SimpleLockController::FingerAngle() const {
  eng::Camera* camera = eng::Camera::Main(GetScene());
  eng::Node* pick = _pick.Get();
  if (!camera || !pick) return 0.0f;
  glm::vec3 centre = camera->WorldToScreenPoint(pick->Position());
  glm::vec2 finger = eng::Input::Of(GetScene()).PointerPosition();
  glm::vec2 toFinger = finger - glm::vec2(centre);
  glm::vec3 forward = pick->Forward();
  glm::vec2 reference(forward.x, forward.z);
  // A finger on the pick's centre has no direction. Returning the last angle makes the next turn
  // zero instead of a jump.
  if (glm::length(toFinger) < 1e-4f || glm::length(reference) < 1e-6f) return _offsetRotation;
  reference = glm::normalize(reference);
  // Signed angle from the finger's direction to the reference about the screen's depth axis.
  float cross = toFinger.x * reference.y - toFinger.y * reference.x;
  float dot = glm::dot(toFinger, reference);
  // A finger along (1, 0) with a reference along (0, 1) gives a cross of 1 and a dot of 0, so 90
  // degrees. Callers use only the difference between two results, so a constant offset cancels
  // out.
  return glm::degrees(std::atan2(cross, dot));
}

void SimpleLockController::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == EventKeys::GameDraggingStart) {
    _isDragging = true;
    // The angle at the grab is the zero point, so touching the circle anywhere does not turn the
    // pick by itself.
    _offsetRotation = FingerAngle();
  } else if (eventKey == EventKeys::GameDraggingEnd) {
    _isDragging = false;
  }
}

void SimpleLockController::OnFrame() {
  StepCountdown();
  // With the timer inactive the pick stays put and no win is declared.
  if (!IsTimerActive()) return;
  if (_isDragging) {
    float finger = FingerAngle();
    // Going from 179 to -179 is a raw difference of -358, which the wrap turns into the real
    // movement of 2 degrees.
    TurnPick(Wrap180(finger - _offsetRotation) * _sensitivity);
    _offsetRotation = finger;
  }
  PlacePins();
  size_t open = size_t(std::count_if(_lockInfos.begin(), _lockInfos.end(), [](const auto& z) { return z.IsOpen; }));
  // With no zones both counts are 0, so such a lock is won on its first frame with an active
  // timer.
  if (open == _lockInfos.size()) EndGame(true, false);
}

void SimpleLockController::PlacePins() {
  size_t count = std::min({_lockInfos.size(), _pins.size(), _startPinsPositions.size()});
  for (size_t i = 0; i < count; ++i) {
    // An opened pin keeps the place OpenPin gave it.
    if (_lockInfos[i].IsOpen) continue;
    eng::Node* pin = _pins[i].Get();
    if (!pin) continue;
    float needed = _startLockInfos[i].OpenTime;
    float progress = needed > 0.0f ? 1.0f - _lockInfos[i].OpenTime / needed : 1.0f;
    // Measured from the stored start position, so repeated frames do not add up; the pin moves
    // along its own up direction.
    pin->SetLocalPosition(_startPinsPositions[i] + pin->LocalRotation() * glm::vec3(0, 1, 0) * (_distanceMovePin * progress));
  }
}

void SimpleLockController::OpenPin(size_t index) {
  if (index < _pins.size() && index < _startPinsPositions.size() && index < _lockInfos.size())
    if (eng::Node* pin = _pins[index].Get()) {
      float needed = _startLockInfos[index].OpenTime;
      // StepZones calls this before writing the zone back, so the time read here is from before
      // the current step. With 0.1 left of 2 seconds, progress is 0.95 and the pin moves 1.425
      // times _distanceMovePin, beyond what PlacePins gives a closed zone.
      float progress = needed > 0.0f ? 1.0f - _lockInfos[index].OpenTime / needed : 1.0f;
      pin->SetLocalPosition(_startPinsPositions[index] +
                            pin->LocalRotation() * glm::vec3(0, 1, 0) * (_distanceMovePin * progress * 1.5f));
    }
  const std::string& sound = SoundSettings::Instance().OpenedPinSound();
  if (!sound.empty()) SoundManager::Instance().PlaySfx(sound);
}

bool SimpleLockController::StepZones(float deltaTime, std::vector<size_t>* completed) {
  bool filling = false;
  for (size_t i = 0; i < _lockInfos.size(); ++i) {
    // Worked on as a copy and written back at the end of the pass.
    OpenSimpleLockInfo zone = _lockInfos[i];
    if (zone.IsOpen) continue;
    float needed = _startLockInfos[i].OpenTime;
    if (IsInside(zone, _angle)) {
      zone.OpenTime -= deltaTime;
      if (zone.OpenTime <= 0.0f) {
        HapticManager::Instance().Impact(HapticSettings::Instance().SimpleLockProgressComplete());
        OpenPin(i);
        zone.OpenTime = 0.0f;
        zone.IsOpen = true;
        if (completed) completed->push_back(i);
      } else {
        HapticManager::Instance().Impact(HapticSettings::Instance().SimpleLockProgress());
        // A zone completed in this step does not count as filling, so the sound stops unless
        // another zone is still being filled.
        filling = true;
      }
    } else {
      // Time spent outside is given back at the same rate: of 2 seconds needed, 0.5 inside leaves
      // 1.5, then 0.3 outside makes it 1.8, and it never rises above 2.
      zone.OpenTime = std::min(zone.OpenTime + deltaTime, needed);
    }
    _lockInfos[i] = zone;
  }
  SetFilling(filling);
  return filling;
}

void SimpleLockController::SetFilling(bool filling) {
  // Only a change acts; otherwise each frame inside a zone would start another loop.
  if (filling == _isFilling) return;
  _isFilling = filling;
  // The sound manager may already be gone during teardown; the state is updated all the same.
  if (!SoundManager::HasInstance()) return;
  if (filling) {
    const std::string& sound = SoundSettings::Instance().FillingSound();
    if (!sound.empty()) _fillingUnit = SoundManager::Instance().PlaySfx(sound, PlaybackSettings::DefaultLoop());
  } else if (_fillingUnit) {
    SoundManager::Instance().StopSfx(_fillingUnit, true);
    _fillingUnit = nullptr;
  }
}

void SimpleLockController::ShowLockScreen() {
  if (ScreensManager* screens = ScreensManager::TryGetInstance()) screens->ShowScreen<SimpleLockScreen>();
  BaseLockController::ShowLockScreen();
}

}  // namespace game
