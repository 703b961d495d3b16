#pragma once
// Test helpers: a resource folder pointed at the fixtures or at a scratch folder of files
// written by the test, emptied again afterwards.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"

namespace ctest {

inline std::string FixturesRoot() {
  return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "Resources").string();
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Resources::SetRoot(FixturesRoot()); }
  void TearDown() override {
    eng::Resources::UnloadAll();
    if (!_scratch.empty()) std::filesystem::remove_all(_scratch);
  }
  // Switches the resource folder to a fresh scratch folder.
  void UseScratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _scratch = std::filesystem::temp_directory_path() /
               ("crowdlock_content_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
    std::filesystem::remove_all(_scratch);
    std::filesystem::create_directories(_scratch);
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_scratch.string());
  }
  void Write(const std::string& path, const std::string& text) {
    auto file = _scratch / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::filesystem::path _scratch;
};

}  // namespace ctest
