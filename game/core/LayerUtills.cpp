/*
 * Translates between physics layer names, indices and bit masks, and places nodes on the surface
 * below a point. The names live in the physics module's project table, not here; the game's own
 * layers are declared during static initialisation. Both mask builders go through GetLayer, so an
 * unknown name is logged there and adds no bit.
 */
#include "game/core/LayerUtills.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

static_assert(LayerUtills::LayerCount == eng::PhysicsLayers::Count);

bool GameLayers::Declare() {
  bool ok = true;
  // The &= does not short-circuit, so one refused layer does not keep the later ones from being
  // declared.
  ok &= eng::PhysicsLayers::Declare(Ground, std::string(LayerNames::Ground));
  ok &= eng::PhysicsLayers::Declare(Character, std::string(LayerNames::Character));
  ok &= eng::PhysicsLayers::Declare(Ragdoll, std::string(LayerNames::Ragdoll));
  ok &= eng::PhysicsLayers::Declare(PickupObjects, std::string(LayerNames::PickupObjects));
  return ok;
}

namespace {
// On load rather than at boot, so tests and tools that never boot the game see the same
// table as the game.
[[maybe_unused]] const bool gameLayersDeclared = GameLayers::Declare();
}  // namespace

void LayerUtills::SetLayerName(int index, std::string name) {
  eng::PhysicsLayers::Project().SetName(index, std::move(name));
}

void LayerUtills::ResetLayerNames() {
  auto& table = eng::PhysicsLayers::Project();
  for (int i = 0; i < LayerCount; ++i)
    if (!table.IsFixed(i) && !table.Name(i).empty()) table.SetName(i, {});
}

int LayerUtills::GetLayer(std::string_view name) {
  int index = eng::PhysicsLayers::Project().IndexOf(name);
  if (index < 0) eng::Log::Error("Unknown layer name '" + std::string(name) + "'");
  return index;
}

std::string LayerUtills::GetLayer(int index) { return eng::PhysicsLayers::Project().Name(index); }

uint32_t LayerUtills::GetLayerMask(std::string_view name) {
  int layer = GetLayer(name);
  // Ragdoll at index 3 gives 1 << 3 = 8; the unsigned 1 keeps the shift for layer 31 well defined.
  return layer < 0 ? 0u : (1u << layer);
}

uint32_t LayerUtills::GetLayerMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) mask |= GetLayerMask(name);
  return mask;
}

bool LayerUtills::Contains(uint32_t mask, int layer) {
  // Shifting by a negative count or by 32 and more is undefined, so such layers are turned away
  // first.
  if (layer < 0 || layer >= LayerCount) return false;
  return (mask & (1u << layer)) != 0;
}

void LayerUtills::SetLayerRecursively(eng::Node& node, int layer) { node.SetLayerRecursive(layer); }

bool LayerUtills::LocateToNearestLayer(eng::Node& target, const glm::vec3& point, uint32_t mask) {
  constexpr float RayStartHeight = 1.0f;
  constexpr float RayLength = 100.0f;
  constexpr float Lift = 0.1f;  // above the surface, so what is placed does not flicker in it
  auto* world = target.GetScene().FindSystem<eng::PhysicsWorld>();
  if (!world) return false;
  // Starting above the point also finds a surface level with it or slightly higher. For y = 2 the
  // ray runs from 3 down to -97, and ground at 0 puts the target at 0.1.
  auto hit = world->Raycast(point + glm::vec3(0.0f, RayStartHeight, 0.0f), {0.0f, -1.0f, 0.0f}, RayLength, mask);
  if (!hit) return false;
  target.SetPosition({point.x, hit->point.y + Lift, point.z});
  return true;
}

}  // namespace game
