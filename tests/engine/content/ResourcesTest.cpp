// The resource folder: settings assets, blanks for missing ones, background loads, unloading
// and path checks.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

using namespace eng;
using ctest::GameSettings;

namespace {
// Adds nothing to ContentTest; it gives these tests a suite name of their own.
class ResourcesTest : public ctest::ContentTest {};

// Pumps the main thread until the predicate holds (a few seconds at most).
template <class Pred>
bool PumpUntil(Pred pred) {
  // 500 rounds of 5 ms give about 2.5 seconds. The predicate is tested before each pump, so one
  // that already holds returns at once without pumping.
  for (int i = 0; i < 500 && !pred(); ++i) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more because the last pump may have made it true; false here means that the time
  // ran out.
  return pred();
}
}  // namespace

TEST_F(ResourcesTest, SettingsAssetLoadsItsTypeAndFields) {
  LogCapture log;
  Ref<GameSettings> s = Resources::Load<GameSettings>("Settings/Game.asset");
  ASSERT_TRUE(s);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The code default is 3, so 5 shows that the value came from the asset.
  EXPECT_EQ(s->_lives, 5);
  EXPECT_FLOAT_EQ(s->_speed, 6.0f);
  EXPECT_EQ(s->_tint, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  ASSERT_EQ(s->_rewards.size(), 2u);
  EXPECT_NE(dynamic_cast<ctest::SkinReward*>(s->_rewards[1].get()), nullptr);
  EXPECT_EQ(s->Name(), "Game");
  EXPECT_EQ(s->ResourcePath(), "Settings/Game.asset");
  EXPECT_EQ(s->loadedCalls, 1);
  // One loaded copy, with or without the extension.
  EXPECT_EQ(Resources::Load<GameSettings>("Settings/Game").Get(), s.Get());
  // The "./" step is dropped before the lookup, so this spelling finds the same loaded copy. The
  // untyped Load shares that copy with the typed one.
  EXPECT_EQ(Resources::Load("Settings/./Game.asset").Get(), s.Get());
}

// A missing settings asset still gives a usable object with its code defaults, so callers can read
// settings without a null check, while the error goes to the log.
TEST_F(ResourcesTest, MissingSettingsAssetGivesBlankWithDefaults) {
  {
    LogCapture log;
    Ref<GameSettings> s = Resources::Load<GameSettings>("Settings/Absent.asset", "Game settings are missing!");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_lives, 3);
    // A blank gets its loaded call as well, just like an asset read from a file.
    EXPECT_EQ(s->loadedCalls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Game settings are missing!"));
    // Kept under its path: the same blank again, without a second message.
    log.Clear();
    // The log was cleared just before, so the zero below covers this second load alone.
    EXPECT_EQ(Resources::Load<GameSettings>("Settings/Absent.asset", "Game settings are missing!").Get(), s.Get());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  {
    LogCapture log;
    // With no message passed in, the logged text names the asked type and the path as the caller
    // wrote it, here without an extension.
    Ref<GameSettings> s = Resources::Load<GameSettings>("Settings/Other");
    ASSERT_TRUE(s);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: no GameSettings asset at \"Settings/Other\"; using its defaults"));
  }
  {
    // Found, but a template: still a blank of the asked type.
    LogCapture log;
    Ref<GameSettings> s = Resources::Load<GameSettings>("Characters/Guard.prefab");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->_lives, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is another kind of asset, not a GameSettings"));
  }
  {
    // Templates have no blank: an empty Ref.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("Characters/Nobody.prefab"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Characters/Nobody.prefab"));
  }
}

// An error inside a settings asset is reported under the file's name and the field's path, and the
// caller still gets an object.
TEST_F(ResourcesTest, SettingsAssetErrorsNameTheFile) {
  UseScratch();
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"_lives": 1})", "Bad.asset: a settings asset is an object with a \"type\""},
      {R"({"type": "Nope"})", "Bad.asset: type: unknown settings asset type \"Nope\""},
      {R"({"type": "GameSettings", "_lives": "many"})", "Bad.asset: _lives: expected a whole number, got a string"},
      {R"({"type": "GameSettings", "_rewards": [{"type": "CoinReward"}, {"type": "Mover"}]})",
       "Bad.asset: _rewards[1]: unknown record type \"Mover\""},
      {R"({"type": "GameSettings", "_fallback": "Nope.asset"})", "Bad.asset: _fallback: missing asset \"Nope.asset\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The cases all reuse the path "Bad.asset". Without this the copy kept from the previous case
    // would be returned and the newly written file would not be read.
    Resources::UnloadAll();
    Write("Bad.asset", c.json);
    LogCapture log;
    Ref<GameSettings> s = Resources::Load<GameSettings>("Bad.asset");
    EXPECT_TRUE(s);  // a loaded or a blank one: the game goes on
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message))
        << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().back().message);
  }
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheMainThread) {
  MainThread::Pump();
  std::thread::id main = std::this_thread::get_id();
  bool done = false, missingDone = false;
  std::thread::id ranOn;
  Ref<Template> loaded;
  // The callbacks write to the locals above by reference, so both must have run before the test
  // ends; the wait below therefore asks for both flags.
  Resources::LoadAsync<Template>("Characters/Guard.prefab", [&](Ref<Template> t) {
    ranOn = std::this_thread::get_id();
    loaded = t;
    done = true;
  });
  // A failed load still calls back, with an empty Ref, so a caller that waits for the answer is
  // not left hanging.
  Resources::LoadAsync("Nowhere/Nothing.prefab", [&](Ref<Asset> a) {
    EXPECT_FALSE(a);
    missingDone = true;
  });
  // Nothing is delivered until the main thread pumps.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The pause gave the background work time to finish, so this checks that delivery waits for the
  // pump and not merely that the load is slow.
  EXPECT_FALSE(done);
  ASSERT_TRUE(PumpUntil([&] { return done && missingDone; }));
  EXPECT_EQ(ranOn, main);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->NodeCount(), 3u);
  EXPECT_EQ(Resources::Load<Template>("Characters/Guard.prefab").Get(), loaded.Get());

  // Already loaded: still delivered through the pump, the same copy.
  Ref<Template> again;
  Resources::LoadAsync<Template>("Characters/Guard", [&](Ref<Template> t) { again = t; });
  // The callback does not run inside LoadAsync even when the asset is at hand, so code after the
  // call runs first in both cases.
  EXPECT_FALSE(again);
  ASSERT_TRUE(PumpUntil([&] { return bool(again); }));
  EXPECT_EQ(again.Get(), loaded.Get());
}

TEST_F(ResourcesTest, UnloadUnusedReleasesWhatNoRefHolds) {
  UseScratch();
  Write("A.asset", R"({"type": "GameSettings", "_lives": 1})");
  Write("B.asset", R"({"type": "GameSettings", "_fallback": "C.asset"})");
  Write("C.asset", R"({"type": "GameSettings"})");
  Ref<GameSettings> a = Resources::Load<GameSettings>("A.asset");
  // The returned Ref is a temporary that is gone at the end of this statement, which leaves B with
  // no holder.
  Resources::Load<GameSettings>("B.asset");  // not held; holds C
  ASSERT_TRUE(Resources::IsLoaded("C.asset"));
  EXPECT_EQ(Resources::UnloadUnused(), 2);  // B, then C which only B held
  EXPECT_TRUE(a);
  EXPECT_TRUE(Resources::IsLoaded("A.asset"));
  EXPECT_FALSE(Resources::IsLoaded("B.asset"));
  EXPECT_FALSE(Resources::IsLoaded("C.asset"));

  Ref<GameSettings> copy = a;
  a.Reset();
  // Ref counts its holders: resetting one of two copies keeps the asset, and only after the second
  // reset can it be released.
  EXPECT_EQ(Resources::UnloadUnused(), 0) << "a copied Ref still holds it";
  copy.Reset();
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_EQ(Resources::LoadedCount(), 0u);

  // Unload releases at once, held or not; a later load reads the file again.
  Ref<GameSettings> held = Resources::Load<GameSettings>("A.asset");
  Resources::Unload(held.Get());
  EXPECT_FALSE(held);
  // After the unload the Ref reads as empty but remembers that it once pointed at something, which
  // tells a lost asset from a Ref that was never set.
  EXPECT_TRUE(held.WasSet());
  EXPECT_FALSE(Resources::IsLoaded("A.asset"));
  // The 1 comes from the file; a blank would have 3.
  EXPECT_EQ(Resources::Load<GameSettings>("A")->_lives, 1);
}

TEST_F(ResourcesTest, PathsOutsideTheResourceFolderAreRefused) {
  // The third path shows why steps must be followed in order: "Settings/.." is back at the
  // resource folder, and the next ".." leaves it. The empty path and "./" name no asset at all.
  const char* paths[] = {"../secrets.asset", "/etc/passwd", "Settings/../../x.asset", "C:\\x.asset", "", "./"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(Resources::Load(path));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    bool done = false;
    Resources::LoadAsync(path, [&](Ref<Asset> a) {
      EXPECT_FALSE(a);
      done = true;
    });
    // The callback holds a reference to this round's flag, so it has to run before the round ends.
    EXPECT_TRUE(PumpUntil([&] { return done; }));
  }
}
