#pragma once
// Where a mover should go: a plain record any object hands to a move controller. Whoever
// creates it owns it (every character owns one describing itself as a target); movers only
// hold it through the shared pointer they were given.
#include <functional>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace game {

struct MoveTargetInfo {
  // One-shot: run once when the target is reached, then cleared.
  std::function<void()> OnReachedTarget;
  eng::Ref<eng::Node> Target;
  // Reached at this distance or closer; on a character's own record, its reach radius
  // (units, usually 0.5).
  float MinDistanceToTarget = 0.0f;
  // The crowd keeps its record's value equal to its recruit size; movers do not read it.
  float MaxDistanceToTarget = 0.0f;
  // Set by the cage door; movers do not read it.
  float MaxSpeed = 1.0f;
  // While such a target is set, the mover stands and turns to face it (facing-only patrols).
  bool IsOnlyLook = false;
  // The target is a character: the reach distance grows by the mover's own reach radius.
  bool IsCharacter = false;

  // Content may name the target (a patrol's waypoints); a character's own record is pointed
  // at its moving transform when content leaves it empty.
  void Describe(eng::Fields& f) {
    f("Target", Target);
    f("MinDistanceToTarget", MinDistanceToTarget);
    f("MaxDistanceToTarget", MaxDistanceToTarget);
    f("MaxSpeed", MaxSpeed);
    f("IsOnlyLook", IsOnlyLook);
    f("IsCharacter", IsCharacter);
  }
};

}  // namespace game
