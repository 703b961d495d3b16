#include <memory>

#include "engine/platform/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStateManager.h"
#include "game/core/ScriptableSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonComponent.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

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
  float speed = 6.0f;
};

using SingletonTest = testing::CoreTest;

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

  world.Reload();
  world.Step(1);
  EXPECT_EQ(&ProbeService::Instance(), &service);
  EXPECT_EQ(service.initializeCount, 1);
}

TEST_F(SingletonTest, ServiceFoundInSceneUnderItsTypeName) {
  auto* parent = world.CreateNode("Services");
  auto* node = world.CreateNode("ProbeService", parent);
  auto* placed = node->AddComponent<ProbeService>();

  ProbeService& service = ProbeService::Instance();
  EXPECT_EQ(&service, placed);
  EXPECT_EQ(service.initializeCount, 1);
  EXPECT_TRUE(node->Persistent());
}

TEST_F(SingletonTest, NodeWithTheNameButNoComponentIsReportedAndLeftAlone) {
  eng::LogCapture log;
  auto* impostor = world.CreateNode("ProbeService");
  ProbeService& service = ProbeService::Instance();
  EXPECT_NE(&service.GetNode(), impostor);
  EXPECT_EQ(impostor->ComponentCount(), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no such component"));
}

TEST_F(SingletonTest, TemplateIsInstantiatedFromThePrefabsFolder) {
  std::string askedPath;
  SingletonRegistry::SetTemplateSpawner([&](eng::Scene& scene, std::string_view path) -> eng::Node* {
    askedPath = std::string(path);
    auto* node = scene.CreateNode("ProbeService(Clone)");
    node->AddComponent<ProbeService>();
    return node;
  });
  ProbeService& service = ProbeService::Instance();
  SingletonRegistry::SetTemplateSpawner(nullptr);

  EXPECT_EQ(askedPath, "Prefabs/ProbeService");
  EXPECT_EQ(service.GetNode().Name(), "ProbeService(Clone)");
  EXPECT_EQ(service.initializeCount, 1);
}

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
  SingletonRegistry::ResetAll();
}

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
  EXPECT_EQ(PlainProbe::Instance().initializeCount, 1);
  SingletonRegistry::ResetAll();
}

TEST_F(SingletonTest, MissingSettingsAssetIsReportedAndBlankDefaultsUsed) {
  eng::LogCapture log;
  ProbeSettings& settings = ProbeSettings::Instance();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Can't find resource of ProbeSettings"));
  EXPECT_FLOAT_EQ(settings.speed, 6.0f);
  EXPECT_EQ(&ProbeSettings::Instance(), &settings);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(SingletonTest, SettingsAssetComesFromTheLoader) {
  std::string askedName;
  SingletonRegistry::SetAssetLoader([&](std::string_view name) -> std::shared_ptr<eng::Object> {
    askedName = std::string(name);
    auto asset = std::make_shared<ProbeSettings>();
    asset->speed = 9.0f;
    return asset;
  });
  eng::LogCapture log;
  EXPECT_FLOAT_EQ(ProbeSettings::Instance().speed, 9.0f);
  SingletonRegistry::SetAssetLoader(nullptr);
  EXPECT_EQ(askedName, "ProbeSettings");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(SingletonTest, GameStateManagerWithoutTemplateIsTheGamesOwn) {
  EXPECT_NE(dynamic_cast<LocalGameStateManager*>(&GameStateManager::Instance()), nullptr);
  EXPECT_NE(LocalGameStateManager::Local(), nullptr);
}

TEST(TextsSettingsTest, DefaultsAsShipped) {
  TextsSettings texts;
  EXPECT_EQ(texts.PlayerDefaultName, "Player");
  EXPECT_EQ(texts.LevelFormat, "关卡 {0}");
  EXPECT_EQ(texts.GetMoneyForAd, "Get money\n{0}");
  EXPECT_EQ(texts.Play, "Play");
}

}  // namespace
}  // namespace game
