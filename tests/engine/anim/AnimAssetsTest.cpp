/*
 * Writes a small clip and controller to a temporary folder, points Resources at it and plays the
 * result on a real Animator. It covers loading by path, the report for a missing clip, and what an
 * animator does once its assets are unloaded.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Clip and controller files in a resource folder of their own.
struct AnimAssetsFixture : ::testing::Test {
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("anim_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Anim");
    Write("Anim/Idle.anim", R"({"loop": true, "length": 1,
        "curves": [{"path": "Head", "property": "localScale.y", "curve": [[0, 1], [1, 3]]}]})");
    Write("Anim/Guard.controller", R"({"states": [{"name": "Idle", "clip": "Anim/Idle.anim"},
                                                  {"name": "Broken", "clip": "Anim/Missing.anim"}]})");
    // Resources' root is shared by the whole process, so TearDown has to put the old one back for
    // later tests.
    previousRoot = Resources::Root();
    Resources::SetRoot(folder.string());
  }
  void TearDown() override {
    Resources::UnloadAll();
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(folder);
  }
  void Write(const char* path, const char* text) { std::ofstream(folder / path) << text; }

  std::filesystem::path folder;
  std::string previousRoot;
};

TEST_F(AnimAssetsFixture, ControllerAndItsClipsLoadThroughTheResourceFolder) {
  LogCapture log;
  Ref<AnimatorController> controller = Resources::Load<AnimatorController>("Anim/Guard.controller");
  // The missing clip of the second state costs only an error; the controller itself still loads.
  ASSERT_TRUE(controller);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Anim/Guard.controller.states[1].clip: clip 'Anim/Missing.anim' could not be loaded"));
  ASSERT_TRUE(controller->States()[0].clip);
  EXPECT_EQ(controller->States()[0].slot, "Idle");

  TestWorld world;
  Node* guard = world.CreateNode("Guard");
  Node* head = world.CreateNode("Head", guard);
  guard->AddComponent<Animator>()->SetController(controller);
  world.Step(1, 0.5f / 2);
  world.Step(1, 0.25f);
  // Two steps of 0.25 s reach 0.5 s, halfway between the keys 1 and 3, hence 2.
  EXPECT_FLOAT_EQ(head->LocalScale().y, 2.0f);
  // Unloading the controller stops the animator where it is; nothing dangles.
  Resources::UnloadAll();
  // Still playing, the clip would reach 1.25 s, wrap to 0.25 s and move the head.
  world.Step(3, 0.25f);
  EXPECT_FLOAT_EQ(head->LocalScale().y, 2.0f);
}

}  // namespace
}  // namespace eng
