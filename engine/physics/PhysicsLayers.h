#pragma once
// The named physics layers and which pairs of layers collide. A node's layer (0..31) picks
// its row; the physics world reads the project's table (PhysicsLayers::Project()) for
// contacts and ray masks, and the content loader resolves layer names in templates through
// Resolve(). The physics settings asset fills the project's table when it loads.
// Must not know: Bullet, the scene.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A mask that selects every layer.
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  // The layers that always exist, at these indices.
  static constexpr int Default = 0;
  static constexpr int Ground = 1;
  static constexpr int Character = 2;
  static constexpr int Ragdoll = 3;
  static constexpr int PickupObjects = 4;

  // The default table: the five layers above, every pair colliding.
  PhysicsLayers();

  // The table the physics world and the content loader use.
  static PhysicsLayers& Project();

  // "" for an unnamed layer or an index outside 0..31.
  const std::string& Name(int index) const;
  // -1 when no layer has that name.
  int IndexOf(std::string_view name) const;
  // For loaders: the index of a named layer, or an error naming `where` (file and field
  // path) and nullopt.
  std::optional<int> Resolve(std::string_view name, std::string_view where) const;
  // Names a layer; refuses (logs, false) an index outside 0..31, a name used by another
  // layer, or renaming one of the five built-in layers.
  bool SetName(int index, std::string name);

  // Bits of the named layers; an unknown name logs an error and adds nothing.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;
  uint32_t Mask(const std::vector<std::string>& names) const;

  // The collision matrix (symmetric).
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);
  // Bits of the layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;

  // Changes whenever names or the matrix change (the world re-filters its pairs).
  uint64_t Version() const { return _version; }

 private:
  std::array<std::string, Count> _names;
  std::array<uint32_t, Count> _masks;
  uint64_t _version = 1;
};

}  // namespace eng
