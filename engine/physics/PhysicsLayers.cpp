/*
 * Holds the names of the 32 layers and a symmetric bit matrix of which pairs collide. Two shared
 * tables matter: Declared() collects the names fixed by game code, and Project() is the live one,
 * first made as a copy of it. Declare writes to both, so tables built later and the one in use
 * agree on fixed layers. Lookups go from name to index through IndexOf, and edits that take effect
 * raise _version.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/platform/Log.h"

namespace eng {
namespace {
// Name returns a reference, so a bad index needs a string that outlives the call.
const std::string NoName;
bool ValidIndex(int index) { return index >= 0 && index < PhysicsLayers::Count; }
}  // namespace

// Built on first use: games declare from their own static initialisers.
PhysicsLayers& PhysicsLayers::Declared() {
  // The EngineOnly constructor is needed here: the default one copies Declared() and would
  // re-enter this initialisation.
  static PhysicsLayers declared{EngineOnly{}};
  return declared;
}

PhysicsLayers::PhysicsLayers(EngineOnly) {
  _masks.fill(AllLayers);
  _names[Default] = "Default";
}

// Copies the declared table, so names and fixed bits declared so far are already in place.
PhysicsLayers::PhysicsLayers() : PhysicsLayers(Declared()) {}

PhysicsLayers& PhysicsLayers::Project() {
  static PhysicsLayers project;
  return project;
}

bool PhysicsLayers::Declare(int index, std::string name) {
  // Layer 0 is refused as well, since its name belongs to the engine.
  if (index <= Default || index >= Count) {
    Log::Error("PhysicsLayers: cannot declare layer " + std::to_string(index) + " (1..31)");
    return false;
  }
  PhysicsLayers& declared = Declared();
  const std::string& old = declared._names[static_cast<size_t>(index)];
  if (declared.IsFixed(index)) {
    // A repeat leaves both tables and their versions alone.
    if (old == name) return true;
    Log::Error("PhysicsLayers: layer " + std::to_string(index) + " is declared as '" + old + "', not '" + name + "'");
    return false;
  }
  // IndexOf answers -1 for an empty name, so emptiness needs its own test.
  if (name.empty() || declared.IndexOf(name) >= 0) {
    Log::Error("PhysicsLayers: cannot declare '" + name + "' as layer " + std::to_string(index));
    return false;
  }
  PhysicsLayers& project = Project();
  int other = project.IndexOf(name);
  // Content may have put this name on another layer of the project's table. With "Ragdoll" on 8,
  // declaring it as 5 first clears 8, so the name stays unique.
  if (other >= 0 && other != index) project.SetName(other, {});
  for (PhysicsLayers* table : {&declared, &project}) {
    table->_names[static_cast<size_t>(index)] = name;
    table->_fixed |= 1u << index;
    ++table->_version;
  }
  return true;
}

// The range test comes first because shifting by a negative count or by 32 and more is undefined.
bool PhysicsLayers::IsFixed(int index) const { return ValidIndex(index) && ((_fixed >> index) & 1u); }

const std::string& PhysicsLayers::Name(int index) const {
  return ValidIndex(index) ? _names[static_cast<size_t>(index)] : NoName;
}

int PhysicsLayers::IndexOf(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (_names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::optional<int> PhysicsLayers::Resolve(std::string_view name, std::string_view where) const {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error(std::string(where) + ": unknown physics layer '" + std::string(name) + "'");
    return std::nullopt;
  }
  return index;
}

bool PhysicsLayers::SetName(int index, std::string name) {
  if (!ValidIndex(index)) {
    Log::Error("PhysicsLayers: layer index " + std::to_string(index) + " is outside 0..31");
    return false;
  }
  // Giving a fixed layer the name it already has passes this test.
  if (IsFixed(index) && name != _names[static_cast<size_t>(index)]) {
    Log::Error("PhysicsLayers: layer " + std::to_string(index) + " is the fixed '" +
               _names[static_cast<size_t>(index)] + "' and cannot be renamed");
    return false;
  }
  int other = IndexOf(name);
  // An empty name is never found, so it clears a layer's name, and many layers can be unnamed at
  // once.
  if (other >= 0 && other != index) {
    Log::Error("PhysicsLayers: the name '" + name + "' is already layer " + std::to_string(other));
    return false;
  }
  _names[static_cast<size_t>(index)] = std::move(name);
  ++_version;
  return true;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int index = IndexOf(name);
    if (index < 0)
      Log::Error("PhysicsLayers::Mask: unknown layer '" + std::string(name) + "'");
    else
      mask |= 1u << index;
  }
  return mask;
}

uint32_t PhysicsLayers::Mask(const std::vector<std::string>& names) const {
  uint32_t mask = 0;
  // Goes through the other overload one name at a time, so unknown names are logged in the same
  // way.
  for (const std::string& name : names) mask |= Mask({std::string_view(name)});
  return mask;
}

bool PhysicsLayers::Collides(int a, int b) const {
  if (!ValidIndex(a) || !ValidIndex(b)) return false;
  return (_masks[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
  if (!ValidIndex(a) || !ValidIndex(b)) {
    Log::Error("PhysicsLayers::SetCollides: layer index outside 0..31");
    return;
  }
  // Both rows are written to keep the matrix symmetric. Separating 0 and 8 clears bit 8 in row 0
  // and bit 0 in row 8; with a equal to b, both references are the same row.
  auto& ma = _masks[static_cast<size_t>(a)];
  auto& mb = _masks[static_cast<size_t>(b)];
  if (collide) {
    ma |= 1u << b;
    mb |= 1u << a;
  } else {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  }
  ++_version;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
  return ValidIndex(layer) ? _masks[static_cast<size_t>(layer)] : 0u;
}

}  // namespace eng
