// Off-screen renders of known scenes, checked by their pixels, in GL and in GL ES.
#include <cstdio>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/platform/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::GlTest;

const glm::vec4 Blue{0, 0, 1, 1};
const glm::vec4 Red{1, 0, 0, 1};

// Both shared pointers are taken by value and moved on, so a caller that passes its own variable
// still shares that mesh or material with the renderer. The instancing, culling and colour tests
// depend on that sharing.
MeshRenderer* AddMesh(TestWorld& world, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const glm::vec3& position, const char* name = "Mesh") {
  Node* node = world.CreateNode(name);
  node->SetPosition(position);
  return node->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

class RendererTest : public GlTest {};

TEST_P(RendererTest, RedCubeInTheMiddleOfABlueClear) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  AddMesh(world, primitives::Box(), Material::Make(Red, Shading::Unlit), {0, 0, 0}, "Cube");
  Frame();
  EXPECT_EQ(size, glm::ivec2(Width, Height));
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
  EXPECT_NEAR(Center().b, 0.0f, 0.01f);
  // One pixel in from the bottom-left and top-right edges, (1, 1) and (88, 158), where the cube
  // must not reach and the clear colour must show.
  for (glm::ivec2 corner : {glm::ivec2(1, 1), glm::ivec2(Width - 2, Height - 2)}) {
    glm::vec4 c = Pixel(corner.x, corner.y);
    EXPECT_NEAR(c.b, 1.0f, 0.01f);
    EXPECT_NEAR(c.r, 0.0f, 0.01f);
  }
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  // The count is of triangles submitted, not of those visible: 6 faces x 2 = 12, although the
  // camera sees only the front face and back faces are culled.
  EXPECT_EQ(renderer->Stats().triangles, 12);
}

TEST_P(RendererTest, FogDarkensAFarObjectMoreThanANearOne) {
  // White objects in black fog: the far one must come out darker.
  AddCamera({0, 0, -5}, {0, 0, 0}, glm::vec4(0, 0, 0, 1));
  auto white = Material::Make(glm::vec4(1), Shading::Unlit);
  AddMesh(world, primitives::Box(glm::vec3(0.5f)), white, {-0.6f, 0, 0}, "Near");
  AddMesh(world, primitives::Box(glm::vec3(3.0f)), white, {6.0f, 0, 20}, "Far");
  // This must stay a reference to the world's live settings. Edits to a copy would never reach the
  // renderer, and each loop pass relies on its changes showing in the next Frame.
  FogSettings& fog = RenderWorld::Of(world).Settings().fog;
  fog.color = glm::vec4(0, 0, 0, 1);
  for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fog.enabled = true;
    fog.mode = mode;
    fog.start = 0.0f;
    fog.end = 40.0f;
    // The squared mode gets a lower density because its exponent grows faster with distance. The
    // far box's sampled point is about 24.2 from the camera, so by the usual formulas the
    // exponents are 0.05 x 24.2 = 1.21 and (0.04 x 24.2)^2 = 0.94. That leaves about 0.30 and 0.39
    // of the white, well above the 0.02 floor checked below.
    fog.density = mode == FogMode::ExponentialSquared ? 0.04f : 0.05f;
    Frame();
    Camera* camera = Camera::Main(world);
    // The sample points are found by projecting the box centres, so they follow the camera's view
    // instead of being fixed pixel numbers. With linear fog the near box keeps about (40 - 4.8) /
    // 40 = 0.88 and the far one about (40 - 24.2) / 40 = 0.40, a gap well over the 0.2 asked for.
    glm::vec3 nearPx = camera->WorldToScreenPoint({-0.6f, 0, 0});
    glm::vec3 farPx = camera->WorldToScreenPoint({6.0f, 0, 20});
    float nearValue = Pixel(static_cast<int>(nearPx.x), static_cast<int>(nearPx.y)).g;
    float farValue = Pixel(static_cast<int>(farPx.x), static_cast<int>(farPx.y)).g;
    EXPECT_GT(nearValue, farValue + 0.2f);
    EXPECT_GT(farValue, 0.02f);  // fogged, not gone
  }
  // The same far pixel without fog must be full white. This shows that the box really covers the
  // sampled pixel and that the fog alone made it darker.
  fog.enabled = false;
  Frame();
  glm::vec3 farPx = Camera::Main(world)->WorldToScreenPoint({6.0f, 0, 20});
  EXPECT_NEAR(Pixel(static_cast<int>(farPx.x), static_cast<int>(farPx.y)).g, 1.0f, 0.01f);
}

TEST_P(RendererTest, FogGoesByTheDistanceOfEachPixelNotOfTheFaceCorners) {
  // A floor reaching far beyond the fog seen from straight above: the patch under the camera
  // is 10 m away and clear of the fog, though the floor's corners are hundreds of metres off.
  AddCamera({0, 10, 0}, {0, 0, 0.001f}, glm::vec4(0, 0, 0, 1));
  auto white = Material::Make(glm::vec4(1), Shading::Unlit);
  // The box is 0.1 thick and sunk by 0.05, so its top lies at y = 0, exactly 10 below the camera
  // and well inside the fog start of 45. Its corners are about 424 away (300 along x, 300 along z,
  // 10 down), past the end at 150. Fog worked out at the corners and blended across the face would
  // turn the centre black.
  AddMesh(world, primitives::Box(glm::vec3(600, 0.1f, 600)), white, {0, -0.05f, 0}, "Floor");
  FogSettings& fog = RenderWorld::Of(world).Settings().fog;
  fog.color = glm::vec4(0, 0, 0, 1);
  fog.enabled = true;
  fog.mode = FogMode::Linear;
  fog.start = 45.0f;
  fog.end = 150.0f;
  Frame();
  EXPECT_NEAR(Center().g, 1.0f, 0.02f);
  fog.enabled = false;
}

TEST_P(RendererTest, OnlyTheFrontOfAFaceIsDrawn) {
  // A plane faces +Y; seen from above it shows, seen from below it is culled.
  auto material = Material::Make(Red, Shading::Unlit);
  AddMesh(world, primitives::Plane(4, 4), material, {0, 0, 0});
  // The 0.01 offset in z keeps the view from being exactly vertical. Looking straight along a Y up
  // axis leaves a look-at with no defined sideways direction.
  Camera* camera = AddCamera({0, 5, 0.01f}, {0, 0, 0}, Blue);
  Frame();
  EXPECT_NEAR(Center().r, 1.0f, 0.01f) << "the front of the plane should face the camera above it";
  camera->GetNode().SetPosition({0, -5, 0.01f});
  // Aimed again after the move: the old rotation would still point down, away from the plane.
  camera->GetNode().LookAt({0, 0, 0});
  Frame();
  EXPECT_NEAR(Center().b, 1.0f, 0.01f) << "the back of the plane should be culled";
  // Only the material changes here, not the view. Red at the centre now proves that the plane was
  // in front of the camera all along and that culling alone hid it.
  material->SetCull(CullMode::Off);
  Frame();
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
}

TEST_P(RendererTest, DirectionalLightAndAmbientShadeLitSurfaces) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  AddMesh(world, primitives::Box(), Material::Make(glm::vec4(1)), {0, 0, 0});
  RenderWorld::Of(world).Settings().ambient = glm::vec3(0.2f);
  Frame();
  EXPECT_NEAR(Center().r, 0.2f, 0.02f);  // ambient only
  Node* sun = world.CreateNode("Sun");
  sun->LookAt({0, 0, 1});  // light travels +Z, onto the face the camera sees
  // The light runs straight into the face, so nothing is lost to the angle: 1 (white) x 0.5 x 1.0
  // = 0.5, plus the ambient 0.2, gives the 0.7 expected below.
  sun->AddComponent<DirectionalLight>(glm::vec3(0.5f), 1.0f);
  Frame();
  EXPECT_NEAR(Center().r, 0.7f, 0.02f);
}

TEST_P(RendererTest, RunTimeColourChangeTouchesOnlyThatRenderer) {
  AddCamera({0, 0, -6}, {0, 0, 0}, Blue);
  auto shared = Material::Make(Red, Shading::Unlit);
  MeshRenderer* right = AddMesh(world, primitives::Box(), shared, {1.2f, 0, 0});
  AddMesh(world, primitives::Box(), shared, {-1.2f, 0, 0});
  // The colour is set on the renderer, not on the material both boxes share. Had it been written
  // into the material, the left box would turn green as well and the last check, that the material
  // is still red, would fail.
  right->SetColor(glm::vec4(0, 1, 0, 1));
  Frame();
  Camera* camera = Camera::Main(world);
  // The first point belongs to the green box at +1.2 and has to land right of the screen's middle,
  // past x = 45; the second belongs to the untouched red box.
  glm::vec3 l = camera->WorldToScreenPoint({1.2f, 0, 0});
  glm::vec3 r = camera->WorldToScreenPoint({-1.2f, 0, 0});
  EXPECT_GT(l.x, r.x) << "+X is to the right on screen";
  EXPECT_GT(l.x, Width / 2);
  EXPECT_NEAR(Pixel(static_cast<int>(l.x), static_cast<int>(l.y)).g, 1.0f, 0.01f);
  EXPECT_NEAR(Pixel(static_cast<int>(r.x), static_cast<int>(r.y)).r, 1.0f, 0.01f);
  EXPECT_EQ(shared->Color(), Red);
}

TEST_P(RendererTest, RepeatedMeshAndMaterialDrawInstanced) {
  AddCamera({0, 10, -10}, {0, 0, 0}, Blue);
  auto cube = primitives::Box(glm::vec3(0.3f));
  auto red = Material::Make(Red);
  auto green = Material::Make(glm::vec4(0, 1, 0, 1));
  // The materials alternate from one cube to the next, so two draw calls are possible only if the
  // renderer groups by mesh and material instead of drawing in creation order. For example i = 37
  // is odd, hence red, and sits at x = 7 - 5 = 2, z = 3 - 5 = -2.
  for (int i = 0; i < 100; ++i)
    AddMesh(world, cube, i % 2 ? red : green, {static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10) - 5.0f});
  Frame();
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
  EXPECT_EQ(renderer->Stats().instancedBatches, 2);
  EXPECT_EQ(renderer->Stats().instances, 100);
  // 100 cubes x 12 triangles. Instancing changes the number of calls but not this total, which is
  // why the same figure is expected again with instancing off.
  EXPECT_EQ(renderer->Stats().triangles, 1200);
  renderer->SetInstancing(false);
  Frame();
  EXPECT_EQ(renderer->Stats().drawCalls, 100);
  EXPECT_EQ(renderer->Stats().triangles, 1200);
}

TEST_P(RendererTest, MeshRewrittenEveryFrameShowsItsNewShape) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  auto mesh = std::make_shared<Mesh>("Strip");
  mesh->MarkDynamic();
  MeshRenderer* r = AddMesh(world, mesh, Material::Make(Red, Shading::Unlit), {0, 0, 0});
  // With culling off the strip shows whichever way its triangles wind, so the test depends on its
  // shape alone.
  r->SharedMaterial()->SetCull(CullMode::Off);
  const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
  // The indices are set once, while the mesh has no vertices yet. They reach up to 3, so place()
  // has to supply its four corners before the first Frame.
  mesh->SetTriangles(quad);
  auto place = [&](float x0, float x1) {
    const glm::vec3 v[] = {{x0, -1, 0}, {x0, 1, 0}, {x1, 1, 0}, {x1, -1, 0}};
    mesh->SetVertices(v);
  };
  place(-1.5f, -0.8f);  // off the middle
  Frame();
  EXPECT_NEAR(Center().b, 1.0f, 0.01f);
  // The address is only compared, never read through. Both rewrites pass four vertices, so the
  // second one has no need to grow the storage; a rewrite that allocated anew would do so on each
  // frame of an animated mesh.
  const void* storage = mesh->Vertices().data();
  place(-0.5f, 0.5f);
  Frame();
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
  EXPECT_EQ(mesh->Vertices().data(), storage) << "a same-length rewrite must reuse the storage";
}

TEST_P(RendererTest, SkinnedVerticesFollowTheirBone) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  auto mesh = primitives::Box(glm::vec3(0.6f));
  std::vector<BoneWeight> weights(mesh->VertexCount());  // all on bone 0
  mesh->SetBoneWeights(weights);
  // An identity bind pose means that the mesh was bound with the bone at the mesh origin. Moving
  // the bone by 1 in x therefore moves each vertex by 1: the 0.6 wide box goes from -0.3..0.3 to
  // 0.7..1.3 and uncovers the centre.
  const glm::mat4 bind[] = {glm::mat4(1.0f)};
  mesh->SetBindPoses(bind);
  Node* body = world.CreateNode("Body");
  Node* bone = world.CreateNode("Bone", body);
  auto* skin = body->AddComponent<SkinnedMeshRenderer>(mesh, Material::Make(Red, Shading::Unlit));
  // The bones are passed as weak references, so the renderer can notice that a bone has been
  // destroyed instead of following a dead pointer.
  skin->SetBones({Ref<Node>(bone)});
  Frame();
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
  bone->SetPosition({1.0f, 0, 0});
  Frame();
  EXPECT_NEAR(Center().b, 1.0f, 0.01f) << "the box should have moved with its bone";
  glm::vec3 moved = Camera::Main(world)->WorldToScreenPoint({1.0f, 0, 0});
  EXPECT_NEAR(Pixel(static_cast<int>(moved.x), static_cast<int>(moved.y)).r, 1.0f, 0.01f);
  // The bone goes away: vertices stay with the renderer's node instead of vanishing.
  world.Destroy(bone);
  // Destruction waits for the end of the frame, so two frames are run: the second is certain to be
  // drawn with the bone gone.
  Frame(2);
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
}

TEST_P(RendererTest, BlobShadowDarkensTheGroundUnderItsNode) {
  AddCamera({0, 6, -0.01f}, {0, 0, 0}, Blue);
  AddMesh(world, primitives::Plane(20, 20), Material::Make(glm::vec4(1), Shading::Unlit), {0, 0, 0}, "Ground");
  Node* figure = world.CreateNode("Figure");
  // Over white ground a shadow of strength 0.5 leaves 1 x (1 - 0.5) = 0.5 at its middle. The
  // corner pixel must stay white, which shows that the darkening is local.
  figure->AddComponent<BlobShadow>(1.0f, 0.5f);
  Frame();
  EXPECT_NEAR(Center().r, 0.5f, 0.06f);
  EXPECT_NEAR(Pixel(2, 2).r, 1.0f, 0.01f);
  // The ground is pinned at y = 0 so that lifting the node to y = 10 puts a known gap of 10
  // between the two. The figure has no mesh, so only its shadow can change the picture.
  figure->GetComponent<BlobShadow>()->SetGroundHeight(0.0f);
  figure->SetPosition({0, 10, 0});  // far above its ground: the shadow has faded
  Frame();
  EXPECT_NEAR(Center().r, 1.0f, 0.01f);
}

TEST_P(RendererTest, GradientSkyFillsWhatNothingCovers) {
  Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1}, Blue);
  camera->SetClearMode(ClearMode::Sky);
  auto sky = std::make_shared<Material>("Sky");
  sky->SetShading(Shading::GradientSky);
  sky->SetSky({glm::vec4(0, 0, 1, 1), glm::vec4(1, 1, 1, 1), glm::vec4(0, 1, 0, 1), 1.0f});
  RenderWorld::Of(world).Settings().sky = sky;
  Frame();
  glm::vec4 top = Pixel(Width / 2, Height - 2), middle = Center(), bottom = Pixel(Width / 2, 1);
  // The top edge of the view is still far from straight up, so the colour there is a blend of blue
  // and white. The check therefore asks only that blue leads by a margin, and the ground check
  // below does the same with green.
  EXPECT_GT(top.b, top.r + 0.3f);
  EXPECT_GT(middle.r, 0.9f);  // the horizon, straight ahead
  EXPECT_GT(bottom.g, bottom.r + 0.3f);
  // The camera stays in Sky mode; with the sky material gone it falls back to the clear colour
  // given to AddCamera.
  RenderWorld::Of(world).Settings().sky.reset();  // no sky: the clear colour
  Frame();
  EXPECT_EQ(Center(), Blue);
}

TEST_P(RendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  Camera* back = AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  Camera* front = AddCamera({0, 0, -5}, {0, 0, 0}, Red);
  front->SetDepth(1.0f);
  back->SetDepth(0.0f);
  // The rectangle is in fractions of the target with its origin at the bottom-left: rows 0 to 79
  // of 160. The samples at rows 40 and 120 fall in the middle of each half. Were the full-screen
  // camera drawn last, its blue clear would wipe out the red half.
  front->SetViewportRect({0.0f, 0.0f, 1.0f, 0.5f});  // the lower half
  Frame();
  // Exact comparison works here because channel bytes 0 and 255 divide by 255 to exactly 0 and 1.
  EXPECT_EQ(Pixel(Width / 2, Height / 4), Red);
  EXPECT_EQ(Pixel(Width / 2, Height * 3 / 4), Blue);
  EXPECT_EQ(renderer->Stats().cameras, 2);
}

TEST_P(RendererTest, ParticlesAreDrawnAndCounted) {
  AddCamera({0, 0, -5}, {0, 0, 0}, glm::vec4(0, 0, 0, 1));
  ParticleSettings settings;
  settings.speed = {0, 0};
  settings.size = {2.0f, 2.0f};
  // With a rate of 0 only Emit makes particles, so the count is exactly 3. Zero speed and a point
  // shape keep them on the centre pixel.
  settings.rate = 0;
  settings.startColor = glm::vec4(0, 1, 0, 1);
  settings.shape = EmitShape::Point;
  auto* effect = world.CreateNode("Effect")->AddComponent<ParticleSystem>(settings);
  effect->Emit(3);
  Frame();
  EXPECT_EQ(renderer->Stats().particles, 3);
  EXPECT_GT(Center().g, 0.9f);
  effect->Clear();
  Frame();
  EXPECT_EQ(renderer->Stats().particles, 0);
  EXPECT_LT(Center().g, 0.01f);
}

struct CountingOverlay : OverlayPass {
  int draws = 0;
  glm::ivec2 seen{0};
  void Draw(const OverlayContext& context) override {
    ++draws;
    seen = context.viewportSize;
  }
};

TEST_P(RendererTest, OverlayPassesDrawAfterTheCamerasWithTheTargetSize) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  CountingOverlay overlay;
  // The renderer is given a plain pointer to a local object, so the overlay has to be removed
  // again before this test returns.
  renderer->AddOverlayPass(&overlay);
  renderer->AddOverlayPass(&overlay);  // once only
  Frame(2);
  // Two frames with one draw each. Had the second registration counted, this would be 4.
  EXPECT_EQ(overlay.draws, 2);
  EXPECT_EQ(overlay.seen, glm::ivec2(Width, Height));
  renderer->RemoveOverlayPass(&overlay);
  Frame();
  EXPECT_EQ(overlay.draws, 2);
}

TEST_P(RendererTest, CaptureWritesTheLastFrameAsAPng) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  AddMesh(world, primitives::Box(), Material::Make(Red, Shading::Unlit), {0, 0, 0});
  Frame();
  auto path = std::filesystem::temp_directory_path() / ("crowdlock-capture-" + std::string(test::ApiLabel(GetParam())) + "/shot.png");
  // The whole directory is removed first, so the capture has to create it, and a picture left by
  // an earlier run cannot make the test pass. The API label in the name keeps the GL and GL ES
  // runs apart.
  std::filesystem::remove_all(path.parent_path());
  ASSERT_TRUE(renderer->CaptureToPng(path.string()));
  auto image = Texture::LoadPng(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Size(), glm::ivec2(Width, Height));
  EXPECT_NEAR(image->PixelAt(Width / 2, Height / 2).r, 1.0f, 0.01f);
  EXPECT_NEAR(image->PixelAt(1, Height - 2).b, 1.0f, 0.01f);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  std::filesystem::remove_all(path.parent_path());
}

TEST_P(RendererTest, CaptureIntoAnUnwritablePlaceFailsAndSaysWhy) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  Frame();
  LogCapture log;
  // On Linux, /proc is served by the kernel and takes no new directories, even from root, so this
  // fails whatever rights the test runs with.
  EXPECT_FALSE(renderer->CaptureToPng("/proc/crowdlock-no/shot.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/proc/crowdlock-no/shot.png"));
}

TEST_P(RendererTest, TexturedMaterialSamplesItsTexture) {
  AddCamera({0, 0, -5}, {0, 0, 0}, Blue);
  std::vector<uint8_t> green(4 * 4 * 4, 0);
  // Four bytes per pixel: offset 1 is green and offset 3 is alpha, so each texel becomes opaque
  // green. The red buffer below sets offsets 0 and 3 in the same way.
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
  auto texture = Texture::Create(4, 4, green);
  auto material = Material::Make(glm::vec4(1), Shading::Unlit);
  material->SetMainTexture(texture);
  AddMesh(world, primitives::Box(), material, {0, 0, 0});
  Frame();
  EXPECT_GT(Center().g, 0.99f);
  std::vector<uint8_t> red(4 * 4 * 4, 0);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  // The texture is rewritten in place and the material is left alone, so the next frame shows red
  // only if the new pixels reach the texture already in use.
  ASSERT_TRUE(texture->Update(0, 0, 4, 4, red));
  Frame();
  EXPECT_GT(Center().r, 0.99f);
}

// Parameterised tests run only once instantiated; this runs each one for GL and again for GL ES,
// with the label in its name.
ENG_RENDER_BOTH_APIS(RendererTest);

// Does not build on GlTest because RenderFramesToPng is given just a world and a window
// description; a fixture with its own window and renderer would get in the way.
class ScreenshotTest : public ::testing::TestWithParam<GraphicsApi> {};

TEST_P(ScreenshotTest, RenderFramesToPngStepsTheSceneAndWritesTheLastFrame) {
  TestWorld world;
  Node* cameraNode = world.CreateNode("Camera");
  // No LookAt is needed: an unrotated node faces +Z, so from z = -5 the camera looks straight at
  // the cube at the origin.
  cameraNode->SetPosition({0, 0, -5});
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->SetClearMode(ClearMode::SolidColor);
  camera->SetClearColor(Blue);
  world.CreateNode("Cube")->AddComponent<MeshRenderer>(primitives::Box(), Material::Make(Red, Shading::Unlit));
  WindowDesc desc;
  desc.width = 60;
  desc.height = 100;
  desc.api = GetParam();
  auto path = std::filesystem::temp_directory_path() / ("crowdlock-frames-" + std::string(test::ApiLabel(GetParam())) + ".png");
  {
    // Skip like the GL tests when there is no context at all.
    auto probe = Window::Create([&] { WindowDesc d = desc; d.hidden = true; return d; }());
    // The probe window lives only in this block, so it is closed before RenderFramesToPng starts.
    if (!probe) GTEST_SKIP() << "no GL context";
  }
  ASSERT_TRUE(RenderFramesToPng(world, desc, 3, path.string()));
  EXPECT_EQ(world.GetClock().frameCount, 3u);
  EXPECT_FALSE(world.RenderingEnabled()) << "the scene's rendering flag should be as it was";
  auto image = Texture::LoadPng(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Size(), glm::ivec2(60, 100));
  EXPECT_NEAR(image->PixelAt(30, 50).r, 1.0f, 0.01f);
  std::filesystem::remove(path);
}

ENG_RENDER_BOTH_APIS(ScreenshotTest);

}  // namespace
}  // namespace eng
