/*
 * Turns the settings asset into a filled layer table. LoadProject loads the asset and hands the
 * project's table to ApplyTo, which resets it, names the layers and then switches off the ignored
 * pairs. A static initialiser also connects template layer names to the project's table.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// Templates name layers ("layer": "Ragdoll"); they resolve through the project's table.
[[maybe_unused]] const bool layerNamesResolve = [] {
  // Project() is called at each lookup, so names applied later are found too. An unknown name
  // gives -1 without a log entry here.
  Template::SetLayerResolver([](std::string_view name) { return PhysicsLayers::Project().IndexOf(name); });
  return true;
}();

}  // namespace

void PhysicsSettings::LayerEntry::Describe(Fields& f) {
  f("_index", _index);
  f("_name", _name);
}

void PhysicsSettings::PairEntry::Describe(Fields& f) {
  f("_a", _a);
  f("_b", _b);
}

void PhysicsSettings::Describe(Fields& f) {
  f("_layers", _layers);
  f("_ignoredPairs", _ignoredPairs);
}

bool PhysicsSettings::ApplyTo(PhysicsLayers& layers) const {
  // Starting afresh drops names and ignored pairs from an earlier apply, so applying twice does
  // not add up.
  layers = PhysicsLayers();
  std::string file = ResourcePath().empty() ? std::string("PhysicsSettings") : ResourcePath();
  bool clean = true;
  for (size_t i = 0; i < _layers.size(); ++i) {
    const LayerEntry& e = _layers[i];
    std::string where = file + ": _layers[" + std::to_string(i) + "]";
    // An entry left at its default index of -1 ends up here.
    if (e._index <= PhysicsLayers::Default || e._index >= PhysicsLayers::Count) {
      Log::Error(where + "._index: " + std::to_string(e._index) + " is not a layer that can be named (1..31)");
      clean = false;
    } else if (layers.IsFixed(e._index)) {
      // Listing a layer the game declared, under its own name, only documents it.
      if (layers.Name(e._index) != e._name) {
        Log::Error(where + "._index: " + std::to_string(e._index) + " is the fixed layer '" +
                   layers.Name(e._index) + "'");
        clean = false;
      }
    } else if (e._name.empty()) {
      // SetName would accept an empty name and clear the layer, so it is stopped before that.
      Log::Error(where + "._name: empty");
      clean = false;
    } else if (!layers.SetName(e._index, e._name)) {
      // With range, fixed layers and empty names handled above, SetName refuses only a name
      // another layer has. It logs the reason, and this line adds the place in the asset.
      Log::Error(where + "._name: '" + e._name + "' skipped");
      clean = false;
    }
  }
  // Pairs come after the names, so they can refer to layers named by this same asset.
  for (size_t i = 0; i < _ignoredPairs.size(); ++i) {
    const PairEntry& e = _ignoredPairs[i];
    std::string where = file + ": _ignoredPairs[" + std::to_string(i) + "]";
    // Both names are resolved before either is tested, so two bad names give two errors.
    auto a = layers.Resolve(e._a, where + "._a");
    auto b = layers.Resolve(e._b, where + "._b");
    if (a && b)
      layers.SetCollides(*a, *b, false);
    else
      clean = false;
  }
  return clean;
}

bool PhysicsSettings::LoadProject(std::string_view path) {
  Ref<PhysicsSettings> settings = Resources::Load<PhysicsSettings>(path);
  // A failed load leaves the project's table as it was. A false from ApplyTo is different: the
  // good entries are in effect.
  if (!settings) return false;
  return settings->ApplyTo(PhysicsLayers::Project());
}

ENG_ASSET(PhysicsSettings);

}  // namespace eng
