/*
 * Checks how the game's shared objects are created, found again and replaced: services that live
 * as components on a node, plain singletons, and settings loaded as assets. A service can come
 * from a scene node with its type name, from a template in the resource folder or from a newly
 * made node. Settings come from a file in the resource folder, or keep the defaults in the code if
 * there is none. Instances and loaded resources are state shared between tests, so the tests that
 * build their own TestWorld reset the registry at the end, and those reading shipped files also
 * unload the resources.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "game/core/CurvesStorage.h"
#include "game/core/GameContainer.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStateManager.h"
#include "game/core/ScriptableSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonComponent.h"
#include "game/core/StatisticsManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

// Counts its Initialize calls, so a test can tell a new instance from a kept one and notice a
// second initialisation.
struct ProbeService : SingletonComponent<ProbeService> {
  int initializeCount = 0;
  void Initialize() override {
    SingletonComponent::Initialize();
    ++initializeCount;
  }
};

struct PlainProbe : Singleton<PlainProbe> {
  int initializeCount = 0;
  void Initialize() override { ++initializeCount; }
};

struct ProbeSettings : ScriptableSingleton<ProbeSettings> {
  // Differs from the 9 and 4 that tests write to files, so the value shows whether it came from a
  // file or from the code.
  float speed = 6.0f;
  void Describe(eng::Fields& f) override { f("speed", speed); }
};

// Registration lets the loader build these types from the "type" names in the JSON that the tests
// write.
ENG_COMPONENT(ProbeService);
ENG_ASSET(ProbeSettings);

using SingletonTest = testing::CoreTest;

// A resource folder of its own for one test; the shipped one comes back afterwards.
class ScratchResources {
 public:
  // The old root has to be noted before it is replaced. Loaded assets are dropped, so that nothing
  // read from the shipped folder can answer a load made under the new root.
  ScratchResources() {
    _root = std::filesystem::temp_directory_path() /
            ("crowdlock-singletons-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(_root);
    _previous = eng::Resources::Root();
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_root.string());
  }
  // Releases what was loaded from the scratch folder before the old root comes back, so none of it
  // can be taken for shipped content, and then deletes the folder.
  ~ScratchResources() {
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(_previous);
    std::filesystem::remove_all(_root);
  }
  // Makes the parent folders first, since ofstream does not create them. The stream is a
  // temporary, so the text is flushed and the file closed when the statement ends and a test can
  // load it at once. Writing to the same path again replaces the old text, which the reload test
  // relies on.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((_root / path).parent_path());
    std::ofstream(_root / path) << text;
  }

 private:
  std::filesystem::path _root;
  std::string _previous;
};

// The tests below use the type name as node name and file name, so it must come without its
// namespace, even the unnamed one around ProbeService.
TEST_F(SingletonTest, TypeNameIsThePlainName) {
  EXPECT_EQ(TypeNameOf<ProbeService>(), "ProbeService");
  EXPECT_EQ(TypeNameOf<GameStateManager>(), "GameStateManager");
  EXPECT_EQ(ProbeSettings::ScriptableName, "ProbeSettings");
}

TEST_F(SingletonTest, ServiceWithoutSceneNodeOrTemplateGetsNewPersistentNode) {
  ProbeService& service = ProbeService::Instance();
  EXPECT_EQ(&ProbeService::Instance(), &service);
  EXPECT_EQ(service.initializeCount, 1);
  EXPECT_EQ(service.GetNode().Name(), "ProbeService");
  EXPECT_TRUE(service.GetNode().Persistent());

  // The persistent node has to carry the service through the reload: the same object, and no
  // second Initialize.
  world.Reload();
  world.Step(1);
  EXPECT_EQ(&ProbeService::Instance(), &service);
  EXPECT_EQ(service.initializeCount, 1);
}

TEST_F(SingletonTest, ServiceFoundInSceneUnderItsTypeName) {
  // A parent is used to show that the search is not limited to root nodes. The service found this
  // way is also initialised once and made persistent.
  auto* parent = world.CreateNode("Services");
  auto* node = world.CreateNode("ProbeService", parent);
  auto* placed = node->AddComponent<ProbeService>();

  ProbeService& service = ProbeService::Instance();
  EXPECT_EQ(&service, placed);
  EXPECT_EQ(service.initializeCount, 1);
  EXPECT_TRUE(node->Persistent());
}

// A matching name alone is not enough: the node is not given the missing component, and the
// service ends up on another node.
TEST_F(SingletonTest, NodeWithTheNameButNoComponentIsReportedAndLeftAlone) {
  eng::LogCapture log;
  auto* impostor = world.CreateNode("ProbeService");
  ProbeService& service = ProbeService::Instance();
  EXPECT_NE(&service.GetNode(), impostor);
  EXPECT_EQ(impostor->ComponentCount(), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no such component"));
}

TEST_F(SingletonTest, ServiceTemplateIsClonedFromTheResourceFolder) {
  ScratchResources resources;
  resources.Write("Prefabs/ProbeService.prefab",
                  R"({"name": "ProbeService", "components": [{"type": "ProbeService"}]})");
  eng::LogCapture log;
  ProbeService& service = ProbeService::Instance();
  // The "(Clone)" suffix is the proof that the template was used, as a service without one sits on
  // a node named just "ProbeService".
  EXPECT_EQ(service.GetNode().Name(), "ProbeService(Clone)");
  EXPECT_TRUE(service.GetNode().Persistent());
  EXPECT_EQ(service.initializeCount, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// A template that lacks the component is still cloned. The component is then added to the clone,
// and the error names the template so that its file can be mended.
TEST_F(SingletonTest, ServiceTemplateWithoutTheComponentGetsAFreshOne) {
  ScratchResources resources;
  resources.Write("Prefabs/ProbeService.prefab", R"({"name": "ProbeService"})");
  eng::LogCapture log;
  ProbeService& service = ProbeService::Instance();
  EXPECT_EQ(service.GetNode().Name(), "ProbeService(Clone)");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Template 'Prefabs/ProbeService' has no ProbeService component"));
}

TEST_F(SingletonTest, TemplateIsInstantiatedFromThePrefabsFolder) {
  std::string askedPath;
  // Takes the place of the usual template loading, so no file is needed and the path asked for can
  // be recorded. That path comes without the file extension.
  SingletonRegistry::SetTemplateSpawner([&](eng::Scene& scene, std::string_view path) -> eng::Node* {
    askedPath = std::string(path);
    auto* node = scene.CreateNode("ProbeService(Clone)");
    node->AddComponent<ProbeService>();
    return node;
  });
  ProbeService& service = ProbeService::Instance();
  // The hook holds a reference to the local askedPath, so it has to be removed before this test
  // ends and another one asks for a service.
  SingletonRegistry::SetTemplateSpawner(nullptr);

  EXPECT_EQ(askedPath, "Prefabs/ProbeService");
  EXPECT_EQ(service.GetNode().Name(), "ProbeService(Clone)");
  EXPECT_EQ(service.initializeCount, 1);
}

// The service lives on a node of world a and goes away with it. HasInstance must report that
// instead of keeping a dangling pointer, and the next access makes a new service in world b.
TEST(SingletonSceneTest, ComponentServiceIsRemadeForANewScene) {
  {
    eng::TestWorld a;
    ProbeService::Instance();
    EXPECT_TRUE(ProbeService::HasInstance());
  }
  EXPECT_FALSE(ProbeService::HasInstance());
  eng::TestWorld b;
  ProbeService& fresh = ProbeService::Instance();
  EXPECT_EQ(&fresh.GetScene(), &b);
  EXPECT_EQ(fresh.initializeCount, 1);
  // World b is still alive at this point, as it is destroyed only when the test returns.
  SingletonRegistry::ResetAll();
}

// A plain singleton sits on no node, yet its life is bound to the scene in the same way.
TEST(SingletonSceneTest, PlainSingletonIsRemadeForANewScene) {
  PlainProbe* first;
  {
    eng::TestWorld a;
    first = &PlainProbe::Instance();
    EXPECT_EQ(first->initializeCount, 1);
    EXPECT_EQ(&PlainProbe::Instance(), first);
  }
  EXPECT_FALSE(PlainProbe::HasInstance());
  eng::TestWorld b;
  // The count is checked and not the address, because a new object may be given the address of the
  // old one.
  EXPECT_EQ(PlainProbe::Instance().initializeCount, 1);
  SingletonRegistry::ResetAll();
}

TEST_F(SingletonTest, MissingSettingsAssetIsReportedAndBlankDefaultsUsed) {
  eng::LogCapture log;
  ProbeSettings& settings = ProbeSettings::Instance();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can't find resource of ProbeSettings"));
  EXPECT_FLOAT_EQ(settings.speed, 6.0f);
  EXPECT_EQ(&ProbeSettings::Instance(), &settings);
  // Still 1 after the second access: the blank object is kept, so the missing file is neither
  // looked up nor reported anew.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(SingletonTest, SettingsAssetComesFromTheResourceFolderRoot) {
  ScratchResources resources;
  resources.Write("ProbeSettings.asset", R"({"type": "ProbeSettings", "speed": 9})");
  eng::LogCapture log;
  ProbeSettings& settings = ProbeSettings::Instance();
  EXPECT_FLOAT_EQ(settings.speed, 9.0f);
  EXPECT_EQ(settings.ResourcePath(), "ProbeSettings.asset");
  EXPECT_EQ(&ProbeSettings::Instance(), &settings);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(SingletonTest, SettingsAssetIsReloadedAfterTheResourceFolderReleasedIt) {
  ScratchResources resources;
  resources.Write("ProbeSettings.asset", R"({"type": "ProbeSettings", "speed": 9})");
  EXPECT_FLOAT_EQ(ProbeSettings::Instance().speed, 9.0f);
  // Ends the life of the asset behind the singleton, so the next Instance call has to notice and
  // read the file again. A kept copy would still answer 9 instead of 4. No reference to the first
  // object is held across this line.
  eng::Resources::UnloadAll();
  resources.Write("ProbeSettings.asset", R"({"type": "ProbeSettings", "speed": 4})");
  EXPECT_FLOAT_EQ(ProbeSettings::Instance().speed, 4.0f);
}

TEST_F(SingletonTest, ShippedSettingsTypesAreContentAssets) {
  ScratchResources resources;
  resources.Write("Settings/Texts.asset", R"({"type": "TextsSettings", "PlayerDefaultName": "Runner"})");
  eng::LogCapture log;
  eng::Ref<TextsSettings> texts = eng::Resources::Load<TextsSettings>("Settings/Texts.asset");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->PlayerDefaultName, "Runner");
  EXPECT_EQ(texts->Play, "Play");  // absent fields keep their defaults
  // A missing file still gives a usable object with the defaults from the code; the single error
  // counted at the end belongs to it.
  eng::Ref<GameSettings> blank = eng::Resources::Load<GameSettings>("Settings/Missing.asset");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->MainCurrencyPerFinishedCharacter, GameSettings().MainCurrencyPerFinishedCharacter);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(SingletonTest, GameStateManagerWithoutTemplateIsTheGamesOwn) {
  // The instance asked for through the base type must really be the derived LocalGameStateManager,
  // which Local() then finds as well.
  EXPECT_NE(dynamic_cast<LocalGameStateManager*>(&GameStateManager::Instance()), nullptr);
  EXPECT_NE(LocalGameStateManager::Local(), nullptr);
}

// The scene container of the shipped game takes its texts from the shipped settings file,
// which names every text (so no reader falls back to a code default by a misspelt key), and
// the player's default name comes from there.
TEST(TextsSettingsTest, DefaultsAsShipped) {
  eng::TestWorld world;
  const std::string path = "Settings/TextsSettings.asset";
  std::ifstream file(std::filesystem::path(eng::Resources::Root()) / path);
  ASSERT_TRUE(file) << path;
  // Parsed here apart from the settings loader, so that the loaded texts can be held against the
  // raw content of the file.
  nlohmann::json shipped = nlohmann::json::parse(file);

  eng::LogCapture log;
  const TextsSettings& texts = GameContainer::Instance().GetTextsSettings();
  EXPECT_EQ(texts.ResourcePath(), path);
  // Pairs each JSON key with a pointer to its member, so one loop compares them all. A text added
  // to the shipped file needs a row here, or the size check after the loop fails.
  const std::pair<const char*, const std::string TextsSettings::*> fields[] = {
      {"PlayerDefaultName", &TextsSettings::PlayerDefaultName},
      {"LevelFormat", &TextsSettings::LevelFormat},
      {"BonusLevel", &TextsSettings::BonusLevel},
      {"BonusLevelFormat", &TextsSettings::BonusLevelFormat},
      {"DayFormat", &TextsSettings::DayFormat},
      {"CurrencyReward", &TextsSettings::CurrencyReward},
      {"CurrencyAdditionalReward", &TextsSettings::CurrencyAdditionalReward},
      {"UnlockRandomFormat", &TextsSettings::UnlockRandomFormat},
      {"GetMoneyForAd", &TextsSettings::GetMoneyForAd},
      {"ChestRoomInfo", &TextsSettings::ChestRoomInfo},
      {"Unlocked", &TextsSettings::Unlocked},
      {"Use", &TextsSettings::Use},
      {"Used", &TextsSettings::Used},
      {"Play", &TextsSettings::Play},
  };
  for (const auto& [name, member] : fields) {
    SCOPED_TRACE(name);
    // The key is looked for before it is read, because operator[] on a non-const JSON object
    // inserts a missing key, which would also change the size checked below.
    ASSERT_TRUE(shipped.contains(name) && shipped[name].is_string());
    EXPECT_EQ(texts.*member, shipped[name].get<std::string>());
  }
  // The table has 14 rows, so the file must hold exactly 15 keys.
  EXPECT_EQ(shipped.size(), std::size(fields) + 1);  // and "type"
  EXPECT_EQ(texts.GetMoneyForAd, "Get money\n{0}");  // the line break survives loading
  EXPECT_EQ(StatisticsManager::DefaultPlayerName(), texts.PlayerDefaultName);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  // The singletons go first and the resources after them, so no instance outlasts an asset it
  // refers to.
  SingletonRegistry::ResetAll();
  eng::Resources::UnloadAll();
}

// The shipped shared curves load as their settings asset and PingPong goes and comes back.
TEST(CurvesStorageTest, TheShippedPingPongGoesUpAndBack) {
  eng::TestWorld world;
  eng::LogCapture log;
  // This refers into the settings object, so it must not be used after the reset at the end of the
  // test.
  const eng::Curve& pingPong = CurvesStorage::Instance().PingPong;
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_NEAR(pingPong.Evaluate(0.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(pingPong.Evaluate(0.5f), 1.0f, 1e-4f);
  EXPECT_NEAR(pingPong.Evaluate(1.0f), 0.0f, 1e-4f);
  // The points 0.25 and 0.75 lie equally far from the peak at 0.5, so equal values mean that the
  // way back mirrors the way up. The bounds that follow rule out a curve that jumps straight
  // between 0 and 1.
  EXPECT_NEAR(pingPong.Evaluate(0.25f), pingPong.Evaluate(0.75f), 1e-4f);
  EXPECT_GT(pingPong.Evaluate(0.25f), 0.0f);
  EXPECT_LT(pingPong.Evaluate(0.25f), 1.0f);
  SingletonRegistry::ResetAll();
  eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace game
