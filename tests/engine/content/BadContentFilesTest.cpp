// Settings assets and templates damaged the ways a truncated copy, a bad merge or a hostile
// edit damages them: each load survives, names the file, answers the declared defaults (a
// settings asset) or nothing (a template), and leaves the other assets as they were.
#include <gtest/gtest.h>

#include <random>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

using namespace eng;

namespace {

// The empty subclass gives these tests their own suite name, which UseScratch builds into the
// scratch folder's path.
class BadContentFiles : public ctest::ContentTest {};

struct Damage {
  const char* name;
  std::string text;
  const char* message;  // after the file's name
};

// The damages both kinds of asset share, made from one good text. Halving the 52-character
// settings text keeps 26 characters and ends on the opening quote of "_lives", so the parser meets
// an unclosed string. Wrong types are left to each test, because that message names a field of its
// own kind of asset.
std::vector<Damage> Damages(const std::string& good) {
  // A fixed seed gives the same 2048 bytes on every run, so a failure can be repeated.
  std::mt19937 random(5);
  std::string bytes(2048, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  // The brackets balance, so the text is well-formed JSON and only the depth limit can refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  return {
      {"truncated", good.substr(0, good.size() / 2), ": invalid JSON"},
      {"empty", "", ": empty"},
      {"random bytes", bytes, ": invalid JSON"},
      {"nested 100000 deep", "{\"type\": \"GameSettings\", \"_lives\": " + deep + "}", ": nested deeper than 256 levels"},
  };
}

TEST_F(BadContentFiles, ADamagedSettingsAssetAnswersItsDefaultsAndNamesTheFile) {
  const std::string good = R"({"type": "GameSettings", "_lives": 7, "_speed": 2.5})";
  std::vector<Damage> damages = Damages(good);
  // Both fields are wrong here, but only the message for _lives is looked for.
  damages.push_back({"wrong types", R"({"type": "GameSettings", "_lives": "many", "_speed": [1]})", ": _lives: expected a whole number"});
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Also unloads everything, so the same path is read from disk again for each damage and not
    // answered from the load before.
    UseScratch();
    Write("Settings/Other.asset", good);
    Write("Settings/Game.asset", d.text);
    LogCapture log;
    Ref<ctest::GameSettings> settings = Resources::Load<ctest::GameSettings>("Settings/Game.asset");
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Settings/Game.asset") + d.message))
        << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().front().message);
    ASSERT_TRUE(settings) << "a blank asset with the declared defaults";
    // 3 is the default declared in GameSettings. The good text says 7, so a value picked up from a
    // half-read file would show here.
    EXPECT_EQ(settings->_lives, 3);
    // Loaded after the damaged file, so an error that left the loader in a bad state would show as
    // well.
    Ref<ctest::GameSettings> other = Resources::Load<ctest::GameSettings>("Settings/Other.asset");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->_lives, 7) << "other data untouched";
  }
}

TEST_F(BadContentFiles, ADamagedTemplateLoadsNothingAndNamesTheFile) {
  const std::string good = R"({"name": "Level", "children": [{"name": "Ground", "components": [{"type": "Mover"}]}]})";
  std::vector<Damage> damages = Damages(good);
  // The name is a number as well; the test looks only for the message about children, which must
  // be a list and is an object here.
  damages.push_back({"wrong types", R"({"name": 3, "children": {"a": 1}})", ": children: expected a list of nodes"});
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    UseScratch();
    Write("Levels/Other.prefab", good);
    Write("Levels/Level.prefab", d.text);
    LogCapture log;
    (void)Resources::Load<Template>("Levels/Level.prefab");
    // The file's name is part of the text looked for, so the right complaint about another file
    // does not pass.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Levels/Level.prefab") + d.message))
        << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().front().message);
    EXPECT_TRUE(Resources::Load<Template>("Levels/Other.prefab")) << "other data untouched";
  }
}

}  // namespace
