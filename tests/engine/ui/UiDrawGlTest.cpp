// The interface drawn by the renderer's overlay pass into an off-screen target, in GL and
// GL ES; skips when the machine gives no GL context at all.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// Renders canvas panels, text, raw images and masks over a blue-cleared scene and judges the
// result by reading colours back. SetUp opens a hidden window, attaches the renderer and makes the
// camera and canvas; a test then builds nodes, calls Frame to step the world and copy the target
// into pixels, and samples that copy through Pixel. Nodes must therefore be in place before Frame,
// and Pixel is meaningful only after it.
class UiDrawGl : public ::testing::TestWithParam<GraphicsApi> {
 protected:
  // A ninth of the reference resolution: one target pixel is 9 canvas units.
  static constexpr int Width = 120, Height = 213;

  void SetUp() override {
    WindowDesc desc;
    desc.width = Width;
    desc.height = Height;
    desc.hidden = true;
    desc.vsync = false;
    desc.highDpi = false;
    desc.api = GetParam();
    window = Window::Create(desc);
    if (!window) GTEST_SKIP() << "no GL context on this machine";
    renderer = world.AddSystem<Renderer>();
    ASSERT_TRUE(renderer->Attach(*window));
    world.SetRenderingEnabled(true);
    Node* cameraNode = world.CreateNode("Camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetClearMode(ClearMode::SolidColor);
    camera->SetClearColor({0, 0, 1, 1});
    canvas = world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Runs after a skipped SetUp too, when renderer is still null. Detach has to happen here because
  // members are destroyed in reverse order: window goes before world, which the renderer came
  // from. The screen size is static state, so it is put back for whatever test runs next in the
  // process.
  void TearDown() override {
    if (renderer) renderer->Detach();
    UiScreen::SetSize({1080, 1920});
  }

  // With a zero size delta the rectangle is exactly its anchor span, so anchors act as fractions
  // of the canvas: 0.25 to 0.75 across covers target columns 30 to 90.
  Node* Panel(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, Color color) {
    Node* node = world.CreateNode(name, canvas);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0, 0});
    node->AddComponent<Image>()->SetColor(color);
    return node;
  }

  glm::vec4 Pixel(float fx, float fy) {  // fractions of the target, from the bottom-left
    // The fraction is truncated to a pixel and must stay below 1, or the index leaves the row or
    // the buffer. (0.4, 0.25) on 120 x 213 gives x 48, y 53 and byte offset (53 * 120 + 48) * 4 =
    // 25632.
    int x = static_cast<int>(fx * static_cast<float>(size.x)), y = static_cast<int>(fy * static_cast<float>(size.y));
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  void Frame() {
    world.Step(2);
    ASSERT_TRUE(renderer->ReadPixels(pixels, size));
  }

  TestWorld world;
  std::unique_ptr<Window> window;
  Renderer* renderer = nullptr;
  Node* canvas = nullptr;
  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
};

TEST_P(UiDrawGl, PanelsDrawOverTheSceneInHierarchyOrderWithGroupAlpha) {
  Panel("Left", {0, 0}, {0.5f, 1}, {1, 0, 0, 1});
  Node* over = Panel("Over", {0.25f, 0}, {0.75f, 0.5f}, {0, 1, 0, 1});
  over->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Frame();
  EXPECT_EQ(world.FindSystem<UiSystem>()->LastDrawCalls(), 1);  // flat panels share the atlas

  glm::vec4 left = Pixel(0.1f, 0.8f), right = Pixel(0.9f, 0.8f);
  EXPECT_GT(left.r, 0.95f);
  EXPECT_LT(left.b, 0.05f);
  EXPECT_GT(right.b, 0.95f);  // the scene's clear shows where no panel is
  // Both points lie inside Over, one above Left and one above bare clear colour. Half green over
  // red gives (0.5, 0.5, 0), over blue (0, 0.5, 0.5); if Left were drawn last, the first would be
  // pure red.
  glm::vec4 mixedOnRed = Pixel(0.4f, 0.25f), mixedOnBlue = Pixel(0.6f, 0.25f);
  EXPECT_NEAR(mixedOnRed.r, 0.5f, 0.05f);
  EXPECT_NEAR(mixedOnRed.g, 0.5f, 0.05f);
  EXPECT_NEAR(mixedOnBlue.b, 0.5f, 0.05f);
  EXPECT_NEAR(mixedOnBlue.g, 0.5f, 0.05f);
}

TEST_P(UiDrawGl, TextLeavesGlyphPixelsInItsColour) {
  Node* label = world.CreateNode("Label", canvas);
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>();
  text->SetText("<color=#FFFF00>WWWW</color>");
  text->SetFontSize(400);
  text->SetAlignment(TextAnchor::MiddleCenter);
  Frame();
  int yellow = 0;
  // Steps over four bytes per pixel. The blue clear fails the test, and so does a glyph edge at
  // half coverage, about (128, 128, 128), so only nearly solid yellow is counted.
  for (size_t i = 0; i < pixels.size(); i += 4)
    if (pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] < 60) ++yellow;
  EXPECT_GT(yellow, 200);
}

INSTANTIATE_TEST_SUITE_P(Api, UiDrawGl, ::testing::Values(GraphicsApi::Gl33, GraphicsApi::Gles30),
                         [](const ::testing::TestParamInfo<GraphicsApi>& p) { return p.param == GraphicsApi::Gles30 ? "GLES" : "GL"; });

}  // namespace

namespace {

using namespace eng;

// A second camera draws a cube that only it sees into a texture; a raw image shows the texture
// on the canvas, and a clip mask keeps a screen-wide panel inside its corner.
TEST_P(UiDrawGl, ARenderTextureShowsOnARawImageAndAClipMaskCutsItsChildren) {
  constexpr int PreviewLayer = 5;
  Camera* main = Camera::Main(world);
  ASSERT_NE(main, nullptr);
  // The two masks are complements on layer 5, so the cube reaches the preview texture and never
  // the main view.
  main->SetCullingMask(~(1u << PreviewLayer));
  main->GetNode().SetPosition({0, 0, -4});  // would see the cube in the middle of the screen
  std::shared_ptr<RenderTexture> target = RenderTexture::Create(32, 32, "Preview");
  ASSERT_TRUE(target);
  Node* previewNode = world.CreateNode("PreviewCamera");
  previewNode->SetPosition({0, 0, -4});
  auto* preview = previewNode->AddComponent<Camera>();
  preview->SetClearMode(ClearMode::SolidColor);
  preview->SetClearColor({1, 1, 0, 1});
  preview->SetCullingMask(1u << PreviewLayer);
  preview->SetTargetTexture(target);
  EXPECT_EQ(Camera::Main(world), main) << "a camera drawing into a texture is never the main one";
  EXPECT_EQ(preview->TargetSize(), glm::ivec2(32, 32));
  Node* cube = world.CreateNode("Cube");
  cube->SetLayer(PreviewLayer);
  cube->AddComponent<MeshRenderer>(primitives::Box(), Material::Make({1, 0, 0, 1}, Shading::Unlit));

  Node* shown = world.CreateNode("Shown", canvas);
  auto* rect = shown->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {0.5f, 0.5f});
  rect->SetSizeDelta({0, 0});
  shown->AddComponent<RawImage>()->SetRenderTexture(target);

  Node* corner = world.CreateNode("Corner", canvas);
  auto* cornerRect = corner->AddComponent<RectTransform>();
  cornerRect->SetAnchors({0.5f, 0.5f}, {1, 1});
  cornerRect->SetSizeDelta({0, 0});
  corner->AddComponent<ClipMask>();
  Panel("Wide", {0, 0}, {1, 1}, {0, 1, 0, 1})->SetParent(corner, false);
  Node* wide = corner->Child(0);
  auto* wideRect = wide->GetComponent<RectTransform>();
  // Anchors are now fractions of Corner, which spans 0.5 to 1 of the canvas: -1 lands at 0.5 - 0.5
  // = 0 and 1 at 0.5 + 0.5 = 1.
  wideRect->SetAnchors({-1, -1}, {1, 1});  // twice the corner each way: the whole screen

  Frame();
  EXPECT_GT(target->FramesDrawn(), 0u);
  glm::vec4 cubeOnImage = Pixel(0.25f, 0.25f), imageEdge = Pixel(0.02f, 0.02f);
  EXPECT_GT(cubeOnImage.r, 0.9f);
  EXPECT_LT(cubeOnImage.g, 0.1f);
  EXPECT_GT(imageEdge.r, 0.9f);
  EXPECT_GT(imageEdge.g, 0.9f) << "the preview's own clear colour fills the rest of the image";
  // Just off the centre, up and to the left: above the raw image and left of the mask, yet where
  // the cube would appear if the main camera drew it.
  EXPECT_GT(Pixel(0.47f, 0.53f).b, 0.9f) << "the main camera does not see the preview's cube";
  EXPECT_GT(Pixel(0.25f, 0.75f).b, 0.9f) << "the panel is cut off left of the mask";
  EXPECT_GT(Pixel(0.75f, 0.25f).b, 0.9f) << "and below it";
  glm::vec4 inside = Pixel(0.75f, 0.75f);
  EXPECT_GT(inside.g, 0.9f);
  EXPECT_LT(inside.b, 0.1f);
}


}  // namespace
