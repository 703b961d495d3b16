/*
 * Builds a flat fan mesh once, then keeps it under a body and reshapes it to fit the walls around
 * it. BuildCone resolves the layer masks, lays out one vertex per ray and hands the mesh to the
 * renderer. UpdateCone then places the node each frame and, on a slower timer, lets CutByObstacles
 * rewrite the ray lengths. A subclass that overrides OnFirstFrame or OnFrame has to call BuildCone
 * and UpdateCone itself, and UpdateCone does nothing until the cone is built.
 */
#include "game/hazards/VisionBase.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/MoveControllerBase.h"
#include "game/hazards/VisionQueries.h"

namespace game {

namespace {
// Metres added to the sphere that tells whether anything can cut the cone, so a wall just at
// the rays' ends is never missed.
constexpr float CutReachSlack = 0.1f;
}  // namespace

VisionBase::VisionBase() = default;
VisionBase::~VisionBase() = default;

void VisionBase::Describe(eng::Fields& f) {
  f("_target", _target);
  f("_meshRenderer", _meshRenderer);
  f("_obstacle_mask", _obstacle_mask);
  f("_ground_mask", _ground_mask);
  f("_positionOffset", _positionOffset);
  f("_precision", _precision);
  f("_refreshRate", _refreshRate);
  f("_patrolMaterial", _patrolMaterial);
  f("_attackMaterial", _attackMaterial);
  f("_rayDistance", _rayDistance);
}

void VisionBase::SetTarget(eng::Node* target) { _target = target; }
void VisionBase::SetMeshRenderer(eng::MeshRenderer* renderer) { _meshRenderer = renderer; }

void VisionBase::SetMaterials(std::shared_ptr<eng::Material> patrol, std::shared_ptr<eng::Material> attack) {
  _patrolLook = std::move(patrol);
  _attackLook = std::move(attack);
}

// A material asset named by content wins over one set in code. The result is null when neither is
// there.
std::shared_ptr<eng::Material> VisionBase::LookMaterial(bool isAttack) const {
  const eng::Ref<eng::MaterialAsset>& asset = isAttack ? _attackMaterial : _patrolMaterial;
  if (eng::MaterialAsset* material = asset.Get()) return material->Get();
  return isAttack ? _attackLook : _patrolLook;
}

void VisionBase::SetColorVision(bool isAttack) {
  // Remembered even without a renderer, so that BuildCone can apply the look chosen before it ran.
  _isAttackLook = isAttack;
  if (eng::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(LookMaterial(isAttack));
}

void VisionBase::OnFirstFrame() { BuildCone(); }

void VisionBase::OnFrame() { UpdateCone(); }

void VisionBase::BuildCone() {
  _obstacleBits = VisionQueries::ResolveMask(_obstacle_mask);
  _groundBits = VisionQueries::ResolveMask(_ground_mask);
  if (!_target) eng::Log::Error("Vision on '" + GetNode().Path() + "': _target is not set; the cone stays where it is");

  _rays = VisionConeRays::For(FovAngle(), _precision);
  float length = DistanceToAttack();
  size_t vertexCount = static_cast<size_t>(_rays.VertexCount());
  _vertices.assign(vertexCount, glm::vec3(0.0f));
  // Each ray after the first closes one triangle with the ray before it. Four rays give vertices 0
  // to 4 and the triangles (0, 2, 1), (0, 3, 2) and (0, 4, 3). The order sets the winding, so
  // swapping the last two indices would turn the faces over.
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(_rays.RayCount - 1) * 3);
  for (int ray = 0; ray < _rays.RayCount; ++ray) {
    // Slot 0 is the cone's tip and stays at the origin, hence the shift by one.
    _vertices[static_cast<size_t>(ray) + 1] = VisionRayDirection(_rays.Angle(ray)) * length;
    if (ray == 0) continue;
    triangles.push_back(0);
    triangles.push_back(static_cast<uint32_t>(ray) + 1);
    triangles.push_back(static_cast<uint32_t>(ray));
  }

  // A repeated build refills the same mesh instead of making another.
  if (!_mesh) {
    _mesh = std::make_shared<eng::Mesh>("VisionCone");
    _mesh->MarkDynamic();
  }
  _mesh->SetVertices(_vertices);
  _mesh->SetTriangles(triangles);
  std::vector<glm::vec3> normals(vertexCount, glm::vec3(0.0f, 1.0f, 0.0f));
  std::vector<glm::vec2> uvs(vertexCount, glm::vec2(0.0f));
  _mesh->SetNormals(normals);
  _mesh->SetUVs(uvs);
  if (eng::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMesh(_mesh);
  SetColorVision(_isAttackLook);
  _built = true;
  _cutPending = true;
}

void VisionBase::UpdateCone() {
  if (!_built) return;
  _timer += GetScene().GetClock().deltaTime;
  // Must come before the cut, whose rays start from the node's position and rotation.
  PlaceOnGround();
  // The timer restarts from zero and drops the excess: with a refresh of 0.1 and frames of 0.04 s
  // it cuts on every third frame, at 0.12. A refresh of 0 cuts on each frame in which time
  // advances.
  if (_cutPending || _timer > _refreshRate) {
    _timer = 0.0f;
    _cutPending = false;
    CutByObstacles();
  }
}

void VisionBase::PlaceOnGround() {
  eng::Node* body = _target.Get();
  if (!body) return;
  glm::vec3 from = body->Position();
  // Used when the ray down finds no ground within _rayDistance: the cone then lies at height zero
  // below the body.
  glm::vec3 ground{from.x, 0.0f, from.z};
  if (auto* world = GetScene().FindSystem<eng::PhysicsWorld>())
    if (auto hit = world->Raycast(from, {0.0f, -1.0f, 0.0f}, _rayDistance, _groundBits)) ground = hit->point;
  eng::Node& self = GetNode();
  self.SetPosition(ground + _positionOffset);
  glm::vec3 forward = body->Forward();
  forward.y = 0.0f;
  // A body looking straight up or down keeps the cone as it was.
  MoveControllerBase::SetForward(self, forward);
}

void VisionBase::CutByObstacles() {
  auto* world = GetScene().FindSystem<eng::PhysicsWorld>();
  float length = DistanceToAttack();
  eng::Node& self = GetNode();
  glm::vec3 origin = self.Position();
  glm::quat rotation = self.Rotation();
  // No collider of the mask within the cone's reach: every ray would run its whole length,
  // and one sphere test costs less than the fan (a guard in the open cuts nothing).
  if (world && length > 0.0f && std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z)) {
    // The slack widens the search a little past the ray ends: a cone of length 8 searches a radius
    // of 8.1.
    world->OverlapSphere(origin, length + CutReachSlack, _nearObstacles, _obstacleBits, false);
    // Clearing the pointer skips the raycasts but not the loop below, which must still run to
    // stretch rays shortened by an earlier cut back to full length.
    if (_nearObstacles.empty()) world = nullptr;
  }
  for (int ray = 0; ray < _rays.RayCount; ++ray) {
    glm::vec3 local = VisionRayDirection(_rays.Angle(ray));
    float reach = length;
    if (world && length > 0.0f)
      if (auto hit = world->Raycast(origin, rotation * local, length, _obstacleBits)) reach = hit->distance;
    // The ray is cast in world space but the vertex is stored in the node's own space, so the
    // unrotated direction is scaled: a hit 3 units out puts the vertex at local * 3.
    _vertices[static_cast<size_t>(ray) + 1] = local * reach;
  }
  if (_mesh) _mesh->SetVertices(_vertices);
}

}  // namespace game
