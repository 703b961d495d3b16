#include "game/core/LayerUtills.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace game {

static_assert(LayerUtills::LayerCount == eng::PhysicsLayers::Count);

void LayerUtills::SetLayerName(int index, std::string name) {
  eng::PhysicsLayers::Project().SetName(index, std::move(name));
}

void LayerUtills::ResetLayerNames() {
  auto& table = eng::PhysicsLayers::Project();
  for (int i = eng::PhysicsLayers::PickupObjects + 1; i < LayerCount; ++i)
    if (!table.Name(i).empty()) table.SetName(i, {});
}

int LayerUtills::GetLayer(std::string_view name) {
  int index = eng::PhysicsLayers::Project().IndexOf(name);
  if (index < 0) eng::Log::Error("Unknown layer name '" + std::string(name) + "'");
  return index;
}

std::string LayerUtills::GetLayer(int index) { return eng::PhysicsLayers::Project().Name(index); }

uint32_t LayerUtills::GetLayerMask(std::string_view name) {
  int layer = GetLayer(name);
  return layer < 0 ? 0u : (1u << layer);
}

uint32_t LayerUtills::GetLayerMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) mask |= GetLayerMask(name);
  return mask;
}

bool LayerUtills::Contains(uint32_t mask, int layer) {
  if (layer < 0 || layer >= LayerCount) return false;
  return (mask & (1u << layer)) != 0;
}

void LayerUtills::SetLayerRecursively(eng::Node& node, int layer) { node.SetLayerRecursive(layer); }

}  // namespace game
