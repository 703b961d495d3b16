#pragma once
// VisionBase: the cone of vision drawn on the ground in front of a guard or a turret. It
// follows a body (`_target`): every frame it sits on the ground under it, turned the way the
// body faces (flattened), and every `_refreshRate` seconds it casts one ray per step of the
// fan against `_obstacle_mask` and pulls each ray in to what it hits, so the cone stops at
// walls. The cut is drawn only: who is seen is decided by CharacterVision or ObstacleVision.
// The cone is a procedural mesh of one fan, built once at the first frame and then only its
// vertex positions rewritten (no allocation while it runs); it shows the searching material,
// or the targeting one after SetColorVision(true).
//
// Subclasses say how wide and long the cone is (FovAngle, DistanceToAttack).
// Must not know: teams, combat, the turret.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/hazards/VisionCone.h"

namespace eng {
class Collider;
class Material;
class MaterialAsset;
class Mesh;
class MeshRenderer;
class Node;
}  // namespace eng

namespace game {

class VisionBase : public eng::Component {
 public:
  VisionBase();
  ~VisionBase() override;

  // Full cone angle in degrees and cone length in units.
  virtual float FovAngle() const { return 0.0f; }
  virtual float DistanceToAttack() const { return 0.0f; }

  void OnFirstFrame() override;
  void OnFrame() override;

  // The targeting material when true, the searching one when false.
  void SetColorVision(bool isAttack);
  bool IsAttackLook() const { return _isAttackLook; }

  eng::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
  const std::shared_ptr<eng::Mesh>& ConeMesh() const { return _mesh; }
  const VisionConeRays& Rays() const { return _rays; }
  // The cone's vertices in its own space: the origin, then one per ray.
  const std::vector<glm::vec3>& Vertices() const { return _vertices; }

  // --- content set in code (tests, tools) ---
  void SetTarget(eng::Node* target);
  void SetMeshRenderer(eng::MeshRenderer* renderer);
  void SetObstacleMask(std::vector<std::string> names) { _obstacle_mask = std::move(names); }
  void SetGroundMask(std::vector<std::string> names) { _ground_mask = std::move(names); }
  void SetPositionOffset(const glm::vec3& offset) { _positionOffset = offset; }
  void SetPrecision(int precision) { _precision = precision; }
  void SetRefreshRate(float seconds) { _refreshRate = seconds; }
  // Materials made in code; content names material files instead.
  void SetMaterials(std::shared_ptr<eng::Material> patrol, std::shared_ptr<eng::Material> attack);

  void Describe(eng::Fields& f) override;

 protected:
  // Builds the fan for the current angle and length (first frame).
  void BuildCone();
  // The steps every vision takes each frame: follow the body, and recut on the refresh.
  void UpdateCone();

 private:
  void PlaceOnGround();
  void CutByObstacles();
  std::shared_ptr<eng::Material> LookMaterial(bool isAttack) const;

  eng::Ref<eng::Node> _target;                 // the body the cone follows
  eng::Ref<eng::MeshRenderer> _meshRenderer;   // draws the cone; on the vision's node or below it
  std::vector<std::string> _obstacle_mask{"Everything"};  // layers that cut the cone short
  std::vector<std::string> _ground_mask;       // layers the cone is laid on, usually ["Ground"]
  glm::vec3 _positionOffset{0.0f};             // added to the ground point; usually a few cm up
  int _precision = 60;                         // angular steps across the cone
  float _refreshRate = 0.0f;                   // seconds between two cuts; usually 0.05 to 0.2
  eng::Ref<eng::MaterialAsset> _patrolMaterial;  // searching look (translucent yellow)
  eng::Ref<eng::MaterialAsset> _attackMaterial;  // targeting look (translucent red)
  float _rayDistance = 10.0f;                  // length of the ray down to the ground

  std::shared_ptr<eng::Material> _patrolLook;  // set in code, when content names none
  std::shared_ptr<eng::Material> _attackLook;
  std::shared_ptr<eng::Mesh> _mesh;
  std::vector<glm::vec3> _vertices;
  VisionConeRays _rays;
  uint32_t _obstacleBits = 0;
  uint32_t _groundBits = 0;
  std::vector<eng::Collider*> _nearObstacles;  // cut scratch: what of the mask is within reach
  float _timer = 0.0f;
  bool _built = false;
  bool _cutPending = false;  // the first frame cuts at once, not a refresh later
  bool _isAttackLook = false;
};

}  // namespace game
