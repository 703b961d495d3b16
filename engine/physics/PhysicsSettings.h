#pragma once
// The project's physics settings asset: extra layer names and the pairs of layers that do
// not collide. Applying it fills PhysicsLayers::Project(), which the physics world and the
// template loader (layer names in templates) read.
//
//   {"type": "PhysicsSettings",
//    "_layers": [{"_index": 8, "_name": "Obstacles"}],
//    "_ignoredPairs": [{"_a": "Default", "_b": "Obstacles"}]}
//
// Bad entries (an index outside 1..31, a fixed layer under another name, a taken name, an
// unknown layer in a pair) are reported with the asset's path and field path and skipped;
// the rest still applies.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace eng {

class PhysicsLayers;

class PhysicsSettings : public Asset {
 public:
  struct LayerEntry {
    int _index = -1;
    std::string _name;
    void Describe(Fields& f);
  };
  struct PairEntry {
    std::string _a, _b;
    void Describe(Fields& f);
  };

  std::vector<LayerEntry> _layers;
  std::vector<PairEntry> _ignoredPairs;

  void Describe(Fields& f) override;

  // Writes the table into `layers` (from a fresh table: Default and the declared layers);
  // false when an entry was skipped.
  bool ApplyTo(PhysicsLayers& layers) const;
  // Loads the asset at `path` from the resource folder and applies it to the project's table.
  static bool LoadProject(std::string_view path = "Settings/PhysicsSettings.asset");
};

}  // namespace eng
