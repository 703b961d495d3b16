#include "game/characters/CharacterGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterTeamsSource.h"

namespace game {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Cell of a coordinate along one axis; the same arithmetic for building and searching, so a
// point between two search bounds lands in a cell between theirs.
int CellOf(double v, double min, double cell, int count) {
  double at = std::floor((v - min) / cell);
  if (!(at > 0.0)) return 0;
  if (at >= static_cast<double>(count - 1)) return count - 1;
  return static_cast<int>(at);
}

struct GridSlot {
  const ICharacterTeamsSource* source = nullptr;
  // The source when it is a component: a new source where a destroyed one was (the next
  // test's level) is told from it, so it never gets the old one's grid.
  eng::Ref<eng::Component> owner;
  CharacterTeam team = CharacterTeam::None;
  CharacterGrid::Point point = CharacterGrid::Point::Main;
  const eng::Scene* scene = nullptr;
  uint64_t frame = 0;
  double fixedTime = 0.0;
  uint64_t lastUse = 0;
  CharacterGrid grid;
};

// A level has three team lists and two points of view: room for all of them and a spare.
constexpr size_t GridSlotCount = 8;

}  // namespace

const CharacterGrid& CharacterGrid::Of(ICharacterTeamsSource& source, CharacterTeam team, const eng::Scene& scene,
                                       Point point) {
  static std::array<GridSlot, GridSlotCount> slots;
  static uint64_t uses = 0;
  GridSlot* slot = nullptr;
  for (GridSlot& s : slots)
    if (s.source == &source && s.team == team && s.point == point) {
      slot = &s;
      break;
    }
  if (slot && slot->owner.WasSet() && !slot->owner.Get()) slot->source = nullptr;
  if (!slot || !slot->source) {
    if (!slot) {
      slot = &slots[0];
      for (GridSlot& s : slots)
        if (s.lastUse < slot->lastUse) slot = &s;
    }
    slot->source = &source;
    slot->owner = dynamic_cast<eng::Component*>(&source);
    slot->team = team;
    slot->point = point;
    slot->scene = nullptr;  // never built for this list
  }
  slot->lastUse = ++uses;

  const std::vector<CharacterBase*>& list = source.TeamOf(team);
  const eng::Clock& clock = scene.GetClock();
  if (slot->scene != &scene || slot->frame != clock.frameCount || slot->fixedTime != clock.fixedTime ||
      !slot->grid.Holds(list)) {
    slot->grid.Build(list, point);
    slot->scene = &scene;
    slot->frame = clock.frameCount;
    slot->fixedTime = clock.fixedTime;
  }
  return slot->grid;
}

bool CharacterGrid::Holds(const std::vector<CharacterBase*>& list) const {
  return list.size() == _list.size() &&
         (list.empty() || std::memcmp(list.data(), _list.data(), list.size() * sizeof(CharacterBase*)) == 0);
}

void CharacterGrid::Build(const std::vector<CharacterBase*>& list, Point point) {
  ++_build;
  _list.assign(list.begin(), list.end());
  _placed.clear();
  float minX = std::numeric_limits<float>::infinity(), minZ = minX;
  float maxX = -minX, maxZ = -minX;
  for (size_t i = 0; i < list.size(); ++i) {
    CharacterBase* c = list[i];
    if (!c) continue;
    eng::Node* node = c->MainTransform();
    if (point == Point::Root && c->RootTransform()) node = c->RootTransform();
    if (!node) continue;
    glm::vec3 p = node->Position();
    // Nobody's check passes at a position that is not finite: leave it out of the cells.
    if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z)) continue;
    _placed.push_back({p.x, p.z, static_cast<uint32_t>(i), 0});
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  _entries.resize(_placed.size());
  if (_placed.empty()) {
    _columns = _rows = 0;
    _cellStart.assign(1, 0);
    return;
  }

  // Cells of CellSize, made larger when the characters stand so far apart that the cells
  // would outnumber them: the grid stays proportional to the team, not to the level.
  size_t maxCells = std::max<size_t>(64, 2 * _placed.size());
  _cellStart.reserve(maxCells + 1);
  double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
  double cell = CellSize;
  double columns = std::floor(width / cell) + 1.0, rows = std::floor(depth / cell) + 1.0;
  while (columns * rows > static_cast<double>(maxCells)) {
    cell *= 2.0;
    columns = std::floor(width / cell) + 1.0;
    rows = std::floor(depth / cell) + 1.0;
  }
  _minX = minX;
  _minZ = minZ;
  _cell = static_cast<float>(cell);
  _columns = static_cast<int>(columns);
  _rows = static_cast<int>(rows);

  // Counting sort by cell; entries keep list order within a cell.
  size_t cells = static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
  _cellStart.assign(cells + 1, 0);
  for (Placed& p : _placed) {
    int cx = CellOf(p.x, _minX, _cell, _columns), cz = CellOf(p.z, _minZ, _cell, _rows);
    p.cell = static_cast<uint32_t>(cz * _columns + cx);
    ++_cellStart[p.cell + 1];
  }
  for (size_t c = 1; c <= cells; ++c) _cellStart[c] += _cellStart[c - 1];
  // _cellStart[c] walks up to the end of cell c as the cell fills, then is put back.
  for (const Placed& p : _placed) _entries[_cellStart[p.cell]++] = {p.x, p.z, p.index};
  for (size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
  _cellStart[0] = 0;
}

void CharacterGrid::Near(const glm::vec3& centre, float radius, std::vector<uint32_t>& out) const {
  out.clear();
  if (_entries.empty() || !(radius > 0.0f)) return;
  if (!Finite(centre.x) || !Finite(centre.y) || !Finite(centre.z)) return;
  if (std::isinf(radius)) {
    for (const Entry& e : _entries) out.push_back(e.index);
    std::sort(out.begin(), out.end());
    return;
  }
  double r = static_cast<double>(radius) + Slack;
  double x0 = static_cast<double>(centre.x) - r, x1 = static_cast<double>(centre.x) + r;
  double z0 = static_cast<double>(centre.z) - r, z1 = static_cast<double>(centre.z) + r;
  double maxX = _minX + static_cast<double>(_cell) * _columns, maxZ = _minZ + static_cast<double>(_cell) * _rows;
  if (x1 < _minX || z1 < _minZ || x0 > maxX || z0 > maxZ) return;
  int c0 = CellOf(x0, _minX, _cell, _columns), c1 = CellOf(x1, _minX, _cell, _columns);
  int r0 = CellOf(z0, _minZ, _cell, _rows), r1 = CellOf(z1, _minZ, _cell, _rows);
  double rr = r * r;
  for (int row = r0; row <= r1; ++row) {
    size_t first = static_cast<size_t>(row) * static_cast<size_t>(_columns);
    for (uint32_t k = _cellStart[first + static_cast<size_t>(c0)]; k < _cellStart[first + static_cast<size_t>(c1) + 1];
         ++k) {
      const Entry& e = _entries[k];
      double dx = static_cast<double>(e.x) - centre.x, dz = static_cast<double>(e.z) - centre.z;
      if (dx * dx + dz * dz < rr) out.push_back(e.index);
    }
  }
  // Cells are visited row by row; the callers' checks go in list order.
  std::sort(out.begin(), out.end());
}

}  // namespace game
