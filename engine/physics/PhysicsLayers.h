#pragma once
// The named physics layers and which pairs of layers collide. A node's layer (0..31) picks
// its row; the physics world reads the project's table (PhysicsLayers::Project()) for
// contacts and ray masks, and the content loader resolves layer names in templates through
// Resolve(). The physics settings asset fills the project's table when it loads.
// The engine itself names only layer 0, "Default"; a game declares the layers its code
// relies on by index (Declare) when it loads, and every table has them from then on.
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
  // The one layer the engine names.
  static constexpr int Default = 0;

  // A fresh table: "Default" and the declared layers, every pair colliding.
  PhysicsLayers();

  // The table the physics world and the content loader use.
  static PhysicsLayers& Project();

  // Gives layer `index` a fixed name in every table made from now on and in the project's
  // table: a game's code compares layers by index, so content may not move or rename them.
  // Declaring the same name again is harmless; an index outside 1..31, a declared layer
  // renamed, or a name another layer has is refused (logged, false).
  static bool Declare(int index, std::string name);
  // Default and the declared layers: these cannot be renamed or named elsewhere.
  bool IsFixed(int index) const;

  // "" for an unnamed layer or an index outside 0..31.
  const std::string& Name(int index) const;
  // -1 when no layer has that name.
  int IndexOf(std::string_view name) const;
  // For loaders: the index of a named layer, or an error naming `where` (file and field
  // path) and nullopt.
  std::optional<int> Resolve(std::string_view name, std::string_view where) const;
  // Names a layer; refuses (logs, false) an index outside 0..31, a name used by another
  // layer, or renaming a fixed layer.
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
  struct EngineOnly {};
  explicit PhysicsLayers(EngineOnly);
  // What a fresh table starts from: Default plus the declared layers.
  static PhysicsLayers& Declared();

  std::array<std::string, Count> _names;
  std::array<uint32_t, Count> _masks;
  uint32_t _fixed = 1u << Default;
  uint64_t _version = 1;
};

}  // namespace eng
