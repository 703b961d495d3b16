#pragma once
// What a crowd member's mover reads from the crowd it follows: the main point's velocity,
// speed and position, the keep-together radius, and the drag input's forward amount and
// end-of-drag event. The crowd (or an adapter over the crowd and its input handler)
// implements it and registers itself as the current source while its level is loaded;
// PlayerMovementController reads it through CrowdFollowLink, so the character module does not
// depend on the crowd or input classes.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

class ICrowdFollowSource {
 public:
  virtual glm::vec3 MainPointVelocity() const = 0;
  virtual float MainPointSpeed() const = 0;
  virtual glm::vec3 MainPointPosition() const = 0;
  // Members farther than this from the main point are pulled back.
  virtual float RadiusZoneCharacters() const = 0;
  // The drag input's forward amount (0 while no finger is down).
  virtual float VerticalAxis() const = 0;
  // Raised whenever dragging stops.
  virtual eng::Event<>& OnDraggingEnd() = 0;

 protected:
  ~ICrowdFollowSource() = default;
};

// The current level's crowd as movers see it. The source is a component (held weakly, so a
// destroyed level's crowd reads as none) that implements ICrowdFollowSource.
class CrowdFollowLink {
 public:
  // A component that does not implement the interface is refused with an error.
  static void SetCurrent(eng::Component* source);
  // The source if it is still alive, else nullptr.
  static ICrowdFollowSource* Current() { return _source.Get() ? _follow : nullptr; }
  static eng::Component* CurrentComponent() { return _source.Get(); }

 private:
  inline static eng::Ref<eng::Component> _source;
  // The source seen through the interface, found once: every member asks every step.
  inline static ICrowdFollowSource* _follow = nullptr;
};

}  // namespace game
