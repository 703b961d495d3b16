#pragma once
// HapticManager: plays short vibrations for game moments when the player's switch
// ("is_taptic_enabled", on by default) is on and the device can vibrate. The vibration
// itself is the device's: a HapticInvoker. On the desktop that is a game controller's
// rumble, when one is connected; otherwise nothing plays. Tests give the scene's manager a
// RecordingHapticInvoker and read what was played.
#include <memory>
#include <string_view>
#include <vector>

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

// A device that vibrates and keeps every impact it is asked for, in order.
class RecordingHapticInvoker : public HapticInvoker {
 public:
  bool IsSupported() const override { return true; }
  void Impact(ImpactFeedback feedback) override { impacts.push_back(feedback); }
  void Vibrate() override { ++vibrations; }

  std::vector<ImpactFeedback> impacts;
  int vibrations = 0;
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

  HapticInvoker& Invoker() { return *_invoker; }
  // This manager's device layer from now on; nullptr: the default for the build.
  void SetInvoker(std::unique_ptr<HapticInvoker> invoker);
  // Makes a T this manager's device layer and answers it (owned by the manager).
  template <class T>
  T& UseInvoker() {
    auto invoker = std::make_unique<T>();
    T& kept = *invoker;
    SetInvoker(std::move(invoker));
    return kept;
  }

 private:
  std::unique_ptr<HapticInvoker> _invoker;
};

}  // namespace game
