#pragma once
// A small off-screen GL setup for render tests: a hidden window of the asked back end, a
// renderer attached to it, and pixel reads of the last frame. Tests skip (never fail) when
// the machine gives no GL context at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Window.h"
#include "engine/scene/TestWorld.h"

namespace eng::test {

inline const char* ApiLabel(GraphicsApi api) { return api == GraphicsApi::Gles30 ? "GLES" : "GL"; }

class GlTest : public ::testing::TestWithParam<GraphicsApi> {
 protected:
  static constexpr int Width = 90;
  static constexpr int Height = 160;

  void SetUp() override {
    WindowDesc desc;
    desc.width = Width;
    desc.height = Height;
    desc.hidden = true;
    desc.vsync = false;
    desc.api = GetParam();
    window = Window::Create(desc);
    if (!window) GTEST_SKIP() << "no " << ApiLabel(GetParam()) << " context on this machine (see the log above)";
    renderer = world.AddSystem<Renderer>();
    ASSERT_TRUE(renderer->Attach(*window));
    world.SetRenderingEnabled(true);
  }
  void TearDown() override {
    if (renderer) renderer->Detach();
  }

  // A camera at `position` looking at `target`, clearing to `clear`.
  Camera* AddCamera(const glm::vec3& position, const glm::vec3& target, const glm::vec4& clear) {
    Node* node = world.CreateNode("Camera");
    node->SetPosition(position);
    node->LookAt(target);
    auto* camera = node->AddComponent<Camera>();
    camera->SetClearMode(ClearMode::SolidColor);
    camera->SetClearColor(clear);
    return camera;
  }

  void Frame(int frames = 1) {
    world.Step(frames);
    ASSERT_TRUE(renderer->ReadPixels(pixels, size));
  }
  // 0..1 colour of the last frame at (x, y), origin bottom-left.
  glm::vec4 Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  glm::vec4 Center() const { return Pixel(size.x / 2, size.y / 2); }

  TestWorld world;
  std::unique_ptr<Window> window;
  Renderer* renderer = nullptr;
  std::vector<uint8_t> pixels;
  glm::ivec2 size{0};
};

inline std::string ApiName(const ::testing::TestParamInfo<GraphicsApi>& info) { return ApiLabel(info.param); }

}  // namespace eng::test

#define ENG_RENDER_BOTH_APIS(Suite)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Apis, Suite, ::testing::Values(eng::GraphicsApi::Gl33, eng::GraphicsApi::Gles30), \
                           eng::test::ApiName)
