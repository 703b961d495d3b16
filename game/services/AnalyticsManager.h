#pragma once
// AnalyticsManager: sends named events with parameter dictionaries to the back ends chosen
// by its settings assets, in their list order. An event goes to every back end whose type
// it is addressed to; one with no matching back end is dropped. Back ends are created once,
// at start-up, and flushed when the application loses focus or is paused (and by the level
// events through ForceSendAllEvents).
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/services/AnalyticsTypes.h"

namespace game {

class AnalyticsSettingsBase;

class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize() override;

  void SendEvent(std::string_view eventName, AnalyticsType types = AnalyticsType::All);
  void SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary,
                 AnalyticsType types = AnalyticsType::All);
  void ForceSendAllEvents();

  // Settings chosen in content, in sending order.
  std::vector<eng::Ref<AnalyticsSettingsBase>> _availableAnalytics;
  // Kept for tools; not used for sending.
  eng::Ref<AnalyticsSettingsBase> _editorSettings;

  // The back ends in use (tests, tools).
  std::vector<IAnalyticsImplementation*> CurrentImplementations() const;

  void OnFocusChanged(bool focused) override;
  void OnPaused(bool paused) override;
  // The run is ending: what the back ends hold is sent rather than lost.
  void OnDestroyed() override;

 private:
  void Dispatch(std::string_view eventName, const AnalyticsDictionary* dictionary, AnalyticsType types);

  // Holding the settings keeps their back ends alive; an unloaded one is skipped.
  std::vector<eng::Ref<AnalyticsSettingsBase>> _currentImplementations;
};

}  // namespace game
