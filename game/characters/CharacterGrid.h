#pragma once
// CharacterGrid: where the characters of one team list stood when it was built, bucketed in
// a uniform grid over the ground plane (x, z), so a search for enemies in a cone visits only
// the few that stand near it instead of the whole team. Automatic combat and the visions ask
// it for the list indices of every character within a distance of a point, then run their
// own exact checks on those alone, in list order: what they find is what a walk of the whole
// list finds, as long as nobody stands farther from where the grid saw it than `Slack`.
//
// `Of` keeps one grid per team list and point, rebuilt at the first ask after the scene's
// frame or physics step moved on, or when the list's contents changed, so a whole frame of
// searches shares one build. Characters do not move between the physics steps, so within a
// frame the grid is exact; the slack covers rounding, not teleports.
//
// Holds plain pointers only to compare lists: a caller reads a character through the live
// list (`Near` gives indices into it), never through the grid. Must not know: combat, vision.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/characters/CharacterTeam.h"

namespace eng {
class Scene;
}

namespace game {

class CharacterBase;
class ICharacterTeamsSource;

class CharacterGrid {
 public:
  // Which of a character's transforms its place is read from: the main one (combat, a
  // character's vision) or the root bone, else the main one (a turret's vision).
  enum class Point : uint8_t { Main, Root };

  static constexpr float CellSize = 4.0f;  // metres; about a guard's reach
  static constexpr float Slack = 0.25f;    // metres added to every search radius

  // The grid of `team` in `source`, current for this frame and physics step of `scene`.
  static const CharacterGrid& Of(ICharacterTeamsSource& source, CharacterTeam team, const eng::Scene& scene,
                                 Point point = Point::Main);

  // Buckets the list as it stands now.
  void Build(const std::vector<CharacterBase*>& list, Point point);
  // Same characters in the same order as at the build.
  bool Holds(const std::vector<CharacterBase*>& list) const;
  // Replaces `out` with the list indices, ascending, of every character whose point was
  // closer than `radius` + Slack to `centre` on the ground plane. A character without a
  // transform or with a position that is not finite is never among them, nor is anybody
  // when `centre` is not finite or `radius` is not above 0; an infinite radius gives all.
  void Near(const glm::vec3& centre, float radius, std::vector<uint32_t>& out) const;

  size_t Size() const { return _list.size(); }
  // Changes with every build: a caller holding indices from Near knows they still apply.
  uint64_t BuildSerial() const { return _build; }

 private:
  struct Entry {
    float x;
    float z;
    uint32_t index;  // into the list
  };
  struct Placed {
    float x;
    float z;
    uint32_t index;
    uint32_t cell;
  };

  std::vector<CharacterBase*> _list;  // the list at the build, for Holds
  std::vector<Placed> _placed;        // build scratch, kept for its capacity
  std::vector<Entry> _entries;        // by cell, list order within a cell
  std::vector<uint32_t> _cellStart;   // _entries of cell c are [_cellStart[c], _cellStart[c + 1])
  float _minX = 0.0f;
  float _minZ = 0.0f;
  float _cell = CellSize;
  int _columns = 0;  // cells along x
  int _rows = 0;     // cells along z
  uint64_t _build = 0;
};

}  // namespace game
