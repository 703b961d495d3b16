/*
 * Gives one test its own temporary directory, pointing the engine's global resource root and data
 * folder into it and undoing both before the directory is deleted.
 */
#pragma once
// A scene per test with its own save folder and its own resource folder, so counters start
// fresh and level templates can be written by the test.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"

namespace game::testing {

class ScratchFolders {
 public:
  ScratchFolders() {
    _root = std::filesystem::temp_directory_path() /
            ("crowdlock-levels-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(_root / "Resources");
    _previousResources = eng::Resources::Root();
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot((_root / "Resources").string());
    eng::DataFolder::SetOverride(_root / "data");
  }
  ~ScratchFolders() {
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_previousResources);
    eng::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  // Parent folders are made first because ofstream does not create them. The temporary stream
  // closes at the end of its statement, so the text is flushed before a test loads it.
  void Write(const std::string& resourcePath, const std::string& text) {
    std::filesystem::path file = _root / "Resources" / resourcePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path _root;
  std::string _previousResources;
};

class LevelsTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so singletons are reset while the world and folders
  // still exist.
  ~LevelsTest() override { SingletonRegistry::ResetAll(); }

  // Must stay above world: the folders are redirected before the world is built and restored after
  // it is gone.
  ScratchFolders folders;
  eng::TestWorld world;
};

}  // namespace game::testing
