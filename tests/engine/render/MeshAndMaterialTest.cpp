// Meshes, procedural shapes and materials; headless, no GL needed.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// One shape and the box it should fill. The maker is a plain function pointer, so the lambdas that
// fill it cannot capture anything.
struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> (*make)();
  glm::vec3 min, max;
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, ClosedOutwardFacingAndSized) {
  const ShapeCase& c = GetParam();
  auto mesh = c.make();
  // Checked first, because the loops below use the indices without a range check.
  ASSERT_TRUE(mesh->Validate());
  ASSERT_GT(mesh->TriangleCount(), 0u);
  EXPECT_EQ(mesh->Normals().size(), mesh->VertexCount());
  EXPECT_EQ(mesh->UVs().size(), mesh->VertexCount());
  const Bounds& b = mesh->GetBounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min[i], c.min[i], 1e-4f) << "axis " << i;
    EXPECT_NEAR(b.max[i], c.max[i], 1e-4f) << "axis " << i;
  }
  // Every triangle winds clockwise seen from where its normals point (its front).
  const auto& p = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& t = mesh->Triangles();
  glm::vec3 centre = b.Center();
  for (size_t i = 0; i < t.size(); i += 3) {
    // In this vertex order the cross product points out of the side that sees the triangle
    // clockwise. Its length is twice the triangle's area, which does not matter for the sign tests
    // below.
    glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    // Only the direction is needed, so the sum is not divided by three.
    glm::vec3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
    ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3 << " winds the wrong way";
    // A plane's centre lies in its own surface, so facing away from it means nothing there.
    if (std::string(c.name) != "Plane") {
      glm::vec3 mid = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.0f;
      // These solids are convex, so their centre lies behind every face. The small negative limit
      // allows for rounding.
      ASSERT_GE(glm::dot(face, mid - centre), -1e-6f) << "triangle " << i / 3 << " faces inwards";
    }
  }
  for (const auto& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
}

// The boxes show where each shape has its origin: most are centred, so a height of 2 gives y from
// -1 to 1, while the cone stands on y = 0 and rises to 2. The capsule's height includes its round
// ends. The last argument names each test after its shape; gtest wants such names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return primitives::Box({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        ShapeCase{"Plane", [] { return primitives::Plane(4, 6, 3); }, {-2, 0, -3}, {2, 0, 3}},
        ShapeCase{"Sphere", [] { return primitives::Sphere(0.5f, 24, 16); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Cylinder", [] { return primitives::Cylinder(0.5f, 2.0f, 24); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"Capsule", [] { return primitives::Capsule(0.5f, 2.0f, 24, 6); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"Cone", [] { return primitives::Cone(1.0f, 2.0f, 16); }, {-1, 0, -1}, {1, 2, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MeshTest, BrokenContentIsReportedOnceAndNotDrawn) {
  struct Case {
    const char* name;
    std::vector<uint32_t> indices;
    const char* message;
  };
  // Three vertices allow indices 0 to 2, so 7 is out of range; two indices cannot form a triangle.
  const Case cases[] = {
      {"IndexPastTheEnd", {0, 1, 7}, "index 7"},
      {"NotTriangles", {0, 1}, "not a multiple of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh(c.name);
    const glm::vec3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(v);
    mesh.SetTriangles(c.indices);
    // Opened after the setters, so the count below covers only what Validate logs.
    LogCapture log;
    EXPECT_FALSE(mesh.Validate());
    // The second call must fail as well but add no second error, otherwise a broken mesh would
    // fill the log on each check.
    EXPECT_FALSE(mesh.Validate());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.name));
  }
}

TEST(MeshTest, MismatchedStreamsWarnButStillDraw) {
  Mesh mesh("Fan");
  const glm::vec3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // One normal for three vertices: unlike a bad index, this leaves the triangles usable, so it is
  // a warning and Validate still succeeds.
  const glm::vec3 n[] = {{0, 0, -1}};
  const uint32_t t[] = {0, 1, 2};
  mesh.SetVertices(v);
  mesh.SetNormals(n);
  mesh.SetTriangles(t);
  LogCapture log;
  EXPECT_TRUE(mesh.Validate());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 normals for 3 vertices"));
}

TEST(MeshTest, SameLengthRewritesReuseStorageAndBumpTheVersion) {
  auto mesh = primitives::Sphere();
  // A copy, so the mesh changes only through SetVertices.
  std::vector<glm::vec3> moved = mesh->Vertices();
  const void* before = mesh->Vertices().data();
  uint64_t version = mesh->Version();
  for (int frame = 0; frame < 5; ++frame) {
    for (auto& p : moved) p.y += 0.1f;
    mesh->SetVertices(moved);
  }
  // The same address after five rewrites shows that the vertex storage was not allocated again.
  EXPECT_EQ(mesh->Vertices().data(), before);
  EXPECT_GT(mesh->Version(), version);
  // The top starts at 0.5 and rises five times by 0.1, ending at 1.0.
  EXPECT_NEAR(mesh->GetBounds().max.y, 1.0f, 1e-4f) << "bounds follow the vertices";
}

TEST(MeshTest, RecalculatedNormalsPointOutOfClockwiseFronts) {
  Mesh mesh;
  // Clockwise as seen from -Z (a viewer looking along +Z): the front faces -Z.
  const glm::vec3 v[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
  const uint32_t t[] = {0, 1, 2};
  mesh.SetVertices(v);
  mesh.SetTriangles(t);
  // The edges from the first vertex are (0, 2, 0) and (2, 2, 0); their cross product is (0, 0,
  // -4), which normalizes to -Z.
  mesh.RecalculateNormals();
  for (const auto& n : mesh.Normals()) EXPECT_NEAR(n.z, -1.0f, 1e-5f);
}

TEST(MaterialTest, PrivateCopyOnFirstUseSharedOtherwise) {
  TestWorld world;
  auto shared = Material::Make({1, 0, 0, 1}, Shading::Lit, "Guard");
  auto* a = world.CreateNode("A")->AddComponent<MeshRenderer>(primitives::Box(), shared);
  auto* b = world.CreateNode("B")->AddComponent<MeshRenderer>(primitives::Box(), shared);
  EXPECT_FALSE(a->HasPrivateMaterial());
  // Asking what is drawn makes no copy; only Material() and the setters that go through it do.
  EXPECT_EQ(a->DrawnMaterial(0), shared);

  eng::Material& own = a->Material();
  EXPECT_TRUE(a->HasPrivateMaterial());
  EXPECT_EQ(&a->Material(), &own) << "one copy, made once";
  EXPECT_EQ(own.Name(), "Guard (Instance)");
  // The paint lands on the private copy, so the shared material and the other renderer keep their
  // red.
  a->SetColor({0, 0, 1, 1});
  EXPECT_EQ(a->DrawnMaterial(0)->Color(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(shared->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b->DrawnMaterial(0), shared);
  EXPECT_EQ(a->SharedMaterial(), shared) << "the shared one stays as it was";

  // A new shared material replaces the private copy of its slot.
  auto calm = Material::Make({1, 1, 0, 0.5f}, Shading::Unlit, "Calm");
  // Swapping the shared material discards the blue paint along with the private copy.
  a->SetSharedMaterial(calm);
  EXPECT_FALSE(a->HasPrivateMaterial());
  EXPECT_EQ(a->DrawnMaterial(0), calm);
  EXPECT_TRUE(calm->IsTransparent()) << "a colour with alpha below 1 blends";
}

TEST(MaterialTest, APrivateCopyMadeAgainAfterASharedSwapCopiesTheNewSharedOne) {
  // The renderer keeps a dropped copy's storage for the next one; what it holds must be the
  // new shared material's look, and a copy someone else still holds must stay theirs.
  TestWorld world;
  auto texture = Texture::Create(1, 1);
  ASSERT_TRUE(texture);
  auto own = Material::Make({1, 0, 0, 1}, Shading::Lit, "Own");
  auto skin = Material::Make({0, 1, 0, 0.5f}, Shading::Unlit, "Skin");
  skin->SetMainTexture(texture);
  skin->SetCull(CullMode::Off);
  auto* r = world.CreateNode("Body")->AddComponent<MeshRenderer>(primitives::Box(), own);
  r->SetColor({0, 0, 1, 1});
  // A bare address for comparison. It adds no owner, which leaves the renderer free to use the
  // storage again.
  eng::Material* first = &r->Material();

  r->SetSharedMaterials({skin});
  EXPECT_FALSE(r->HasPrivateMaterial());
  EXPECT_EQ(r->DrawnMaterial(0), skin);
  eng::Material& again = r->Material();
  EXPECT_EQ(&again, first) << "the dropped copy's storage is used again";
  EXPECT_EQ(again.Name(), "Skin (Instance)");
  // Reused storage has to be overwritten in full: name, colour, shading, cull mode and texture are
  // checked one by one because any of them could be left over.
  EXPECT_EQ(again.Color(), skin->Color()) << "not the colour painted on the old copy";
  EXPECT_EQ(again.GetShading(), Shading::Unlit);
  EXPECT_TRUE(again.IsTransparent());
  EXPECT_EQ(again.Cull(), CullMode::Off);
  EXPECT_EQ(again.MainTexture(), texture);

  // This adds a second owner of the private copy, which stops the renderer from recycling it at
  // the next swap.
  std::shared_ptr<eng::Material> held = r->DrawnMaterial(0);  // e.g. a fade in progress
  // White differs from both shared colours, so the last check would notice if the new copy were
  // written over this one.
  held->SetColor({1, 1, 1, 1});
  r->SetSharedMaterial(own);
  eng::Material& fresh = r->Material();
  EXPECT_NE(&fresh, held.get()) << "a copy held elsewhere is not taken back";
  EXPECT_EQ(fresh.Name(), "Own (Instance)");
  EXPECT_EQ(fresh.Color(), own->Color());
  EXPECT_EQ(held->Color(), glm::vec4(1, 1, 1, 1));
}

TEST(MaterialTest, MaterialArraysAndSlotsPastTheEnd) {
  TestWorld world;
  auto* r = world.CreateNode("Body")->AddComponent<MeshRenderer>();
  auto m0 = std::make_shared<eng::Material>("Skin");
  auto m1 = std::make_shared<eng::Material>("Cloth");
  r->SetSharedMaterials({m0, m1});
  EXPECT_EQ(r->MaterialCount(), 2u);
  // Private copies are made per slot: painting slot 1 leaves slot 0 on its shared material.
  r->Material(1).SetColor({0, 1, 0, 1});
  EXPECT_TRUE(r->HasPrivateMaterial(1));
  EXPECT_FALSE(r->HasPrivateMaterial(0));
  LogCapture log;
  // A slot past the end logs an error and answers with what slot 0 draws, so the caller still gets
  // a usable reference.
  eng::Material& fallback = r->Material(5);
  EXPECT_EQ(&fallback, r->DrawnMaterial(0).get());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "material slot 5 of 2"));
  // An empty renderer still gives a usable private material.
  auto* empty = world.CreateNode("Empty")->AddComponent<MeshRenderer>();
  empty->SetColor({1, 1, 1, 1});
  EXPECT_TRUE(empty->HasPrivateMaterial());
}

TEST(TextureTest, BadSizesUpdatesAndFilesAreRefusedWithTheReason) {
  LogCapture log;
  EXPECT_EQ(Texture::Create(0, 4), nullptr);
  // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes, so 10 are too few.
  std::vector<uint8_t> few(10);
  EXPECT_EQ(Texture::Create(2, 2, few, "Atlas"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas"));
  auto texture = Texture::Create(8, 8, {}, "Glyphs");
  ASSERT_TRUE(texture);
  std::vector<uint8_t> block(4 * 4 * 4, 255);
  // The block covers 4 to 7 on both axes and ends exactly at the edge of 8, the furthest it can
  // go. Pixel (3, 3) lies just outside it and keeps the zeros it was created with.
  EXPECT_TRUE(texture->Update(4, 4, 4, 4, block));
  EXPECT_EQ(texture->PixelAt(5, 5), glm::vec4(1));
  EXPECT_EQ(texture->PixelAt(3, 3), glm::vec4(0));
  // 6 + 4 = 10 passes the edge of 8, so the update is refused.
  EXPECT_FALSE(texture->Update(6, 6, 4, 4, block));
  // The byte count must match exactly: a 2 x 2 area takes 16 bytes, and the 64 given are refused
  // too.
  EXPECT_FALSE(texture->Update(0, 0, 2, 2, block));
  EXPECT_EQ(Texture::LoadPng("/nonexistent/crowdlock/logo.png"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/crowdlock/logo.png"));
}

}  // namespace
}  // namespace eng
