// Render components, materials and meshes as content: templates that build a drawable scene
// from JSON alone, sharing of meshes and materials between copies, and bad content.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/content/Clone.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/FieldsJson.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

// A scratch resource folder, emptied and restored around each test.
class ScratchResources {
 public:
  // Needs a running test, because the folder is named after it. Tests declare this object before
  // their Ref handles, so it is destroyed after them.
  ScratchResources() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised suites and tests have slashes in their names, which would otherwise turn one
    // folder name into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps test processes that run at the same time out of each other's folders.
    _root = std::filesystem::temp_directory_path() / ("crowdlock_render_" + name + "_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left behind.
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    _saved = Resources::Root();
    // Cached resources are keyed by paths under the old root, so they are dropped before the root
    // changes.
    Resources::UnloadAll();
    Resources::SetRoot(_root.string());
  }
  ~ScratchResources() {
    // The same order as on entry: empty the cache, restore the root, and only then delete the
    // files.
    Resources::UnloadAll();
    Resources::SetRoot(_saved);
    std::filesystem::remove_all(_root);
  }
  void Write(const std::string& path, const std::string& text) const {
    auto file = _root / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(file) << text;
  }
  // A solid-colour PNG of w x h.
  void WriteImage(const std::string& path, int w, int h, glm::u8vec4 rgba) const {
    auto file = _root / path;
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
    // A failure here marks the test as failed but returns only from this helper; the calling test
    // carries on.
    ASSERT_TRUE(WritePng(file.string(), {w, h}, pixels));
  }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
  std::string _saved;
};

// A small level: a camera, a light, a red box from a material file, a green inline-coloured
// sphere, a textured plane and a figure from a mesh file.
void WriteLevel(const ScratchResources& res) {
  // The level's materials are unlit, so the pixels read back are the plain material colours
  // whatever the light does.
  res.Write("Materials/Red.mat", R"({"_color": "#FF0000", "_lit": false})");
  res.WriteImage("Textures/Yellow.png", 4, 4, {255, 255, 0, 255});
  res.Write("Materials/Floor.mat", R"({"_texture": "Textures/Yellow.png", "_lit": false})");
  // The capsule is 1.2 high and centred at 0.6, so the body stands on y = 0. The head, 0.4 across
  // at y = 1.45, starts just above it at 1.25.
  res.Write("Meshes/Figure.mesh", R"({
    "_parts": [
      {"_primitive": "capsule", "_size": [0.5, 1.2, 0.5], "_position": [0, 0.6, 0], "_color": "#3366FF"},
      {"_primitive": "sphere", "_size": [0.4, 0.4, 0.4], "_position": [0, 1.45, 0], "_color": "#FFCC99"}
    ]})");
  // The camera sits at z = -6 looking along +Z, with solid blue behind everything. The floor's
  // quarter turn about X stands the flat XZ plane upright, so the camera sees its face and not its
  // edge.
  res.Write("Level.prefab", R"({
    "name": "Level",
    "children": [
      {"name": "Camera", "position": [0, 0, -6],
       "components": [{"type": "Camera", "_clearMode": "SolidColor", "_clearColor": "#0000FF",
                       "_fieldOfView": 50, "_main": true}]},
      {"name": "Sun", "rotation": [50, 30, 0],
       "components": [{"type": "DirectionalLight", "_color": "#FFFFFF", "_intensity": 1.2}]},
      {"name": "Box", "position": [0, 0, 0],
       "components": [{"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [1, 1, 1],
                       "_materials": ["Materials/Red.mat"]}]},
      {"name": "Ball", "position": [-1.5, 0, 0],
       "components": [{"type": "MeshRenderer", "_mesh": "primitive:sphere", "_meshSize": [0.8, 0.8, 0.8],
                       "_color": "#00FF00", "_lit": false}]},
      {"name": "Floor", "position": [0, -1.6, 0], "rotation": [-90, 0, 0],
       "components": [{"type": "MeshRenderer", "_mesh": "primitive:plane", "_meshSize": [3, 1, 1],
                       "_materials": ["Materials/Floor.mat"]}]},
      {"name": "Figure", "position": [1.5, -0.8, 0],
       "components": [{"type": "MeshRenderer", "_mesh": "Meshes/Figure.mesh", "_lit": false},
                      {"type": "BlobShadow", "_radius": 0.4}]}
    ]})");
}

// Runs once per graphics API through the macro below the tests. The world, the renderer and the
// frame and pixel helpers come from the base fixture.
class RenderContentGl : public test::GlTest {};

TEST_P(RenderContentGl, TemplateOfJsonAloneRendersItsObjects) {
  ScratchResources res;
  WriteLevel(res);
  LogCapture log;
  Ref<Template> level = Resources::Load<Template>("Level.prefab");
  ASSERT_TRUE(level);
  Node* root = Clone(*level.Get(), nullptr);
  ASSERT_TRUE(root);
  // Counted before drawing, so it covers exactly the loading and cloning of the level.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  Frame();
  Camera* camera = Camera::Main(world);
  ASSERT_TRUE(camera);
  // Projects a world point through the level's own camera, so the samples follow the layout in the
  // JSON and not fixed pixel positions.
  auto at = [&](const glm::vec3& p) {
    glm::vec3 s = camera->WorldToScreenPoint(p);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  glm::vec4 box = at({0, 0, 0}), ball = at({-1.5f, 0, 0}), floor = at({0, -1.6f, 0.5f});
  // The figure's node is at y = -0.8, so these points are 0.6 and 1.45 in mesh space, the centres
  // of its capsule and sphere. The sky sample is a corner pixel clear of all objects.
  glm::vec4 body = at({1.5f, -0.2f, 0}), head = at({1.5f, 0.65f, 0}), sky = Pixel(2, Height - 3);
  EXPECT_GT(box.r, 0.95f);
  EXPECT_LT(box.g + box.b, 0.05f);
  EXPECT_GT(ball.g, 0.95f);
  EXPECT_LT(ball.r + ball.b, 0.05f);
  EXPECT_GT(floor.r, 0.95f);  // yellow texel from the texture in the resource folder
  EXPECT_GT(floor.g, 0.95f);
  EXPECT_LT(floor.b, 0.05f);
  EXPECT_NEAR(body.b, 1.0f, 0.02f);  // part colours as vertex colours
  // Red of #3366FF: 0x33 is 51, and 51 / 255 = 0.2.
  EXPECT_NEAR(body.r, 0.2f, 0.03f);
  EXPECT_NEAR(head.r, 1.0f, 0.02f);
  // Green of #FFCC99: 0xCC is 204, and 204 / 255 = 0.8.
  EXPECT_NEAR(head.g, 0.8f, 0.03f);
  EXPECT_GT(sky.b, 0.95f);
  EXPECT_LT(sky.r, 0.05f);
}

TEST_P(RenderContentGl, CopiesOfATemplateShareMeshAndMaterialAndDrawInstanced) {
  ScratchResources res;
  res.Write("Materials/Red.mat", R"({"_color": "#FF0000"})");
  res.Write("Crate.prefab", R"({"name": "Crate", "components": [
      {"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [0.3, 0.3, 0.3],
       "_materials": ["Materials/Red.mat"]}]})");
  res.Write("Pebble.prefab", R"({"name": "Pebble", "components": [
      {"type": "MeshRenderer", "_mesh": "primitive:sphere", "_meshSize": [0.2, 0.2, 0.2], "_color": "#808080"}]})");
  AddCamera({0, 0, -8}, {0, 0, 0}, glm::vec4(0, 0, 0, 1));
  Ref<Template> crate = Resources::Load<Template>("Crate.prefab");
  Ref<Template> pebble = Resources::Load<Template>("Pebble.prefab");
  ASSERT_TRUE(crate && pebble);
  std::vector<Node*> copies;
  // Crates land on even indices and pebbles on odd ones, which the comparisons below rely on. The
  // quaternion takes w first, so (1, 0, 0, 0) means no rotation.
  for (int i = 0; i < 10; ++i) {
    copies.push_back(Clone(*crate.Get(), nullptr, {-2.0f + 0.4f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0)));
    copies.push_back(Clone(*pebble.Get(), nullptr, {-2.0f + 0.4f * i, -0.5f, 0}, glm::quat(1, 0, 0, 0)));
  }
  auto* first = copies[0]->GetComponent<MeshRenderer>();
  auto* other = copies[2]->GetComponent<MeshRenderer>();
  // Compares pointers, not contents: drawing the copies in one batch depends on their being the
  // same objects.
  EXPECT_EQ(first->SharedMesh(), other->SharedMesh());
  EXPECT_EQ(first->SharedMaterial(), other->SharedMaterial());
  EXPECT_EQ(copies[1]->GetComponent<MeshRenderer>()->SharedMaterial(),
            copies[3]->GetComponent<MeshRenderer>()->SharedMaterial());  // inline colours shared too
  Frame();
  // Twenty objects use two mesh and material pairs, so they take two instanced draws of ten each.
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
  EXPECT_EQ(renderer->Stats().instancedBatches, 2);
  EXPECT_EQ(renderer->Stats().instances, 20);
  // A run-time colour change on one copy is that copy's own.
  first->SetColor({0, 1, 0, 1});
  EXPECT_EQ(other->DrawnMaterial(0)->Color(), glm::vec4(1, 0, 0, 1));
}

ENG_RENDER_BOTH_APIS(RenderContentGl);

// The rest needs no GL context.
class RenderContent : public ::testing::Test {
 protected:
  TestWorld world;
};

TEST_F(RenderContent, ComponentFieldsLoadFromATemplate) {
  ScratchResources res;
  // The eight-digit colour carries alpha in its last pair of digits.
  res.Write("Materials/Spark.mat", R"({"_color": "#FFAA00CC", "_additive": true, "_fogged": false})");
  // Sets fields away from the usual values, so a field that was skipped on loading shows up in the
  // checks below. The size curve's keys are deliberately listed with the later time first.
  res.Write("Rig.prefab", R"({"name": "Rig", "children": [
      {"name": "Cam", "components": [{"type": "Camera", "_projection": "Orthographic", "_orthographicSize": 4,
        "_near": 0.5, "_far": 80, "_clearMode": "DepthOnly", "_depth": 2, "_viewport": [0, 0, 0.5, 1],
        "_cullingMask": 5}]},
      {"name": "Sun", "components": [{"type": "DirectionalLight", "_color": "#FF8000", "_intensity": 0.7}]},
      {"name": "Shadow", "components": [{"type": "BlobShadow", "_radius": 0.3, "_opacity": 0.6,
        "_useGroundHeight": true, "_groundHeight": 0.25, "_fadeHeight": 2}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "_duration": 2, "_looping": false,
        "_playOnEnable": false, "_lifetime": [0.5, 0.8], "_rate": 0, "_space": "World", "_shape": "Sphere",
        "_startColor": "#FF0000", "_maxParticles": 50, "_material": "Materials/Spark.mat",
        "_bursts": [{"_time": 0, "_count": 12}],
        "_sizeOverLife": {"_keys": [[1, 0], [0, 1]]},
        "_colorOverLife": {"_keys": [{"_t": 0, "_color": "#FFFFFF"}, {"_t": 1, "_color": "#FFFFFF00"}]}}]}
    ]})");
  LogCapture log;
  Ref<Template> rig = Resources::Load<Template>("Rig.prefab");
  ASSERT_TRUE(rig);
  Node* root = Clone(*rig.Get(), nullptr);
  // An unknown field or a value that will not parse should show up here, before single values are
  // compared.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  auto* cam = root->FindChild("Cam")->GetComponent<Camera>();
  EXPECT_EQ(cam->GetProjection(), Projection::Orthographic);
  EXPECT_EQ(cam->OrthographicSize(), 4.0f);
  EXPECT_EQ(cam->NearPlane(), 0.5f);
  EXPECT_EQ(cam->FarPlane(), 80.0f);
  EXPECT_EQ(cam->GetClearMode(), ClearMode::DepthOnly);
  EXPECT_EQ(cam->ViewportRect(), glm::vec4(0, 0, 0.5f, 1));
  // A bit mask: 5 has bits 0 and 2 set.
  EXPECT_EQ(cam->CullingMask(), 5u);
  auto* sun = root->FindChild("Sun")->GetComponent<DirectionalLight>();
  // Green of #FF8000 is 0x80, which is 128 of 255.
  EXPECT_NEAR(sun->Color().g, 128.0f / 255.0f, 1e-3f);
  EXPECT_EQ(sun->Intensity(), 0.7f);
  auto* shadow = root->FindChild("Shadow")->GetComponent<BlobShadow>();
  // The ground height is optional, so this also shows that _useGroundHeight took effect.
  EXPECT_EQ(shadow->GroundHeight(), std::optional<float>(0.25f));
  EXPECT_EQ(shadow->Opacity(), 0.6f);
  auto* sparks = root->FindChild("Sparks")->GetComponent<ParticleSystem>();
  const ParticleSettings& s = sparks->Settings();
  EXPECT_FALSE(s.looping);
  EXPECT_EQ(s.space, SimulationSpace::World);
  EXPECT_EQ(s.shape, EmitShape::Sphere);
  ASSERT_EQ(s.bursts.size(), 1u);
  EXPECT_EQ(s.bursts[0].count, 12);
  // Keys are time and value pairs. Given as [1, 0] then [0, 1], they must be ordered by time to
  // give 1 at birth and 0 at the end.
  EXPECT_EQ(s.sizeOverLife.Evaluate(0.0f), 1.0f);  // keys sorted by time
  EXPECT_EQ(s.sizeOverLife.Evaluate(1.0f), 0.0f);
  EXPECT_EQ(s.colorOverLife.Evaluate(1.0f).a, 0.0f);
  ASSERT_TRUE(s.material);
  EXPECT_EQ(s.material->Blend(), BlendMode::Additive);
  EXPECT_FALSE(s.material->Fogged());
  sparks->Play();
  // Advances the system directly, without the frame loop. At 0.05 s the burst at time zero has
  // fired, no particle has reached the shortest life of 0.5 s, and the zero rate adds none, so the
  // count is exactly 12.
  sparks->Advance(0.05f, 0.05f);
  EXPECT_EQ(sparks->ParticleCount(), 12u);
}

TEST_F(RenderContent, BadContentIsReportedAndFallsBack) {
  // Each row breaks one component in one way and names a piece of text its error must contain.
  struct Case {
    const char* label;
    const char* component;  // one component object
    const char* message;    // part of the logged error
  };
  const Case cases[] = {
      {"unknown primitive", R"({"type": "MeshRenderer", "_mesh": "primitive:teapot"})", "unknown primitive \"teapot\""},
      {"flat box", R"({"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [1, 0, 1]})", "must be positive"},
      {"missing mesh file", R"({"type": "MeshRenderer", "_mesh": "Meshes/None.mesh"})", "no mesh at \"Meshes/None.mesh\""},
      {"mesh path leaving the folder", R"({"type": "MeshRenderer", "_mesh": "../x.mesh"})", "leaves the resource folder"},
      {"missing material", R"({"type": "MeshRenderer", "_mesh": "primitive:box", "_materials": ["Materials/None.mat"]})",
       "Materials/None.mat"},
      {"camera planes", R"({"type": "Camera", "_near": 5, "_far": 1})", "_near must be positive"},
      {"camera field of view", R"({"type": "Camera", "_fieldOfView": 0})", "_fieldOfView"},
      {"particle lifetime", R"({"type": "ParticleSystem", "_lifetime": [2, 1]})", "_lifetime"},
      {"particle cap", R"({"type": "ParticleSystem", "_maxParticles": -3})", "_maxParticles"},
      {"too many curve keys", R"({"type": "ParticleSystem", "_sizeOverLife": {"_keys": [[0,1],[0.2,1],[0.4,1],[0.6,1],[0.8,1]]}})",
       "at most 4 keys"},
      {"shadow radius", R"({"type": "BlobShadow", "_radius": -1})", "_radius must be positive"},
      {"projection name", R"({"type": "Camera", "_projection": "Fisheye"})", "Fisheye"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder for each row also empties the resource cache. Without that, Thing.prefab could
    // be served from the previous row.
    ScratchResources res;
    res.Write("Thing.prefab", std::string(R"({"name": "Thing", "components": [)") + c.component + "]}");
    // Stays alive over both loading and cloning, because the test does not care which of the two
    // reports the problem.
    LogCapture log;
    Ref<Template> thing = Resources::Load<Template>("Thing.prefab");
    // A bad field must not cost the whole template; the node is still built, with something usable
    // in place of the bad value.
    ASSERT_TRUE(thing);
    Node* node = Clone(*thing.Get(), nullptr);
    ASSERT_TRUE(node);
    bool found = false;
    for (const LogEntry& e : log.Entries())
      if (e.level == LogLevel::Error && e.message.find(c.message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no error containing: " << c.message;
    // Each row holds a single component, so at most one of these three blocks applies to it.
    if (auto* r = node->GetComponent<MeshRenderer>()) {
      EXPECT_TRUE(r->SharedMaterial());  // still drawable
    }
    if (auto* cam = node->GetComponent<Camera>()) {
      // The row with near 5 and far 1 must end up with planes in a usable order, not just with a
      // message.
      EXPECT_GT(cam->FarPlane(), cam->NearPlane());
    }
    if (auto* p = node->GetComponent<ParticleSystem>()) {
      EXPECT_GE(p->Settings().maxParticles, 0);
      // The curve holds at most four keys; the row that lists five must not push the count past
      // that.
      EXPECT_LE(p->Settings().sizeOverLife.count, 4);
    }
    // The node goes before the folder and the cache are cleared at the end of this pass, and the
    // next row starts with an empty world.
    world.DestroyNow(node);
  }
}

TEST_F(RenderContent, MaterialFilesAndTextures) {
  ScratchResources res;
  res.WriteImage("Textures/Dot.png", 2, 2, {10, 20, 30, 255});
  // Nothing here asks for blending; the alpha of 0.4 alone must make the material transparent.
  res.Write("Materials/Glass.mat", R"({"_color": [0.5, 0.5, 1, 0.4], "_cull": "Off", "_renderOrder": 3})");
  res.Write("Materials/Dot.mat", R"({"_texture": "Textures/Dot.png"})");
  // Spells the same image with a leading "./", so the two paths must be brought to one form before
  // the texture is looked up.
  res.Write("Materials/Also.asset", R"({"type": "MaterialAsset", "_texture": "./Textures/Dot.png", "_lit": false})");
  res.Write("Materials/Outside.mat", R"({"_texture": "../../etc/passwd"})");
  res.Write("Materials/Gone.mat", R"({"_texture": "Textures/None.png"})");
  LogCapture log;
  Ref<MaterialAsset> glass = Resources::Load<MaterialAsset>("Materials/Glass.mat");
  ASSERT_TRUE(glass);
  EXPECT_TRUE(glass->Get()->IsTransparent());  // from the alpha
  EXPECT_EQ(glass->Get()->Cull(), CullMode::Off);
  EXPECT_EQ(glass->Get()->RenderOrder(), 3);
  EXPECT_TRUE(glass->Get()->Lit());
  Ref<MaterialAsset> dot = Resources::Load<MaterialAsset>("Materials/Dot.mat");
  // Loaded without its extension, and from an .asset file that names its type, yet it must give
  // the same kind of resource as a .mat file.
  Ref<MaterialAsset> also = Resources::Load<MaterialAsset>("Materials/Also");
  ASSERT_TRUE(dot && also && dot->Get()->MainTexture());
  // Compares pointers, so two materials that name one image hold a single texture between them.
  EXPECT_EQ(dot->Get()->MainTexture(), also->Get()->MainTexture());  // one texture per image file
  EXPECT_FALSE(also->Get()->Lit());
  EXPECT_NEAR(dot->Get()->MainTexture()->PixelAt(0, 0).g, 20.0f / 255.0f, 1e-3f);
  // Has to come before the next two loads, which log errors on purpose.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  Ref<MaterialAsset> outside = Resources::Load<MaterialAsset>("Materials/Outside.mat");
  Ref<MaterialAsset> gone = Resources::Load<MaterialAsset>("Materials/Gone.mat");
  // A texture that cannot be used still leaves a material, only without the texture.
  ASSERT_TRUE(outside && gone);
  EXPECT_FALSE(outside->Get()->MainTexture());
  EXPECT_FALSE(gone->Get()->MainTexture());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves the resource folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no image at \"Textures/None.png\""));
  // A missing material file gives a blank white material, and says so.
  Ref<MaterialAsset> none = Resources::Load<MaterialAsset>("Materials/Nothing.mat");
  // Even a missing file yields an object, so code that draws with it needs no special case.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Get()->Color(), glm::vec4(1.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Nothing.mat"));
}

TEST_F(RenderContent, MeshFilesCombinePartsIntoSubMeshesAndBones) {
  ScratchResources res;
  // Mixes a raw triangle with two boxes. The first box names no sub-mesh or colour and the second
  // names both, which tests the defaults next to explicit values.
  res.Write("Meshes/Guard.mesh", R"({
    "_vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "_triangles": [0, 2, 1],
    "_parts": [
      {"_primitive": "box", "_size": [1, 2, 1], "_position": [0, 1, 0], "_bone": 0},
      {"_primitive": "box", "_size": [0.5, 0.5, 0.5], "_position": [0, 2.5, 0], "_bone": 1, "_subMesh": 1,
       "_color": "#FF0000"}
    ]})");
  // One vertex, but indices 1 and 2 point past it.
  res.Write("Meshes/Broken.mesh", R"({"_vertices": [[0, 0, 0]], "_triangles": [0, 1, 2]})");
  LogCapture log;
  Ref<MeshAsset> guard = Resources::Load<MeshAsset>("Meshes/Guard.mesh");
  ASSERT_TRUE(guard);
  const Mesh& mesh = *guard->Get();
  // A box has 24 vertices, four for each of its six faces, so that every face keeps its own
  // normals. The other 3 are the raw triangle.
  EXPECT_EQ(mesh.VertexCount(), 3u + 24u + 24u);
  EXPECT_EQ(mesh.SubMeshCount(), 2u);
  // The raw triangle and the first box share sub-mesh 0. A box has 6 faces of 2 triangles, which
  // makes 36 indices.
  EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 3u + 36u);
  EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 36u);
  ASSERT_EQ(mesh.Colors().size(), mesh.VertexCount());
  // Parts are appended in file order, so the last vertex belongs to the red box. The first belongs
  // to the uncoloured triangle, which is filled with white so that the colour stream covers every
  // vertex.
  EXPECT_EQ(mesh.Colors().back(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(mesh.Colors().front(), glm::vec4(1));
  ASSERT_EQ(mesh.BoneWeights().size(), mesh.VertexCount());
  EXPECT_EQ(mesh.BoneWeights().back().index.x, 1);
  // The upper box is centred at 2.5 and 0.5 high, so its top is at 2.75.
  EXPECT_NEAR(mesh.GetBounds().max.y, 2.75f, 1e-5f);
  EXPECT_TRUE(mesh.Validate());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  Ref<MeshAsset> broken = Resources::Load<MeshAsset>("Meshes/Broken.mesh");
  ASSERT_TRUE(broken);
  // The asset exists but its mesh is empty: broken geometry is dropped as a whole, not loaded in
  // part.
  EXPECT_EQ(broken->Get()->VertexCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "an index is past the 1 vertices"));

  // A skinned renderer binds the parts to its bones at their template pose, so moving a bone
  // moves only its part.
  res.Write("Guard.prefab", R"({"name": "Guard", "position": [5, 0, 0], "children": [
      {"name": "Hips", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 1.5, 0]}]},
      {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "_mesh": "Meshes/Guard.mesh",
        "_bones": ["Hips", "Hips/Head"], "_rootBone": "Hips", "_color": "#FFFFFF"}]}]})");
  Ref<Template> tpl = Resources::Load<Template>("Guard.prefab");
  ASSERT_TRUE(tpl);
  Node* root = Clone(*tpl.Get(), nullptr);
  auto* skin = root->FindChild("Body")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->RootBone(), root->FindChild("Hips"));
  std::vector<glm::mat4> bones;
  ASSERT_TRUE(skin->ComputeBoneMatrices(bones));
  ASSERT_EQ(bones.size(), 2u);
  glm::vec3 headTop(0, 2.75f, 0);  // mesh space
  // At the pose it was bound in, a bone matrix only applies the root's placement, so the top of
  // the head moves by the root's x = 5 and nothing else.
  EXPECT_NEAR(glm::length(glm::vec3(bones[1] * glm::vec4(headTop, 1)) - glm::vec3(5, 2.75f, 0)), 0.0f, 1e-4f);
  // Raises the head by one unit, from 1.5 to 2.5 above the hips.
  root->FindChild("Hips/Head")->SetLocalPosition({0, 2.5f, 0});
  ASSERT_TRUE(skin->ComputeBoneMatrices(bones));
  // 2.75 + 1 = 3.75: the part follows its bone from the pose it was bound in.
  EXPECT_NEAR(glm::vec3(bones[1] * glm::vec4(headTop, 1)).y, 3.75f, 1e-4f);
  // The hips did not move, so the top of the lower box stays at y = 2.
  EXPECT_NEAR(glm::vec3(bones[0] * glm::vec4(0, 2, 0, 1)).y, 2.0f, 1e-4f);
}

TEST_F(RenderContent, CopyOfALiveTreeKeepsCodeMadeMeshesAndOwnsItsPrivateMaterials) {
  Node* original = world.CreateNode("Crate");
  auto mesh = primitives::Box();
  auto shared = Material::Make({0, 0, 1, 1});
  auto* renderer = original->AddComponent<MeshRenderer>(mesh, shared);
  // Gives the original a private red copy before cloning, so the clone has both a shared blue
  // material and a private one to carry over.
  renderer->SetColor({1, 0, 0, 1});
  Node* copy = Clone(*original, nullptr);
  ASSERT_TRUE(copy);
  auto* copied = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(copied);
  // This mesh was made in code and has no file to be loaded from again, so the clone must hold the
  // same object.
  EXPECT_EQ(copied->SharedMesh(), mesh);
  EXPECT_EQ(copied->SharedMaterial(), shared);
  ASSERT_TRUE(copied->HasPrivateMaterial(0));
  EXPECT_EQ(copied->DrawnMaterial(0)->Color(), glm::vec4(1, 0, 0, 1));
  // If both renderers pointed at one private material, this would turn the original green too.
  copied->SetColor({0, 1, 0, 1});
  EXPECT_EQ(renderer->DrawnMaterial(0)->Color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderContent, SavedFieldsLoadBackTheSame) {
  // Debug dumps and tools write these fields; loading the dump must give the same values.
  Node* node = world.CreateNode("Things");
  auto* cam = node->AddComponent<Camera>();
  // Values with an exact float form, so any difference after loading comes from the saving and not
  // from the numbers.
  cam->SetClearColor({0.25f, 0.5f, 0.75f, 1});
  cam->SetProjection(Projection::Orthographic);
  auto* shadow = node->AddComponent<BlobShadow>();
  shadow->SetGroundHeight(1.5f);
  auto* sparks = node->AddComponent<ParticleSystem>();
  sparks->Settings().colorOverLife = LifeGradient::Linear({1, 0, 0, 1}, {0, 0, 1, 0});
  // Time, count, cycles and interval, in that order; the cycle count of 2 is checked at the end.
  sparks->Settings().bursts.push_back({0.5f, 7, 2, 0.25f});
  Node* other = world.CreateNode("Loaded");
  auto* cam2 = other->AddComponent<Camera>();
  auto* shadow2 = other->AddComponent<BlobShadow>();
  auto* sparks2 = other->AddComponent<ParticleSystem>();
  // The second set of components still has default values, so what matches afterwards must have
  // come through the JSON.
  EXPECT_EQ(LoadFromJson(*cam2, SaveToJson(*cam), "camera"), 0);
  EXPECT_EQ(LoadFromJson(*shadow2, SaveToJson(*shadow), "shadow"), 0);
  EXPECT_EQ(LoadFromJson(*sparks2, SaveToJson(*sparks), "sparks"), 0);
  EXPECT_EQ(cam2->GetProjection(), Projection::Orthographic);
  // The tolerance is too tight for colours saved as hex digits: the nearest step to 0.5 is 128 /
  // 255, about 0.502. Saved colours must keep their float precision.
  EXPECT_NEAR(cam2->ClearColor().g, 0.5f, 1e-6f);
  EXPECT_EQ(shadow2->GroundHeight(), std::optional<float>(1.5f));
  EXPECT_EQ(sparks2->Settings().colorOverLife.Evaluate(1.0f), glm::vec4(0, 0, 1, 0));
  ASSERT_EQ(sparks2->Settings().bursts.size(), 1u);
  EXPECT_EQ(sparks2->Settings().bursts[0].cycles, 2);
}

TEST_F(RenderContent, PlacedTemplatesTakeRenderOverrides) {
  // Team colours and sizes come from overrides of one figure template.
  ScratchResources res;
  res.Write("Materials/Guard.mat", R"({"_color": "#FF0000"})");
  // The base size and colour here are what a placement gets when it overrides nothing, as Ally
  // does.
  res.Write("Figure.prefab", R"({"name": "Figure", "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "_mesh": "primitive:capsule",
        "_meshSize": [0.5, 1.2, 0.5], "_color": "#3366FF"}]}]})");
  // Each override key is a node path, a component type and a field name, resolved inside the
  // placed template. A placement's own name replaces Figure, which lets the lookups below tell the
  // three apart.
  res.Write("Squad.prefab", R"({"name": "Squad", "children": [
      {"template": "Figure.prefab", "name": "Ally"},
      {"template": "Figure.prefab", "name": "Tall", "overrides": {"Body/MeshRenderer._meshSize": [0.5, 2, 0.5]}},
      {"template": "Figure.prefab", "name": "Guard",
       "overrides": {"Body/MeshRenderer._materials": ["Materials/Guard.mat"]}}]})");
  LogCapture log;
  Ref<Template> squad = Resources::Load<Template>("Squad.prefab");
  ASSERT_TRUE(squad);
  Node* root = Clone(*squad.Get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  auto body = [&](const char* name) { return root->FindChild(std::string(name) + "/Body")->GetComponent<MeshRenderer>(); };
  EXPECT_NEAR(body("Ally")->SharedMaterial()->Color().b, 1.0f, 1e-6f);
  EXPECT_EQ(body("Guard")->SharedMaterial()->Color(), glm::vec4(1, 0, 0, 1));
  // The capsule is centred, so a height of 1.2 puts its top at 0.6, and the override to 2 puts
  // Tall's at 1.0.
  EXPECT_NEAR(body("Ally")->SharedMesh()->GetBounds().max.y, 0.6f, 1e-5f);
  EXPECT_NEAR(body("Tall")->SharedMesh()->GetBounds().max.y, 1.0f, 1e-5f);
  // Overriding the material does not split the mesh: the same primitive at the same size is one
  // object for both.
  EXPECT_EQ(body("Ally")->SharedMesh(), body("Guard")->SharedMesh());
}

TEST_F(RenderContent, ContentCheckLoadsMaterialAndMeshFiles) {
  ScratchResources res;
  // The checker is handed the folder above Resources, so these files carry that prefix, while
  // references inside them stay relative to Resources.
  res.Write("Resources/Materials/Good.mat", R"({"_color": "#FFFFFF"})");
  // A colour word is not an accepted form, so this is the first of the two expected errors.
  res.Write("Resources/Materials/Bad.mat", R"({"_color": "white"})");
  res.Write("Resources/Meshes/Bad.mesh", R"({"_parts": [{"_primitive": "torus"}]})");
  res.Write("Resources/Crate.prefab", R"({"components": [{"type": "MeshRenderer", "_mesh": "primitive:box",
      "_materials": ["Materials/Good.mat"]}]})");
  LogCapture log;
  ContentCheckResult result = CheckContent(res.Root().string());
  // Two materials, one mesh and one prefab. The good files are counted too, so a file type that
  // the check skipped would show up here.
  EXPECT_EQ(result.files, 4);
  // One error for each bad file; the prefab and the material it uses must add none.
  EXPECT_EQ(result.errors, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Bad.mat: _color"));
  // The message leads from the file to the part by its index, which is what lets an author find
  // the entry in a long list.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Meshes/Bad.mesh: _parts[0]: unknown primitive \"torus\""));
}

}  // namespace
}  // namespace eng
