// The content check over a folder: clean fixtures pass, each kind of problem is counted.
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/platform/Log.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

using namespace eng;

namespace {
class ContentCheckTest : public ctest::ContentTest {};
}  // namespace

TEST_F(ContentCheckTest, FixturesAreClean) {
  // The check takes the folder that holds Resources, not Resources itself, so this steps up from
  // fixtures/Resources to fixtures.
  std::string assets = std::filesystem::path(ctest::FixturesRoot()).parent_path().string();
  ContentCheckResult result = CheckContent(assets);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.warnings, 0);
  EXPECT_EQ(result.files, 5);  // three templates, one settings asset, one plain JSON file
  // SetUp pointed the root at the fixtures. The check needs roots of its own while it runs, and
  // later loads depend on getting this one back.
  EXPECT_EQ(Resources::Root(), ctest::FixturesRoot()) << "the resource folder is restored";
}

// Six files with one problem each, apart from Good.prefab, which is clean and there to be placed
// by L.prefab. That makes four errors (L, S, Broken, table) and one warning (Typo).
TEST_F(ContentCheckTest, EveryProblemIsReportedAndCounted) {
  UseScratch();
  Write("Resources/Good.prefab", R"({"components": [{"type": "Mover", "_speed": 1}]})");
  // The bad value sits in the override, so the error must name this file and not Good.prefab,
  // where the field lives.
  Write("Resources/Levels/L.prefab", R"({"children": [{"template": "Good.prefab", "overrides": {"Mover._speed": "x"}}]})");
  Write("Resources/Settings/S.asset", R"({"type": "GameSettings", "_lives": true})");
  Write("Resources/Broken.asset", R"({"type": )");
  // The comma before the closing brace is not allowed in JSON. Files under StreamingAssets are
  // only checked for being readable JSON, not against a type.
  Write("StreamingAssets/table.json", R"({"a": 1,})");
  Write("Resources/Typo.prefab", R"({"components": [{"type": "Mover", "_sped": 1}]})");
  LogCapture log;
  ContentCheckResult result = CheckContent(_scratch.string());
  EXPECT_EQ(result.files, 6);
  EXPECT_EQ(result.errors, 4);
  EXPECT_EQ(result.warnings, 1);  // the unknown field
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/L.prefab: children[0].overrides[Mover]._speed: expected a number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/S.asset: _lives: expected a whole number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.asset: invalid JSON"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StreamingAssets/table.json: invalid JSON"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Typo.prefab: components[0](Mover): unknown field \"_sped\""));

  // A folder that does not exist counts as an error, so a mistyped path cannot pass as a clean
  // result.
  EXPECT_EQ(CheckContent((_scratch / "missing").string()).errors, 1);
}

// The same nesting goes through a template, a settings asset and a plain JSON file, since each
// must apply the limit and put its own name in the message.
TEST_F(ContentCheckTest, TooDeepFilesAreRefusedWithTheirFileName) {
  UseScratch();
  // 300 levels are just past the limit of 256, so it is the limit that refuses them and not an
  // exhausted stack.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  Write("Resources/Levels/Deep.prefab", R"({"children": )" + deep + "}");
  Write("Resources/Settings/Deep.asset", R"({"type": "GameSettings", "_lives": )" + deep + "}");
  Write("StreamingAssets/deep.json", deep);
  LogCapture log;
  ContentCheckResult result = CheckContent(_scratch.string());
  // One error for each file: the refusal ends that file and is not repeated for the levels below.
  EXPECT_EQ(result.errors, 3);
  for (const char* file : {"Levels/Deep.prefab", "Settings/Deep.asset", "StreamingAssets/deep.json"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(file) + ": nested deeper than 256 levels")) << file;
  }
}
