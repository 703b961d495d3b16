/*
 * Checks the way from a GUID to a loaded asset: GuidTable derives GUIDs from paths and builds a
 * text table of them, GuidMapper reads that table from the streaming assets, and AssetLink finds
 * its path there and loads through eng::Resources. The resource root, the streaming path and the
 * mapper's table are shared by the whole process, so the fixture points them at a temporary folder
 * and resets them afterwards. Tests whose links must resolve supply a table before the first
 * lookup; others leave it out or damage it. Background answers and delayed releases need
 * world.Step to come through.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/content/Resources.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetLink.h"
#include "game/core/GameSettings.h"
#include "game/core/GuidMapper.h"
#include "game/core/GuidTable.h"
#include "game/core/PathUtils.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(PathUtilsTest, RemovePathExtension) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // The cut is at the last dot, so "a.b.c" keeps "a.b". Where no extension is found the result is
  // empty, not the unchanged input, so a caller can't use it as a fallback name.
  const Case cases[] = {
      {"Game/Resources/Levels/Level_3.prefab", "Game/Resources/Levels/Level_3"},
      {"a.b.c", "a.b"},
      {"noDot", ""},
      {".hidden", ""},   // the only dot is the first character
      {"name.", ""},     // a dot in last place is not an extension
      {"x", ""},
      {"", ""},
      {"ab.c", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathUtils::RemovePathExtension(c.input), c.expected) << c.input;
}

TEST(GuidTableTest, GuidsAreStableHexFromThePath) {
  std::string guid = GuidTable::GuidForPath("Resources/Levels/Level_3.prefab");
  EXPECT_EQ(guid.size(), 32u);
  EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(guid, GuidTable::GuidForPath("Resources/Levels/Level_3.prefab"));
  EXPECT_NE(guid, GuidTable::GuidForPath("Resources/Levels/Level_4.prefab"));
}

// An assets folder of its own, used as the resource folder and the streaming assets.
class AssetLinks : public testing::CoreTest {
 protected:
  // The old root is read before the body replaces it, since the destructor has to give it back.
  AssetLinks() : _oldRoot(eng::Resources::Root()) {
    fs::create_directories(assets.Path() / "Resources/Levels");
    fs::create_directories(assets.Path() / "Resources/Settings");
    fs::create_directories(assets.Path() / "Other");
    eng::testing::WriteText(assets.Path() / "Resources/Levels/Level_3.prefab", R"({"name": "Level_3", "children": [{"name": "Ground"}]})");
    eng::testing::WriteText(assets.Path() / "Resources/Settings/Game.asset",
                            R"({"type": "GameSettings", "MainCurrencyPerFinishedCharacter": 4})");
    eng::testing::WriteText(assets.Path() / "Other/Outside.prefab", R"({"name": "Outside"})");
    // Resource paths start below Resources ("Levels/Level_3.prefab"), while GUIDs and table lines
    // use paths from the assets folder ("Resources/Levels/Level_3.prefab").
    eng::Resources::SetRoot((assets.Path() / "Resources").string());
    eng::Device::SetStreamingAssetsPath(assets.Path() / "StreamingAssets");
    // Drops a table kept from an earlier test, so the first lookup reads the one in this folder.
    GuidMapper::Reset();
  }
  ~AssetLinks() override {
    // Later tests may use the same relative paths under another root, so nothing loaded from this
    // folder may stay behind.
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_oldRoot);
    eng::Device::SetStreamingAssetsPath({});
    GuidMapper::Reset();
  }

  // Writes the table the build would write.
  void WriteTable() {
    auto table = GuidTable::Build(assets.Path());
    // A failed ASSERT leaves just this helper; the calling test goes on without a table.
    ASSERT_TRUE(table.errors.empty());
    // The constructor doesn't make this folder, which is what lets a test run with no table by not
    // calling WriteTable.
    fs::create_directories(assets.Path() / "StreamingAssets");
    eng::testing::WriteText(assets.Path() / "StreamingAssets/guids", table.text);
  }
  // The path must be spelled as in the table, with "Resources/" and the extension, because another
  // spelling gives another GUID. No table is needed to make the GUID itself.
  static AssetLink LinkTo(const std::string& projectPath) { return AssetLink(GuidTable::GuidForPath(projectPath)); }

  eng::testing::TempFolder assets;

 private:
  std::string _oldRoot;
};

TEST_F(AssetLinks, TheBuiltTableListsEveryAssetButTheStreamingOnes) {
  WriteTable();
  eng::testing::WriteText(assets.Path() / ".hidden", "x");
  auto table = GuidTable::Build(assets.Path());
  // The three are Level_3.prefab, Game.asset and Outside.prefab.
  EXPECT_EQ(table.assetCount, 3u);  // not the table itself, not hidden files
  // A table line is the 32-digit GUID with the path right behind it, no separator between them.
  EXPECT_NE(table.text.find(GuidTable::GuidForPath("Other/Outside.prefab") + "Other/Outside.prefab\n"), std::string::npos);
  EXPECT_EQ(table.text.find("StreamingAssets"), std::string::npos);
}

TEST_F(AssetLinks, TheBuilderReportsLinksToAssetsThatAreGone) {
  // Content files may carry comments, as the game reads them; their links are checked too.
  for (const char* text : {R"({"type": "GameSettings", "x": [{"AssetGuid": "0123456789abcdef0123456789abcdef"}]})",
                           "// an author's note\n"
                           R"({"type": "GameSettings", "x": [{"AssetGuid": "0123456789abcdef0123456789abcdef"}]})"}) {
    SCOPED_TRACE(text);
    // Both rounds write the same file, so each build sees one dead link and must report exactly
    // one error.
    eng::testing::WriteText(assets.Path() / "Resources/Settings/Links.asset", text);
    auto table = GuidTable::Build(assets.Path());
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_NE(table.errors[0].find("Resources/Settings/Links.asset: AssetGuid \"0123456789abcdef0123456789abcdef\""),
              std::string::npos);
  }
}

TEST_F(AssetLinks, ATemplateLinkGivesItsNamePathAndType) {
  WriteTable();
  AssetLink link = LinkTo("Resources/Levels/Level_3.prefab");
  EXPECT_EQ(link.FullPath(), "Resources/Levels/Level_3.prefab");
  EXPECT_EQ(link.Name(), "Level_3");
  EXPECT_EQ(link.ResourcePath(), "Levels/Level_3");
  EXPECT_EQ(link.AssetType(), AssetLinkType::Template);
  EXPECT_TRUE(link.IsResource());
  // Asking for name, path and type must not load anything, so this check has to stand before
  // GetInstance.
  EXPECT_FALSE(link.IsLoaded());

  eng::Node* copy = link.GetInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(link.IsLoaded());
  EXPECT_NE(copy->FindChild("Ground"), nullptr);
}

TEST_F(AssetLinks, TableLinesMayFollowAnyPathWithAResourcesFolder) {
  // Parsed directly, without a file. The line ends in a carriage return and a blank line follows;
  // the folders before "Resources/" must not show up in the resource path.
  GuidMapper::ParseText("0123456789abcdef0123456789abcdefGame/Resources/Levels/Level_3.prefab\r\n\n");
  AssetLink link("0123456789abcdef0123456789abcdef");
  EXPECT_EQ(link.Name(), "Level_3");
  EXPECT_EQ(link.ResourcePath(), "Levels/Level_3");
}

TEST_F(AssetLinks, LinksOutsideTheResourceFolderOrTheTableLoadNothing) {
  WriteTable();
  struct Case {
    AssetLink link;
    const char* name;
  };
  // In turn: a listed asset outside Resources, which still has a name; a well-formed GUID the
  // table lacks; and no GUID at all.
  Case cases[] = {{LinkTo("Other/Outside.prefab"), "Outside"}, {AssetLink("ffffffffffffffffffffffffffffffff"), ""}, {AssetLink(""), ""}};
  for (auto& c : cases) {
    EXPECT_EQ(c.link.Name(), c.name);
    EXPECT_FALSE(c.link.IsResource());
    EXPECT_EQ(c.link.GetAsset(), nullptr);
    EXPECT_EQ(c.link.GetInstance(), nullptr);
    bool answered = false;
    c.link.GetAssetAsync([&](eng::Asset* asset) {
      answered = true;
      EXPECT_EQ(asset, nullptr);
    });
    EXPECT_TRUE(answered);  // at once: there is nothing to wait for
  }
}

TEST_F(AssetLinks, AMissingTableIsReportedOnceAndLinksStayEmpty) {
  eng::LogCapture log;
  // No table was written here. The capture is already open, so the error of the first lookup is
  // counted, and the second link must not add another.
  AssetLink a = LinkTo("Resources/Levels/Level_3.prefab");
  AssetLink b = LinkTo("Resources/Settings/Game.asset");
  EXPECT_EQ(a.FullPath(), "");
  EXPECT_EQ(b.GetAsset(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GuidMapper.Error can't find file : " +
                                                     (assets.Path() / "StreamingAssets/guids").string()));
}

TEST_F(AssetLinks, ADamagedTableIsNamedInOneMessageWithoutItsBytesAndItsGoodLinesServe) {
  fs::create_directories(assets.Path() / "StreamingAssets");
  const fs::path file = assets.Path() / "StreamingAssets/guids";
  const std::string level = GuidTable::GuidForPath("Resources/Levels/Level_3.prefab") + "Resources/Levels/Level_3.prefab";
  const std::string game = GuidTable::GuidForPath("Resources/Settings/Game.asset") + "Resources/Settings/Game.asset";
  // Control bytes and a byte outside ASCII around a readable word, which the log checks below can
  // search for. It is 12 bytes long, so even doubled it is shorter than a 32-digit GUID.
  const std::string garbage = "\x01\xff\x1b[31mEVIL\x7f";
  struct Case {
    const char* name;
    std::string text;
    const char* skipped;   // the warning after the table's name; empty: none
    bool levelLinkServes;  // the Level_3 line still resolves
  };
  const Case cases[] = {
      {"truncated in a GUID", level + "\n" + game.substr(0, 20), "skipped 1 line that is not", true},
      {"garbage lines", level + "\n" + garbage + "\n" + std::string(40, 'g') + "\n",
       "skipped 2 lines that are not a GUID followed by a path, the first at line 2", true},
      {"a control byte in a path", level.substr(0, 40) + "\x1b" + level.substr(40), "the first at line 1", false},
      {"empty", "", "", false},
      {"random bytes", garbage + garbage, "skipped 1 line", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the mapper would go on answering from the previous case's table.
    GuidMapper::Reset();
    eng::testing::WriteText(file, c.text);
    eng::LogCapture log;
    // This lookup makes the mapper read the file, so the log checks have to follow it.
    EXPECT_EQ(LinkTo("Resources/Levels/Level_3.prefab").FullPath().empty(), !c.levelLinkServes);
    const std::string table = "GuidMapper: the table '" + file.string() + "'";
    bool warned = false;
    for (const auto& entry : log.Entries()) {
      // rfind from position 0 tests that the message starts with this text.
      warned = warned || (entry.level == eng::LogLevel::Warning && entry.message.rfind(table + ": skipped", 0) == 0 &&
                          entry.message.find(c.skipped) != std::string::npos);
    }
    // With an empty expectation the search above matches any skip warning, so the "empty" case
    // fails if one appears at all.
    EXPECT_EQ(warned, *c.skipped != '\0');
    // Level_3 is the one line that can be good in these tables: when it doesn't resolve, no asset
    // is left and the error must come as well.
    EXPECT_EQ(log.Contains(eng::LogLevel::Error, table + " names no asset"), !c.levelLinkServes);
    for (const auto& entry : log.Entries()) {
      EXPECT_EQ(entry.message.find("EVIL"), std::string::npos) << "raw table bytes are not echoed";
      EXPECT_EQ(entry.message.find('\x1b'), std::string::npos);
    }
  }
}

TEST_F(AssetLinks, ASettingsAssetLoadsAndUnloadsAtOnce) {
  WriteTable();
  AssetLink link = LinkTo("Resources/Settings/Game.asset");
  EXPECT_EQ(link.AssetType(), AssetLinkType::Any);
  // GetAsset returns the base type; the cast shows that the "type" in the file chose the class.
  auto* settings = dynamic_cast<GameSettings*>(link.GetAsset());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->MainCurrencyPerFinishedCharacter, 4);
  EXPECT_TRUE(eng::Resources::IsLoaded("Settings/Game.asset"));
  link.Unload();
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_FALSE(eng::Resources::IsLoaded("Settings/Game.asset"));
}

TEST_F(AssetLinks, ATemplateIsReleasedOnTheNextFrame) {
  WriteTable();
  AssetLink link = LinkTo("Resources/Levels/Level_3.prefab");
  link.Load();
  ASSERT_TRUE(link.IsLoaded());
  link.Unload();
  // The link lets go at once, but Resources keeps the template until frames have run, so both
  // checks must come before the step.
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_TRUE(eng::Resources::IsLoaded("Levels/Level_3.prefab"));
  world.Step(2);
  EXPECT_FALSE(eng::Resources::IsLoaded("Levels/Level_3.prefab"));
}

TEST_F(AssetLinks, BackgroundLoadAnswersOnTheMainThreadAndSurvivesAGoneLink) {
  WriteTable();
  AssetLink link = LinkTo("Resources/Levels/Level_3.prefab");
  eng::Node* copy = nullptr;
  bool answered = false;
  link.GetInstanceAsync([&](eng::Node* made) {
    answered = true;
    copy = made;
  });
  auto gone = std::make_unique<AssetLink>(LinkTo("Resources/Settings/Game.asset"));
  bool goneAnswered = false;
  gone->GetAssetAsync([&](eng::Asset* asset) {
    goneAnswered = true;
    EXPECT_EQ(asset, nullptr);  // the link that asked is gone
  });
  // Destroyed before any frame runs, so the answer finds its link gone. The callback must still be
  // called, with null, although the asset exists.
  gone.reset();
  // The load runs on a worker; its answer arrives with a frame once it is done.
  for (int i = 0; i < 500 && !(answered && goneAnswered); ++i) {
    // The sleep gives the worker time and the step delivers its answer. 500 rounds of at least 2
    // ms allow a second or more before the test gives up instead of hanging.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step(1);
  }
  EXPECT_TRUE(answered && goneAnswered);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(link.IsLoaded());
  EXPECT_NE(copy->FindChild("Ground"), nullptr);
}

}  // namespace
}  // namespace game
