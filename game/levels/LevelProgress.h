#pragma once
// Moves the player's saved progress to a given level, as if every level before it had been
// won in order: the start option of the app and of testers. The usual location rules apply
// (tutorial locations once, then the regular locations round and round).
#include <cstdint>

namespace game {

class LocationsSettings;

// levelNumber counts from 1; values below 2 start from the first level.
void SetProgressToLevel(LocationsSettings& settings, int32_t levelNumber);

}  // namespace game
