#pragma once
// A template: a node tree loaded from a ".prefab" file in the resource folder, copied into
// the scene with Clone (engine/content/Clone.h). Loading checks the whole tree once (types,
// field values, references) and reports every problem with the file and field path; clones
// then build from the checked description without reporting again.
//
// File form (every key optional):
//   { "name": "Guard", "active": true, "layer": 3 or "Enemy",
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//     "scale": [x, y, z],
//     "components": [ { "type": "Mover", "enabled": true, "_speed": 3, ... } ],
//     "children": [ { ...a node... },
//                   { "template": "Characters/Guard.prefab", "name": "Guard1",
//                     "position": [...], "rotation": [...], "scale": [...], "active": true,
//                     "layer": ..., "overrides": { "Body/Mover._speed": 3 } } ] }
//
// Overrides change fields of a placed template's components: the key is
// "<node path>/<ComponentType>.<field path>", the node path relative to the placed root
// (empty for the root itself: "Mover._speed"), "Type[1]" for the second component of a type,
// and the field path may go into records and lists ("_info.delay", "_points[2]"). Node names
// used in override keys must not hold '.'. References inside a placed template (also in its
// overrides) resolve from the placed template's root.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/content/Asset.h"

namespace eng {

struct TemplateData;

class Template : public Asset {
 public:
  Template();
  ~Template() override;

  // Nodes in the expanded tree (placed templates included).
  size_t NodeCount() const;
  const TemplateData& Data() const { return *_data; }

  // Layer names in templates ("layer": "Enemy") resolve through this; it returns -1 for an
  // unknown name. Until one is set, names are reported and read as layer 0.
  static void SetLayerResolver(std::function<int(std::string_view)> resolver);

 private:
  friend std::unique_ptr<Asset> BuildTemplate(std::shared_ptr<void>, const std::string&);
  std::unique_ptr<TemplateData> _data;
};

}  // namespace eng
