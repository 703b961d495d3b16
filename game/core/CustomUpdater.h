#pragma once
// CustomUpdater: calls registered objects every frame, with the frame's game-time step (in
// the frame hooks) or with the real time since its previous pass (in a routine right
// after). Timers run on it.
//
// Registering takes effect at the end of the current frame, so a pass never sees its list
// grow; adding does not check for duplicates. Unregistering stops the calls at once (the
// entry is blanked and dropped at the end of the frame), so an object may unregister and be
// destroyed from inside a pass. An object does not own the updater, nor the updater the
// objects: unregister before destroying one.
#include <vector>

#include "engine/time/Routine.h"
#include "game/core/SingletonComponent.h"

namespace game {

class ICustomUpdate {
 public:
  virtual ~ICustomUpdate() = default;
  virtual void CustomUpdate(float deltaTime) = 0;  // seconds
};

class CustomUpdater : public SingletonComponent<CustomUpdater> {
 public:
  void Register(ICustomUpdate* obj) { Add(obj, false); }
  void Unregister(ICustomUpdate* obj) { Remove(obj, false); }
  void RegisterUnscaled(ICustomUpdate* obj) { Add(obj, true); }
  void UnregisterUnscaled(ICustomUpdate* obj) { Remove(obj, true); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  // Live registrations (tests and the developer overlay).
  size_t CountOf(const ICustomUpdate* obj, bool unscaled) const;

 private:
  struct PendingAdd {
    ICustomUpdate* obj;
    bool unscaled;
  };

  void Add(ICustomUpdate* obj, bool unscaled);
  void Remove(ICustomUpdate* obj, bool unscaled);
  void ScheduleSettle();
  void Settle();
  eng::Routine UnscaledLoop();
  eng::Routine SettleAtFrameEnd();

  std::vector<ICustomUpdate*> customUnscaledUpdateObjects;  // stepped with real time
  std::vector<ICustomUpdate*> customUpdateObjects;          // stepped with game time
  eng::RoutineHandle updateRoutine;
  double lastUpdateTime = 0.0;  // real-time clock at the previous real-time pass

  std::vector<PendingAdd> _pendingAdds;
  bool _holes = false;
  eng::RoutineHandle _settleRoutine;
};

}  // namespace game
