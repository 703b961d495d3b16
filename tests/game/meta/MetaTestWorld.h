#pragma once
// A scene per test with its own save and resource folders and the device clock pinned, for
// the features between the levels. Content is written as the shipped files are (reward
// assets, service templates), so the services load it the way the game does.
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/SaveStore.h"
#include "tests/game/levels/LevelsTestWorld.h"

namespace game::testing {

class MetaTest : public ::testing::Test {
 protected:
  MetaTest() { SetNow("2027-01-02T10:00:00"); }
  ~MetaTest() override {
    SingletonRegistry::ResetAll();
    eng::DeviceClock::ClearOverride();
  }

  static void SetNow(const char* text) { eng::DeviceClock::SetOverride(*eng::DateTime::Parse(text)); }
  static void AdvanceHours(double hours) { eng::DeviceClock::Advance(static_cast<int64_t>(hours * 3600)); }
  // A coin reward asset; its resource path.
  std::string Coins(int amount) {
    std::string path = "Meta/Coins" + std::to_string(amount) + ".asset";
    folders.Write(path, R"({"type": "MainCurrencyRewardSO", "amountToAdd": )" + std::to_string(amount) + "}");
    return path;
  }
  std::string Keys(int amount) {
    std::string path = "Meta/Keys" + std::to_string(amount) + ".asset";
    folders.Write(path, R"({"type": "KeysCurrencyRewardSO", "amountToAdd": )" + std::to_string(amount) + "}");
    return path;
  }
  // A service's template with these fields (a JSON object's inside).
  void Service(const std::string& type, const std::string& fields) {
    folders.Write("Prefabs/" + type + ".prefab",
                  R"({"name": ")" + type + R"(", "components": [{"type": ")" + type + "\", " + fields + "}]}");
  }
  // Drops every service, as a restart of the game does; the save files stay.
  void Restart() {
    world.Step(1);  // balances are written at the end of a frame
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
  }
  static eng::SaveStore& Store() { return eng::SaveStore::Shared(); }

  ScratchFolders folders;
  eng::TestWorld world;
};

}  // namespace game::testing
