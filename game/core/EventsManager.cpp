/*
 * Each key has its own list of subscriptions in the order they were added, each stamped with a
 * rising serial. Send copies the list, delivers from the copy, then returns to the live list to
 * erase the delivered one-shots by serial. UnsubscribeAll edits the live lists and, while a send
 * is running, also notes the pointer so that sends still holding it in their copies pass over it.
 */
#include "game/core/EventsManager.h"

#include <algorithm>

namespace game {

IEventHandler::~IEventHandler() {
  if (auto* bus = EventsManager::TryGetInstance()) bus->UnsubscribeAll(this);
}

void EventsManager::Subscribe(std::string_view key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
  if (!eventHandler) return;
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) it = _handlersDictionary.emplace(std::string(key), HandlerList{}).first;
  it->second.push_back({eventHandler, shouldAutoUnsubscribe, _nextSerial++});
}

void EventsManager::Unsubscribe(std::string_view key, IEventHandler* eventHandler) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  auto& list = it->second;
  auto entry = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Handler == eventHandler; });
  if (entry != list.end()) list.erase(entry);
}

void EventsManager::UnsubscribeAll(IEventHandler* eventHandler) {
  for (auto& [key, list] : _handlersDictionary)
    std::erase_if(list, [&](const auto& e) { return e.Handler == eventHandler; });
  // Usually a handler being destroyed: a send in progress must not reach it any more.
  if (_sendDepth > 0) _removedAtOnce.push_back(eventHandler);
}

void EventsManager::Send(std::string_view key, const EventParams& pars) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end() || it->second.empty()) return;
  // Handlers may add to or erase from the live vector, which would invalidate a loop running over
  // it directly.
  HandlerList snapshot = it->second;
  std::string keyCopy(key);  // a handler may free the caller's string
  ++_sendDepth;
  for (const auto& info : snapshot) {
    if (std::find(_removedAtOnce.begin(), _removedAtOnce.end(), info.Handler) != _removedAtOnce.end()) continue;
    info.Handler->OnEvent(keyCopy, pars);
  }
  // Only the outermost send clears the notes. When a nested send ends, the depth goes from 2 to 1
  // and the outer copy may still hold a removed pointer.
  if (--_sendDepth == 0) _removedAtOnce.clear();
  // Drop exactly the one-shot subscriptions delivered now; one-shots added during the send
  // wait for the next one.
  auto found = _handlersDictionary.find(keyCopy);
  // Looked up afresh, because a handler that subscribes to a new key can rehash the map and
  // invalidate `it`.
  if (found == _handlersDictionary.end()) return;
  std::erase_if(found->second, [&](const EventHandlerInfo& e) {
    // Matching by serial rather than by handler matters when a one-shot with serial 5 subscribes
    // again from OnEvent as serial 6: 5 is erased and 6 stays.
    return e.ShouldAutoUnsubscribe && std::any_of(snapshot.begin(), snapshot.end(), [&](const auto& s) {
             return s.Serial == e.Serial;
           });
  });
}

size_t EventsManager::SubscriptionCount(std::string_view key) const {
  auto it = _handlersDictionary.find(key);
  return it == _handlersDictionary.end() ? 0 : it->second.size();
}

}  // namespace game
