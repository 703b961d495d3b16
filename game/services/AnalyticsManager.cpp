/*
 * Fans each event out to the configured back ends. Initialize copies the non-empty settings into
 * the working list and starts their back ends; until then an event reaches nobody. Both SendEvent
 * overloads meet in Dispatch, and losing focus, pausing and destruction all lead to
 * ForceSendAllEvents.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "game/services/AnalyticsImplementations.h"

namespace game {

void AnalyticsManager::Describe(eng::Fields& f) {
  f("_availableAnalytics", _availableAnalytics);
  f("_editorSettings", _editorSettings);
}

void AnalyticsManager::Initialize() {
  SingletonComponent<AnalyticsManager>::Initialize();
  // Without this a second Initialize would list each back end twice and double its events.
  _currentImplementations.clear();
  for (auto& settings : _availableAnalytics)
    if (settings) _currentImplementations.push_back(settings);
  for (auto& settings : _currentImplementations) settings->Implementation().Initialize();
}

std::vector<IAnalyticsImplementation*> AnalyticsManager::CurrentImplementations() const {
  std::vector<IAnalyticsImplementation*> out;
  // The references are tested again on each call, since settings can be unloaded after Initialize.
  for (auto& settings : _currentImplementations)
    if (settings) out.push_back(&settings->Implementation());
  return out;
}

void AnalyticsManager::SendEvent(std::string_view eventName, AnalyticsType types) {
  Dispatch(eventName, nullptr, types);
}

void AnalyticsManager::SendEvent(std::string_view eventName, const AnalyticsDictionary& dictionary,
                                 AnalyticsType types) {
  Dispatch(eventName, &dictionary, types);
}

void AnalyticsManager::Dispatch(std::string_view eventName, const AnalyticsDictionary* dictionary,
                                AnalyticsType types) {
  for (IAnalyticsImplementation* implementation : CurrentImplementations()) {
    // All (-1) has every bit set, so it matches both Editor (1) and Metrics (2). An event sent to
    // Editor alone skips Metrics: 1 & 2 is 0, not 2.
    if (!Contains(types, implementation->Type())) continue;
    // The two cases stay apart down to the back end: an empty dictionary is still passed on as a
    // dictionary.
    if (dictionary)
      implementation->SendEvent(eventName, *dictionary);
    else
      implementation->SendEvent(eventName);
  }
}

void AnalyticsManager::ForceSendAllEvents() {
  for (IAnalyticsImplementation* implementation : CurrentImplementations()) implementation->ForceSendAll();
}

void AnalyticsManager::OnFocusChanged(bool focused) {
  if (!focused) ForceSendAllEvents();
}

void AnalyticsManager::OnPaused(bool paused) {
  // Closing the window pauses without always taking the focus first.
  if (paused) ForceSendAllEvents();
}

void AnalyticsManager::OnDestroyed() { ForceSendAllEvents(); }

ENG_COMPONENT(AnalyticsManager);

}  // namespace game
