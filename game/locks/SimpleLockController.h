#pragma once
// SimpleLockController: the picking puzzle. Circling a finger around the pick turns it; each
// opening zone is a stretch of the pick's 0..360 degree angle. While the pick's angle stays in
// a zone that zone's time runs down and its pin rises; outside, the time comes back (never
// above what is needed) and the pin sinks; a zone whose time is spent opens for good. Every
// zone open opens the lock.
//
// The zone timers are stepped by the lock screen's bar while it is shown (ProgressBarUiController
// calls StepZones), so a lock whose screen is not up yet fills nothing.
//
// The bar is not circular: a zone at 350 with a range of 20 covers 330..370, and angles just
// past 0 are not inside it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/EventsManager.h"
#include "game/locks/BaseLockController.h"

namespace eng {
class Node;
}

namespace game {

class AudioSourceUnit;

class SimpleLockController : public BaseLockController, public IEventHandler {
 public:
  eng::Event<float> ChangeAngleEvent;  // the pick's angle after each turn

  std::string_view CameraType() const override { return "OpenSimpleLock"; }
  std::string_view LoseType() const override { return "simple_lock_lose"; }
  game::TutorialType TutorialType() const override { return TutorialType::OpenSimpleLock; }

  void SetSettings(const BaseLockSettings& settings) override;

  std::vector<OpenSimpleLockInfo>& LockInfos() { return _lockInfos; }
  const std::vector<OpenSimpleLockInfo>& StartLockInfos() const { return _startLockInfos; }
  // The pick's turn in 0..360.
  float CurrentAngle() const { return _angle; }
  // Turns the pick by `angle` degrees about its depth axis.
  void TurnPick(float angle);
  void OpenPin(size_t index);
  // True when `angle` lies strictly within the zone's range of its centre.
  static bool IsInside(const OpenSimpleLockInfo& zone, float angle);

  // One step of the zone timers at the pick's angle; answers whether any zone was filling.
  // `completed` gets the zones that opened in this step.
  bool StepZones(float deltaTime, std::vector<size_t>* completed = nullptr);
  // The bar went away: the filling loop stops.
  void StopFilling() { SetFilling(false); }

  // The finger's angle around the pick on the screen, -180..180.
  float FingerAngle() const;

  void SetPick(eng::Node* pick) { _pick = pick; }
  eng::Node* Pick() const { return _pick.Get(); }
  void SetPins(std::vector<eng::Ref<eng::Node>> pins) { _pins = std::move(pins); }
  bool IsDragging() const { return _isDragging; }
  void SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }

  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

 protected:
  void ShowLockScreen() override;

 private:
  void PlacePins();
  void SetFilling(bool filling);

  eng::Ref<eng::Node> _pick;
  float _sensitivity = 1.0f;
  std::vector<eng::Ref<eng::Node>> _pins;
  float _distanceMovePin = 1.0f;
  bool _isDragging = false;
  float _offsetRotation = 0.0f;
  float _angle = 0.0f;  // the pick's turn, kept in 0..360
  std::vector<glm::vec3> _startPinsPositions;
  std::vector<OpenSimpleLockInfo> _lockInfos;
  std::vector<OpenSimpleLockInfo> _startLockInfos;
  bool _started = false;
  bool _isFilling = false;
  AudioSourceUnit* _fillingUnit = nullptr;
};

}  // namespace game
