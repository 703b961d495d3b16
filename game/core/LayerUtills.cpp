#include "game/core/LayerUtills.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace game {

std::array<std::string, LayerUtills::LayerCount>& LayerUtills::Table() {
  static std::array<std::string, LayerCount> table = [] {
    std::array<std::string, LayerCount> t;
    t[0] = std::string(LayerNames::Default);
    return t;
  }();
  return table;
}

void LayerUtills::SetLayerName(int index, std::string name) {
  if (index < 0 || index >= LayerCount) {
    eng::Log::Error("Layer index " + std::to_string(index) + " is outside 0..31");
    return;
  }
  Table()[static_cast<size_t>(index)] = std::move(name);
}

void LayerUtills::ResetLayerNames() {
  for (auto& name : Table()) name.clear();
  Table()[0] = std::string(LayerNames::Default);
}

int LayerUtills::GetLayer(std::string_view name) {
  auto& table = Table();
  for (int i = 0; i < LayerCount; ++i)
    if (!name.empty() && table[static_cast<size_t>(i)] == name) return i;
  eng::Log::Error("Unknown layer name '" + std::string(name) + "'");
  return -1;
}

std::string LayerUtills::GetLayer(int index) {
  if (index < 0 || index >= LayerCount) return {};
  return Table()[static_cast<size_t>(index)];
}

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
