#pragma once
// ILevelObjectCheckpoint: a level object (a door, a key card) whose own state a checkpoint
// keeps beside the characters' records. When the level stores a checkpoint it asks every such
// object under it for a restore action; restoring the checkpoint runs them in the same order.
// The action holds what it needs by value or weakly: the object may be gone by then.
#include <functional>

namespace game {

class ILevelObjectCheckpoint {
 public:
  virtual ~ILevelObjectCheckpoint() = default;
  // Puts the object back as it is now; empty when there is nothing to put back.
  virtual std::function<void()> SaveCheckpointState() = 0;
};

}  // namespace game
