#pragma once
// HapticManager: plays short vibrations for game moments when the player's switch
// ("is_taptic_enabled", on by default) is on and the device can vibrate. The vibration
// itself is the device's: a HapticInvoker. On the desktop that is a game controller's
// rumble, when one is connected; otherwise nothing plays.
#include <memory>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/HapticSettings.h"

namespace game {

// The device's vibration layer.
class HapticInvoker {
 public:
  virtual ~HapticInvoker() = default;
  virtual bool IsSupported() const = 0;
  virtual void Impact(ImpactFeedback feedback) = 0;
  virtual void Vibrate() = 0;
};

// Used where the device has no vibration: supports nothing, does nothing.
class NoHapticInvoker : public HapticInvoker {
 public:
  bool IsSupported() const override { return false; }
  void Impact(ImpactFeedback) override {}
  void Vibrate() override {}
};

// Rumbles the first game controller that can; supported only while one is connected.
class RumbleHapticInvoker : public HapticInvoker {
 public:
  bool IsSupported() const override;
  void Impact(ImpactFeedback feedback) override;
  void Vibrate() override;
};

class HapticManager : public Singleton<HapticManager> {
 public:
  static constexpr std::string_view IsHapticEnabledKey = "is_taptic_enabled";

  HapticManager();

  // Plays one impact when CanPlayHaptic; every kind, None included, goes to the device.
  void Impact(ImpactFeedback feedback);
  void Vibrate();

  bool IsHapticEnabled() const;
  void SetIsHapticEnabled(bool enabled);
  void SwitchHapticAvailability() { SetIsHapticEnabled(!IsHapticEnabled()); }
  bool CanPlayHaptic() const;

  // The device layer used from now on (the platform's, or a test's); nullptr restores the
  // default for the build.
  static void SetInvokerFactory(std::unique_ptr<HapticInvoker> (*factory)());
  HapticInvoker& Invoker() { return *_invoker; }

 private:
  std::unique_ptr<HapticInvoker> _invoker;
};

}  // namespace game
