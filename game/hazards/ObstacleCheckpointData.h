#pragma once
// What a hazard remembers at a checkpoint, so that a revive puts it back as the crowd last
// saw it: armed or not, its collider, whether its own object was still there, and whether a
// timed step (a blink, a plate's end, a countdown) was under way. Each hazard reads the
// fields it needs; the level only stores and hands back the record.
#include "game/characters/CheckpointData.h"

namespace game {

struct ObstacleCheckpointData : CheckpointData {
  bool IsActive = false;         // armed / on
  bool ColliderEnabled = true;   // the zone's trigger collider
  bool ObjectActive = true;      // the zone's own node (a blown mine switches it off)
  bool IsPending = false;        // a timed step was under way
  bool IsUsed = false;           // a one-time step already happened (a pressed switch, a started countdown)
};

}  // namespace game
