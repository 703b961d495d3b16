/*
 * Builds each shape in a local Builder: vertices go in first, triangles refer to them by index,
 * and Finish hands the arrays to a new Mesh. Curved and subdivided surfaces come from Grid, which
 * asks a small function for the position and normal at each uv. Shape functions need not care
 * about corner order, because Tri settles the winding from the vertex normals; correct normals are
 * therefore what keeps faces from turning inside out. Round shapes measure angles from +Z towards
 * +X, so caps and sides meet at the same points.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace eng::primitives {

namespace {

struct Builder {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Positions, normals and uvs grow only here, in step, so one index fits all three. The normal is
  // normalised, so callers may pass any length except zero.
  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Winds the triangle so its front faces the way its vertex normals point; drops it when
  // it has no area (the pole of a sphere).
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The squared cross product is compared, so a right triangle with legs under about 0.0003
    // units is dropped too, not just an exactly flat one.
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // Corners go around the outline, in either direction; the split runs along a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(indices);
    return mesh;
  }
  // A grid of (columns+1) x (rows+1) vertices from a point function; returns the first index.
  template <class F>
  uint32_t Grid(int columns, int rows, F point) {
    auto first = static_cast<uint32_t>(positions.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        // Divides by columns and rows, so both must be at least 1; the shape functions clamp them
        // first.
        glm::vec2 uv(static_cast<float>(c) / static_cast<float>(columns),
                     static_cast<float>(r) / static_cast<float>(rows));
        glm::vec3 p, n;
        point(uv, p, n);
        Vertex(p, n, uv);
      }
    // Rows are columns + 1 vertices long: with 24 columns, at(0, 1) is first + 25. On round shapes
    // the extra column repeats the first position with u = 1, so the texture does not run
    // backwards across the seam.
    auto at = [&](int c, int r) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    return first;
  }
  // A flat disc facing `normalSign` along Y at height y.
  void Disc(float radius, float y, float normalSign, int segments) {
    glm::vec3 n(0, normalSign, 0);
    // The disc has its own vertices rather than sharing a side's rim, which keeps the edge between
    // cap and side sharp.
    uint32_t center = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(positions.size());
    for (int i = 0; i <= segments; ++i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      Vertex({radius * std::sin(a), y, radius * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i) Tri(center, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
  }
};

glm::vec3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  // Each face: outward normal and two axes spanning it.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    glm::vec3 n = f[0], u = f[1], v = f[2];
    // Multiplies per axis: for size (2, 4, 6), h is (1, 2, 3) and the +X face's corner(-1, -1) is
    // (1, -1, -1) * h = (1, -2, -3). Faces share no vertices, so each keeps a flat normal.
    auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * h; };
    uint32_t a = b.Vertex(corner(-1, -1), n, {0, 0});
    uint32_t c1 = b.Vertex(corner(1, -1), n, {1, 0});
    uint32_t c2 = b.Vertex(corner(1, 1), n, {1, 1});
    uint32_t c3 = b.Vertex(corner(-1, 1), n, {0, 1});
    b.Quad(a, c1, c2, c3);
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
  Builder b;
  int s = std::max(1, subdivisions);
  b.Grid(s, s, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
    p = {(uv.x - 0.5f) * width, 0.0f, (uv.y - 0.5f) * depth};
    n = {0, 1, 0};
  });
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  Builder b;
  segments = std::max(3, segments);
  // With one ring both vertex rows would lie on the poles and no triangle would have any area.
  rings = std::max(2, rings);
  b.Grid(segments, rings, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
    // Latitude runs from -90 degrees at v = 0 to +90 at v = 1. The end rows collapse to a point,
    // so Tri drops one triangle of each quad there.
    float lat = glm::pi<float>() * (uv.y - 0.5f);
    float lon = glm::two_pi<float>() * uv.x;
    n = Around(lon) * std::cos(lat) + glm::vec3(0, std::sin(lat), 0);
    p = n * radius;
  });
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  float h = height * 0.5f;
  b.Grid(segments, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
    n = Around(glm::two_pi<float>() * uv.x);
    p = n * radius + glm::vec3(0, -h + uv.y * height, 0);
  });
  b.Disc(radius, h, 1.0f, segments);
  b.Disc(radius, -h, -1.0f, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
  Builder b;
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Half the straight part: radius 0.5 and height 2 give 0.5. A height under twice the radius
  // gives 0, so the result is a sphere of that radius, taller than asked.
  float body = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  // Latitude rows: the bottom cap, then the top cap, with the straight body between them.
  int rows = capRings * 2 + 1;
  b.Grid(segments, rows, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
    // Recovers the row number from v; rounding absorbs the float error of the division in Grid.
    int row = static_cast<int>(std::lround(uv.y * static_cast<float>(rows)));
    bool top = row > capRings;
    int capRow = top ? row - 1 : row;  // rows capRings and capRings+1 both sit on the equator
    // With capRings 6 there are vertex rows 0 to 13: row 0 is -90 degrees, rows 6 and 7 are both 0
    // degrees but at -body and +body, and row 13 is +90.
    float lat = glm::half_pi<float>() * (static_cast<float>(capRow) / static_cast<float>(capRings) - 1.0f);
    n = Around(glm::two_pi<float>() * uv.x) * std::cos(lat) + glm::vec3(0, std::sin(lat), 0);
    p = n * radius + glm::vec3(0, top ? body : -body, 0);
  });
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  // The side's normal leans up by radius / height: radius 0.5 and height 1 give (1, 0.5) outwards
  // and up, at right angles to the side's (-0.5, 1). The lower limit avoids dividing by a zero
  // height.
  float slope = radius / std::max(height, 1e-6f);
  for (int i = 0; i < segments; ++i) {
    float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
    float am = (a0 + a1) * 0.5f;
    auto normal = [&](float a) { return Around(a) + glm::vec3(0, slope, 0); };
    uint32_t p0 = b.Vertex(Around(a0) * radius, normal(a0), {static_cast<float>(i) / static_cast<float>(segments), 0});
    uint32_t p1 = b.Vertex(Around(a1) * radius, normal(a1), {static_cast<float>(i + 1) / static_cast<float>(segments), 0});
    // Each segment has its own apex vertex with the normal of its middle angle, since no single
    // normal would suit every side of the tip.
    uint32_t apex = b.Vertex({0, height, 0}, normal(am), {(static_cast<float>(i) + 0.5f) / static_cast<float>(segments), 1});
    b.Tri(p0, p1, apex);
  }
  b.Disc(radius, 0.0f, -1.0f, segments);
  return b.Finish("Cone");
}

}  // namespace eng::primitives
