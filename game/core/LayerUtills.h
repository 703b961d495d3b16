#pragma once
// Physics layer names and masks. The names the code uses are in LayerNames; which index
// each name has comes from the physics module's project table (eng::PhysicsLayers::Project),
// which the physics settings fill at start-up. The game declares the layers its code
// compares by index (GameLayers) when it loads, so they are in every table at those indices.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace eng {
class Node;
}

namespace game {

struct LayerNames {
  static constexpr std::string_view Ground = "Ground";
  static constexpr std::string_view Character = "Character";
  static constexpr std::string_view Ragdoll = "Ragdoll";
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view PickupObjects = "PickupObjects";
};

// Indices content relies on: templates and levels store them.
struct GameLayers {
  static constexpr int Ground = 1;
  static constexpr int Character = 2;
  static constexpr int Ragdoll = 3;
  static constexpr int PickupObjects = 4;
  // Names the layers above in the physics tables (done when the game loads; repeating it
  // is harmless). False when one of them could not be declared.
  static bool Declare();
};

class LayerUtills {
 public:
  static constexpr int LayerCount = 32;

  // Names a layer of the project table; a refused name (an index outside 0..31, a name
  // another layer has, a fixed layer renamed) is logged and changes nothing.
  static void SetLayerName(int index, std::string name);
  // Clears every name but the fixed layers' (Default and GameLayers).
  static void ResetLayerNames();

  // The layer's index; -1 (and an error) for a name not in the table.
  static int GetLayer(std::string_view name);
  // The layer's name; empty for an unnamed or out-of-range index.
  static std::string GetLayer(int index);
  static uint32_t GetLayerMask(std::string_view name);
  static uint32_t GetLayerMask(std::initializer_list<std::string_view> names);
  static bool Contains(uint32_t mask, int layer);
  // The node and all its descendants, inactive ones included.
  static void SetLayerRecursively(eng::Node& node, int layer);
  // Casts a ray straight down from 1 unit above `point`, at most 100 units, against the
  // layers of `mask`; on a hit moves `target` to `point` at the hit's height + 0.1 and
  // answers true. Without a hit (or a physics world) the target stays where it is.
  static bool LocateToNearestLayer(eng::Node& target, const glm::vec3& point, uint32_t mask);
};

}  // namespace game
