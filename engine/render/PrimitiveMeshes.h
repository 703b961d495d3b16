#pragma once
// Procedural meshes for level pieces, figures and debug shapes. Each call builds a new mesh
// (share the result between renderers rather than building one per object). Sizes are in
// world units; shapes are centred on the origin unless said otherwise; front faces wind
// clockwise seen from outside, normals point outwards, texture coordinates span 0..1.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng::primitives {

std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
// Flat on the XZ plane facing +Y; subdivisions per side (at least 1).
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, `height` from cap to cap.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Along Y, `height` overall including both half-sphere ends (at least 2 x radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
// Base disc on y = 0, apex at y = height.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

}  // namespace eng::primitives
