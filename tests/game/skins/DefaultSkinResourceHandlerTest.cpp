// The default skin store: ownership, the worn skin, stored progress and the progress skin,
// saved under its keys and read back by the next run.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SaveRecord.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"
#include "engine/content/ContentCheck.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/RandomSkinUnlock.h"
#include "tests/engine/platform/TempFolder.h"

namespace game {
namespace {

// The scratch folder and the six rewards live as long as one test, while the scene and the store
// are replaced on each Run(). A second Run() in the same test therefore acts as a restart of the
// game: the skin pointers stay comparable, but what the new store knows about ownership and
// progress has to come from what was saved.
class SkinStoreTest : public ::testing::Test {
 protected:
  SkinStoreTest() {
    // The clock count in the name keeps test runs from sharing a folder. The override is set
    // before a store exists, so loading and saving both go to the scratch folder.
    _folder = std::filesystem::temp_directory_path() /
              ("crowdlock-skins-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::DataFolder::SetOverride(_folder);
    classic.SetContent("classic", "Classic");
    blue.SetContent("blue", "Blue");
    // The list holds what the skin asks for, as a kind and an amount. The tests below count on
    // these figures: 100 currency for red, 3 ads for gold, 100 percent for star and for comet.
    red.SetContent("red", "Red", {{SkinGetType::MainCurrency, 100}});
    gold.SetContent("gold", "Gold", {{SkinGetType::Ads, 3}});
    star.SetContent("star", "Star", {{SkinGetType::PercentProgress, 100}});
    comet.SetContent("comet", "Comet", {{SkinGetType::PercentProgress, 100}});
  }
  ~SkinStoreTest() override {
    // Released by hand because members are destroyed only after this body has run, by which time
    // the registry reset below would already have taken the store away. The folder goes last, once
    // nothing is left that uses it.
    _watch.Reset();
    world.reset();
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::DataFolder::ClearOverride();
    // With an error code, a folder that cannot be deleted does not throw. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // A run of the game: a fresh scene and a store that loads what the last run saved.
  DefaultSkinResourceHandler& Run() {
    // The old scene goes before the new one is made, and the registry is emptied in between, so
    // Instance() below gives a new store. A store reference from an earlier Run() must not be used
    // after this.
    world.reset();
    SingletonRegistry::ResetAll();
    world = std::make_unique<eng::TestWorld>();
    auto& store = DefaultSkinResourceHandler::Instance();
    // The three lists are the skins owned from the start, the skins the store knows, and the
    // candidates for the progress skin. The order of the first list matters: its first entry is
    // worn on a fresh install.
    store.SetSkins({&classic, &blue}, {&classic, &blue, &red, &gold, &star, &comet}, {&star, &comet});
    events.clear();
    // Listening starts before DummyCall(), so a skin chosen during the first load is recorded. A
    // fresh folder gives exactly one entry, classic, and a folder with saved data gives none.
    _watch = store.OnChangeUsedSkin.Add([this](DefaultSkinReward* skin) { events.push_back(skin ? skin->Id() : "(none)"); });
    store.DummyCall();
    return store;
  }

  std::unique_ptr<eng::TestWorld> world;
  std::vector<std::string> events;
  DefaultSkinReward classic, blue, red, gold, star, comet;

 private:
  std::filesystem::path _folder;
  eng::Subscription _watch;
};

TEST_F(SkinStoreTest, AFreshInstallOwnsTheDefaultsAndWearsTheFirstAndTheNextRunKeepsTheWornSkin) {
  DefaultSkinResourceHandler& store = Run();
  EXPECT_EQ(store.PurchasedSkins(), (std::vector<std::string>{"classic", "blue"}));
  EXPECT_EQ(store.UsedSkin(), "classic");
  EXPECT_TRUE(store.IsUseDefaultSkin());
  EXPECT_EQ(events, std::vector<std::string>{"classic"});
  EXPECT_TRUE(classic.IsDefault());
  EXPECT_FALSE(red.IsDefault());
  EXPECT_EQ(red.CurrentSkinState(), SkinState::Locked);
  EXPECT_EQ(blue.CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(classic.CurrentSkinState(), SkinState::Used);

  red.Collect();
  red.Collect();  // owned already: nothing changes
  red.Use();
  red.Use();  // worn already: no second event
  EXPECT_EQ(store.PurchasedSkins(), (std::vector<std::string>{"classic", "blue", "red"}));
  EXPECT_EQ(events, (std::vector<std::string>{"classic", "red"}));
  // Saving waits for the end of the frame, so without this step the keys read below would not yet
  // hold red.
  world->Step(1);  // saved at the end of the frame
  auto& saves = eng::SaveStore::Shared();
  EXPECT_EQ(saves.Load("default_used_skins_key", std::string()), "red");
  // The two defaults plus red make three, although red was collected twice.
  EXPECT_EQ(saves.Load("default_purchased_skins_key", std::vector<std::string>{}).size(), 3u);

  DefaultSkinResourceHandler& again = Run();
  EXPECT_EQ(again.UsedSkin(), "red");
  // Only the id was saved. The new store finds the reward again among the skins given to SetSkins,
  // which is why the pointer equals the fixture's own red.
  EXPECT_EQ(again.UsedSkinReward(), &red);
  EXPECT_FALSE(again.IsUseDefaultSkin());
  EXPECT_TRUE(events.empty()) << "a run with saved data raises nothing at start";
  EXPECT_EQ(again.PurchasedSkins().size(), 3u);
}

TEST_F(SkinStoreTest, ProgressAddsUpPerKindAndGrantsOnlyWhenAsked) {
  DefaultSkinResourceHandler& store = Run();
  // Two of the three ads gold asks for, so the progress is kept and nothing is granted.
  for (int i = 0; i < 2; ++i) gold.Collect({"gold", {SkinGetType::Ads, 1}}, true);
  // Days is not among gold's requirements, yet its 4 is stored under its own kind and leaves the 2
  // ads as they were.
  store.AddResource({"gold", {SkinGetType::Days, 4}});
  EXPECT_EQ(gold.GetSkinProgressInfo(SkinGetType::Ads).Value, 2);
  EXPECT_EQ(gold.GetSkinProgressInfo(SkinGetType::Days).Value, 4);
  EXPECT_EQ(gold.CurrentSkinState(), SkinState::Locked);
  store.AddResource({"gold", {SkinGetType::Ads, 1}});  // complete, but adding never grants
  EXPECT_TRUE(gold.IsProgressCompleted(SkinGetType::Ads));
  EXPECT_EQ(gold.CurrentSkinState(), SkinState::Locked);
  // The ads already stood at 3 of 3 before this call, so it is collecting that unlocks gold, not
  // reaching the amount.
  gold.Collect({"gold", {SkinGetType::Ads, 1}}, true);
  EXPECT_EQ(gold.CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(gold.GetSkinProgressInfo(SkinGetType::Ads).Value, 0) << "granting drops the progress";

  world->Step(1);
  DefaultSkinResourceHandler& again = Run();
  EXPECT_TRUE(again.HasSkin("gold"));
}

TEST_F(SkinStoreTest, TheProgressSkinMovesOnToAnotherUnownedOne) {
  DefaultSkinResourceHandler& store = Run();
  DefaultSkinReward* first = store.GetProgressSkin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(store.GetProgressSkin(), first);  // stays until refreshed
  // Star and comet are the only candidates and both are unowned, so each refresh has to switch to
  // the other. Several rounds catch a choice that only sometimes repeats the previous skin.
  for (int i = 0; i < 4; ++i) {
    DefaultSkinReward* previous = store.GetProgressSkin();
    EXPECT_NE(store.RefreshProgressSkin(), previous);
  }
  // Granting the progress skin while it holds progress chooses the other one.
  DefaultSkinReward* current = store.GetProgressSkin();
  // 40 of the 100 percent leaves the skin unowned but with progress stored. The plain Collect() on
  // the next line then grants it whatever its progress.
  current->Collect({current->Id(), {SkinGetType::PercentProgress, 40}}, false);
  current->Collect();
  // Which of the two comes up is not assumed, so the expected one is worked out from the current
  // one.
  DefaultSkinReward* other = current == &star ? &comet : &star;
  EXPECT_EQ(store.LastProgressRewardId(), other->Id());
  // With one unowned progress skin it stays; with none there is none.
  EXPECT_EQ(store.RefreshProgressSkin(), other);
  other->Collect();
  // Both candidates are owned now. Null is a regular answer here, and callers have to be ready for
  // it.
  EXPECT_EQ(store.RefreshProgressSkin(), nullptr);
  EXPECT_EQ(store.LastProgressRewardId(), "");
  EXPECT_EQ(store.GetProgressSkin(), nullptr);
}

TEST_F(SkinStoreTest, ASkinWithoutRequirementsIsNotForSaleAndAZeroPercentSkinIsNeverAProgressSkin) {
  DefaultSkinReward bare, free;
  bare.SetContent("bare", "Bare");
  free.SetContent("free", "Free", {{SkinGetType::PercentProgress, 0}});
  // Read as "not obtainable", not as a price of nothing.
  EXPECT_EQ(bare.GetInfo(), (SkinProgressInfo{SkinGetType::None, 0}));
  // Asking for a kind the skin does not list answers MainCurrency with 0, unlike GetInfo() above,
  // which answers None. The kind in this answer therefore does not show that the skin has a price.
  EXPECT_EQ(bare.GetSkinInfo(SkinGetType::Ads), (SkinProgressInfo{SkinGetType::MainCurrency, 0}));

  DefaultSkinResourceHandler& store = Run();
  // This replaces the lists of a store that has already loaded. Star is the only candidate with a
  // percentage above zero, so it has to come back on all five refreshes while free is passed over
  // with a logged error.
  store.SetSkins({&classic}, {&classic, &free, &star}, {&free, &star});
  eng::LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.RefreshProgressSkin(), &star);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Skin 'free' has no percent requirement above zero"));
  store.SetSkins({&classic}, {&classic, &free}, {&free});
  EXPECT_EQ(store.RefreshProgressSkin(), nullptr);
  EXPECT_EQ(store.GetProgressSkin(), nullptr);
  EXPECT_EQ(free.ProgressFraction(SkinGetType::PercentProgress), 0.0f) << "no division by the zero";
  // 60 of the 100 percent star asks for gives 0.6.
  star.Collect({"star", {SkinGetType::PercentProgress, 60}}, false);
  EXPECT_FLOAT_EQ(star.ProgressFraction(SkinGetType::PercentProgress), 0.6f);
}

TEST_F(SkinStoreTest, TheRandomUnlockPriceGrowsPerUseAcrossRunsAndNothingIsPaidWithNothingLeft) {
  SpendMainCurrencySettings price;
  // The price starts at 100 and rises by 50 with each successful use: 100, then 150, then 200.
  price.SetValues(100, 50);
  auto unlocker = [&] {
    RandomSkinUnlock unlock;
    unlock.SetSpendSettings(&price);
    return unlock;
  };
  DefaultSkinResourceHandler& store = Run();
  // Red and gold are the only unowned skins in this list. The first unlock takes one, the second
  // takes the other, and the third attempt finds nothing.
  store.SetSkins({&classic}, {&classic, &red, &gold});
  MainMoneyHandler::Instance().AddResource(260);
  RandomSkinUnlock unlock = unlocker();
  ASSERT_TRUE(unlock.CanUnlock());
  EXPECT_EQ(price.Text(), "100");
  // Gathers the answers of all four attempts over both runs: paid, too little money, paid, nothing
  // left.
  std::vector<bool> answers;
  unlock.TryUnlock({}, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 160);
  ASSERT_NE(store.UsedSkinReward(), nullptr);
  EXPECT_NE(store.UsedSkin(), "classic") << "the skin opened is worn";
  EXPECT_EQ(unlock.OpenedByButtonCount(), 1);
  unlock.Refresh();
  EXPECT_EQ(price.Text(), "150");

  world->Step(1);
  DefaultSkinResourceHandler& next = Run();  // the second run's store: the first one is gone
  next.SetSkins({&classic}, {&classic, &red, &gold});
  RandomSkinUnlock again = unlocker();
  again.Refresh();
  EXPECT_EQ(price.Text(), "150") << "the count is kept across runs";
  // Takes away whatever balance there is and adds 149, which is one short of the price of 150.
  MainMoneyHandler::Instance().AddResource(-MainMoneyHandler::Instance().Balance() + 149);
  EXPECT_FALSE(again.CanUnlock());
  again.TryUnlock({}, [&](bool ok) { answers.push_back(ok); });  // refused: too little money
  // This unlocker is new and has only been refused, so its count of 1 can only come from the first
  // run.
  EXPECT_EQ(again.OpenedByButtonCount(), 1) << "a refused payment does not count";
  // The balance is now exactly 150, which is enough, and the payment leaves 0.
  MainMoneyHandler::Instance().AddResource(1);
  again.TryUnlock({}, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 0);
  EXPECT_TRUE(next.NotPurchasedSkins().empty());
  again.Refresh();
  EXPECT_EQ(price.Text(), "200");

  // Every skin owned: the offer is refused before any money is taken.
  MainMoneyHandler::Instance().AddResource(500);
  EXPECT_FALSE(again.CanUnlock());
  int unlocks = 0;
  again.TryUnlock([&] { ++unlocks; }, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 500);
  EXPECT_EQ(unlocks, 0);
  EXPECT_EQ(again.OpenedByButtonCount(), 2);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false}));
}

// The content check refuses what would break a skin at run time.
TEST(SkinContentCheckTest, AZeroProgressRequirementAndTooManyBonesAreErrors) {
  eng::testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Resources" / "Skins");
  std::string bones;
  // The loop runs up to and including MaxBones, which gives MaxBones + 1 names, one over the
  // limit. Only the first name goes without a leading comma, so the text stays a valid JSON list.
  for (int i = 0; i <= eng::SkinnedMeshRenderer::MaxBones; ++i) bones += (i ? ", \"B" : "\"B") + std::to_string(i) + "\"";
  auto write = [&](const char* name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is complete before the content check reads it.
    std::ofstream(folder.Path() / "Resources" / "Skins" / name) << text;
  };
  write("Zero.asset", R"({"type": "DefaultSkinReward", "_skin": {"SkinId": "zero"},
      "_skinGetInfos": [{"Type": "PercentProgress", "Value": 0}]})");
  write("Bones.asset", R"({"type": "DefaultSkinReward", "_skin": {"SkinId": "bones"},
      "_skinGetInfos": [{"Type": "MainCurrency", "Value": 10}],
      "_skinInfo": {"SkinElements": [{"Type": "FullBody", "Bones": [)" + bones + "]}]}}");
  // A sound asset beside the two broken ones. The total of 2 errors below shows that it adds none.
  write("Fine.asset", R"({"type": "DefaultSkinReward", "_skin": {"SkinId": "fine"},
      "_skinGetInfos": [{"Type": "Ads", "Value": 2}]})");
  eng::LogCapture log;
  eng::ContentCheckResult result = eng::CheckContent(folder.Path().string());
  EXPECT_EQ(result.errors, 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "a PercentProgress requirement must be above zero"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "lists " + std::to_string(eng::SkinnedMeshRenderer::MaxBones + 1) + " bones"));
}

TEST(SkinStoreContentTest, TheShippedStoreWearsItsDefaultSkin) {
  auto folder = std::filesystem::temp_directory_path() / "crowdlock-skins-shipped";
  // The folder name is fixed, so a save left behind by an earlier run is deleted first. Otherwise
  // that save could decide which skin is worn.
  std::filesystem::remove_all(folder);
  eng::DataFolder::SetOverride(folder);
  {
    eng::TestWorld world;
    eng::LogCapture log;
    auto& store = DefaultSkinResourceHandler::Instance();
    store.DummyCall();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    ASSERT_FALSE(store.DefaultSkins().empty());
    ASSERT_NE(store.UsedSkinReward(), nullptr);
    EXPECT_EQ(store.UsedSkinReward(), store.DefaultSkins().front().Get());
    EXPECT_TRUE(store.UsedSkinReward()->IsDefault());
    // The singletons go while the scene still exists. The scene goes at the closing brace, and
    // only then are the resources unloaded.
    SingletonRegistry::ResetAll();
  }
  eng::Resources::UnloadAll();
  eng::DataFolder::ClearOverride();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
