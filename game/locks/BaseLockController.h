#pragma once
// BaseLockController: one running lock mini-game, on the lock object the level's
// LockController builds far above the level. It owns the countdown and the end: the lock ends
// once, as opened by the player, opened by a skip (a watched video) or failed when the
// countdown ran out, and OpenLockEvent tells the outcome. Each kind names its camera setting,
// the finish type of a failure and its tutorial, and shows its own screen.
//
// A lock ends once: a later end (an electro plug still reporting, a skip answered after the
// countdown failed) changes nothing, so the door always follows the first outcome.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Subscription.h"
#include "game/locks/LockTypes.h"

namespace game {

class ILock {
 public:
  virtual ~ILock() = default;
  virtual eng::Subscription SubscribeOpenLock(std::function<void(bool, bool)> handler) = 0;
};

class BaseLockController : public eng::Component, public ILock {
 public:
  eng::Event<bool, bool> OpenLockEvent;       // (isOpenLock, isSkipped)
  eng::Event<float> GameTimeChangedEvent;     // seconds left, at every countdown tick

  eng::Subscription SubscribeOpenLock(std::function<void(bool, bool)> handler) override;

  virtual std::string_view CameraType() const = 0;
  virtual std::string_view LoseType() const = 0;
  virtual game::TutorialType TutorialType() const = 0;

  // Stores the settings (kept by reference: the door owns them) and sets the countdown.
  virtual void SetSettings(const BaseLockSettings& settings);
  // Brings up the tutorial (when the settings ask for one and this player has not closed that
  // tutorial before) or the lock screen; `callback` runs once the lock screen has been asked for.
  void ShowLockScreen(std::function<void()> callback);
  // The save key that remembers a closed tutorial: "lock_tutorial_seen_" and the type's name.
  static std::string TutorialSeenKey(game::TutorialType type);
  // Starts the countdown; in the level manager's debug mode the lock opens at once.
  void PrepareLock();
  void SkipLock() { EndGame(true, true); }
  virtual void EndGame(bool isOpenLock, bool isSkipped);

  bool IsOpen() const { return _isOpen; }
  bool IsEnded() const { return _isEnded; }
  bool IsTimerActive() const { return _isTimerActive; }
  void SetTimerActive(bool active) { _isTimerActive = active; }
  float GameTime() const { return _gameTime; }
  const BaseLockSettings* Settings() const { return _settings; }

  void OnFrame() override;

 protected:
  // Each kind asks for its own screen, then calls the base, which runs the stored callback.
  virtual void ShowLockScreen();
  // The countdown step; each kind's frame step calls it first.
  void StepCountdown();

 private:
  std::function<void()> _showCallback;
  const BaseLockSettings* _settings = nullptr;
  float _gameTime = 0.0f;
  bool _isOpen = false;
  bool _isTimerActive = false;
  bool _isEnded = false;
};

}  // namespace game
