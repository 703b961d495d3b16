// The content description of the render components (the fields a template sets) and their
// registration. Kept together: the field names are the render module's content format.
#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContentInternal.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"

namespace eng {

ENG_COMPONENT(MeshRenderer);
ENG_COMPONENT(SkinnedMeshRenderer);
ENG_COMPONENT(Camera);
ENG_COMPONENT(DirectionalLight);
ENG_COMPONENT(BlobShadow);
ENG_COMPONENT(ParticleSystem);

// Describes the fields first, then branches: Apply gives the copy its own private materials and
// stops, and loading turns the described sources into a mesh and materials.
void MeshRenderer::Describe(Fields& f) {
  f("_mesh", _meshSource);
  f("_meshSize", _meshSize);
  f("_meshSegments", _meshSegments);
  f("_materials", _materialAssets);
  f("_color", _color);
  f("_lit", _lit);
  // What the renderer draws now; clones of a live tree share it (code-made meshes too).
  f("sharedMesh", _mesh);
  f("sharedMaterials", _shared);
  f("privateMaterials", _private);
  if (f.GetMode() == Fields::Mode::Apply) {
    // A copy's private materials are its own.
    for (auto& m : _private)
      if (m) m = m->Clone();
    // Leaves before the loading steps, so a copy keeps the mesh and shared materials it was just
    // given instead of building them from the content fields.
    return;
  }
  if (!f.IsLoading()) return;
  // An empty source leaves the current mesh alone; a source that fails leaves it null and reports
  // why.
  if (!_meshSource.empty()) {
    std::string error;
    _mesh = MeshFromSource(_meshSource, _meshSize, _meshSegments, error);
    if (!_mesh) f.Error("_mesh: " + error + "; nothing is drawn");
  }
  // Slots keep their order: an unset reference becomes an inline material from _color and _lit
  // rather than being skipped, which would shift later sub-meshes onto the wrong material.
  if (!_materialAssets.empty()) {
    std::vector<std::shared_ptr<eng::Material>> materials;
    for (const Ref<MaterialAsset>& asset : _materialAssets)
      materials.push_back(asset ? asset->Get() : InlineMaterial(_color, _lit));
    SetSharedMaterials(std::move(materials));
  } else if (!SharedMaterial() || SharedMaterial()->Name() == InlineMaterialName) {
    // Fields loaded into a live renderer keep a material it was given in code.
    SetSharedMaterial(InlineMaterial(_color, _lit));
  }
  if (_mesh && _mesh->SubMeshCount() > _shared.size()) {
    // Sub-meshes past the named materials draw with the last one rather than not at all.
    std::vector<std::shared_ptr<eng::Material>> materials = _shared;
    // With one material and three sub-meshes, the list becomes three entries of that same
    // material. back() needs a list that is not empty, so this must follow the material setup
    // above.
    materials.resize(_mesh->SubMeshCount(), materials.back());
    SetSharedMaterials(std::move(materials));
  }
}

// The early returns in the base function only leave the base, so the bones are described in every
// mode.
void SkinnedMeshRenderer::Describe(Fields& f) {
  MeshRenderer::Describe(f);
  f("_bones", _bones);
  f("_rootBone", _rootBone);
}

void Camera::Describe(Fields& f) {
  Color clear = Color::FromVec4(_clearColor);
  f("_projection", _projection);
  f("_fieldOfView", _fieldOfView);
  f("_orthographicSize", _orthographicSize);
  f("_near", _near);
  f("_far", _far);
  f("_clearMode", _clearMode);
  f("_clearColor", clear);
  f("_depth", _depth);
  f("_viewport", _viewport);
  f("_cullingMask", _cullingMask);
  f("_main", _main);
  // Content sees the colour as a Color, so it is converted back here, before the loading check, in
  // every mode.
  _clearColor = clear.ToVec4();
  if (!f.IsLoading()) return;
  // The checks from here on are written as !(valid) so that NaN, which fails every comparison, is
  // also replaced by the default.
  if (!(_fieldOfView > 0.0f && _fieldOfView < 180.0f)) {
    f.Error("_fieldOfView must be between 0 and 180 degrees; using 60");
    _fieldOfView = 60.0f;
  }
  if (!(_orthographicSize > 0.0f)) {
    f.Error("_orthographicSize must be positive; using 5");
    _orthographicSize = 5.0f;
  }
  // The two planes are judged and replaced as a pair: near 5 with far 2 resets both.
  if (!(_near > 0.0f && _far > _near)) {
    f.Error("_near must be positive and _far beyond it; using 0.3 and 1000");
    _near = 0.3f;
    _far = 1000.0f;
  }
  if (!(_viewport.z > 0.0f && _viewport.w > 0.0f)) {
    f.Error("_viewport needs a positive width and height; using the whole target");
    _viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  }
}

// The colour passes through a Color and only its red, green and blue return; an alpha has no
// effect on the light.
void DirectionalLight::Describe(Fields& f) {
  eng::Color color(_color.r, _color.g, _color.b);
  f("_color", color);
  f("_intensity", _intensity);
  _color = glm::vec3(color.r, color.g, color.b);
  if (f.IsLoading() && !(_intensity >= 0.0f)) {
    f.Error("_intensity must not be negative; using 1");
    _intensity = 1.0f;
  }
}

// The optional ground height is split into a flag and a number for the fields and joined again
// afterwards. The flag decides: false with a height of 2 gives no fixed ground.
void BlobShadow::Describe(Fields& f) {
  bool fixedGround = _groundHeight.has_value();
  float ground = _groundHeight.value_or(0.0f);
  f("_radius", _radius);
  f("_opacity", _opacity);
  f("_useGroundHeight", fixedGround);
  f("_groundHeight", ground);
  f("_fadeHeight", _fadeHeight);
  _groundHeight = fixedGround ? std::optional<float>(ground) : std::nullopt;
  if (!f.IsLoading()) return;
  // Opacity is clamped without an error, unlike the radius and fade height below.
  _opacity = std::clamp(_opacity, 0.0f, 1.0f);
  if (!(_radius > 0.0f)) {
    f.Error("_radius must be positive; using 0.45");
    _radius = 0.45f;
  }
  if (!(_fadeHeight > 0.0f)) {
    f.Error("_fadeHeight must be positive; using 3");
    _fadeHeight = 3.0f;
  }
}

namespace {

// Content forms of the over-life curves: key lists of at most four keys.
struct CurveRecord {
  std::vector<glm::vec2> keys;  // [t, value]
  void Describe(Fields& f) { f("_keys", keys); }
};
struct GradientKeyRecord {
  float t = 0.0f;
  Color color;
  void Describe(Fields& f) {
    f("_t", t);
    f("_color", color);
  }
};
struct GradientRecord {
  std::vector<GradientKeyRecord> keys;
  void Describe(Fields& f) { f("_keys", keys); }
};

// A _maxParticles above this is reported and replaced by 200, not lowered to the cap.
constexpr int MaxParticlesCap = 100000;

}  // namespace

// Only names the fields; ParticleSystem::Describe checks their ranges when loading.
void ParticleBurst::Describe(Fields& f) {
  f("_time", time);
  f("_count", count);
  f("_cycles", cycles);
  f("_interval", interval);
}

// Copies the fixed-size curves into key lists, describes every field, then packs the lists back
// into the settings. The packing runs in every mode, while errors and range checks belong to
// loading.
void ParticleSystem::Describe(Fields& f) {
  ParticleSettings& s = _settings;
  Color startColor = Color::FromVec4(s.startColor);
  CurveRecord size;
  for (int i = 0; i < s.sizeOverLife.count; ++i)
    size.keys.push_back({s.sizeOverLife.keys[static_cast<size_t>(i)].t, s.sizeOverLife.keys[static_cast<size_t>(i)].value});
  GradientRecord color;
  for (int i = 0; i < s.colorOverLife.count; ++i)
    color.keys.push_back({s.colorOverLife.keys[static_cast<size_t>(i)].t,
                          Color::FromVec4(s.colorOverLife.keys[static_cast<size_t>(i)].color)});
  f("_duration", s.duration);
  f("_looping", s.looping);
  f("_playOnEnable", s.playOnEnable);
  f("_unscaledTime", s.unscaledTime);
  f("_lifetime", s.lifetime);
  f("_speed", s.speed);
  f("_size", s.size);
  f("_startColor", startColor);
  f("_gravity", s.gravity);
  f("_space", s.space);
  f("_maxParticles", s.maxParticles);
  f("_rate", s.rate);
  f("_bursts", s.bursts);
  f("_shape", s.shape);
  f("_shapeAngle", s.shapeAngle);
  f("_shapeRadius", s.shapeRadius);
  f("_sizeOverLife", size);
  f("_colorOverLife", color);
  f("_seed", s.seed);
  f("_material", _materialAsset);
  // Carries the material in use, which may have been set in code without a _material path.
  f("sharedMaterial", s.material);
  s.startColor = startColor.ToVec4();
  bool loading = f.IsLoading();
  // Returns true in every mode, so the lists are always cut to the four entries the arrays can
  // hold; only loading reports it.
  auto tooMany = [&](const char* name, size_t count) {
    if (count <= 4) return false;
    if (loading) f.Error(std::string(name) + "._keys: at most 4 keys; the first 4 are used");
    return true;
  };
  if (size.keys.empty()) size.keys = {{0.0f, 1.0f}, {1.0f, 1.0f}};
  // Cut before sorting, so the first four as listed survive: with t values 1, 0, 0.5, 0.2, 0.7 the
  // key at 0.7 goes, not the one at 1.
  if (tooMany("_sizeOverLife", size.keys.size())) size.keys.resize(4);
  // Keys may be listed in any order, and the curve needs rising t. Two keys with equal t may end
  // up either way round, as std::sort is not stable.
  std::sort(size.keys.begin(), size.keys.end(), [](auto& a, auto& b) { return a.x < b.x; });
  s.sizeOverLife.count = static_cast<int>(size.keys.size());
  for (size_t i = 0; i < size.keys.size(); ++i) s.sizeOverLife.keys[i] = {size.keys[i].x, size.keys[i].y};
  // An emptied list gets two default colours, so the gradient has at least one key.
  if (color.keys.empty()) color.keys = {{0.0f, Color()}, {1.0f, Color()}};
  if (tooMany("_colorOverLife", color.keys.size())) color.keys.resize(4);
  std::sort(color.keys.begin(), color.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
  s.colorOverLife.count = static_cast<int>(color.keys.size());
  for (size_t i = 0; i < color.keys.size(); ++i) s.colorOverLife.keys[i] = {color.keys[i].t, color.keys[i].color.ToVec4()};
  if (!loading) return;
  // A named material replaces the current one; without a name, a material given in code stays.
  if (_materialAsset) s.material = _materialAsset->Get();
  if (!(s.duration > 0.0f)) {
    f.Error("_duration must be positive; using 5");
    s.duration = 5.0f;
  }
  if (s.maxParticles < 0 || s.maxParticles > MaxParticlesCap) {
    f.Error("_maxParticles must be 0 to " + std::to_string(MaxParticlesCap) + "; using 200");
    s.maxParticles = 200;
  }
  if (!(s.rate >= 0.0f)) {
    f.Error("_rate must not be negative; using 0");
    s.rate = 0.0f;
  }
  // Both ends are replaced together: [2, 1] becomes [1, 1]. A minimum above zero also means no
  // particle is given a zero lifetime.
  if (!(s.lifetime.x > 0.0f && s.lifetime.y >= s.lifetime.x)) {
    f.Error("_lifetime must be [min, max] with 0 < min <= max; using [1, 1]");
    s.lifetime = {1.0f, 1.0f};
  }
  for (size_t i = 0; i < s.bursts.size(); ++i)
    if (s.bursts[i].count < 0 || s.bursts[i].cycles < 1 || !(s.bursts[i].interval >= 0.0f)) {
      f.Error("_bursts[" + std::to_string(i) + "]: needs _count >= 0, _cycles >= 1 and _interval >= 0; left out");
      // The old i is erased and i steps back, so the loop's ++i lands on the entry that moved into
      // the gap. At i = 0 the unsigned value wraps round and ++i brings it back to 0.
      s.bursts.erase(s.bursts.begin() + static_cast<std::ptrdiff_t>(i--));
    }
}

}  // namespace eng
