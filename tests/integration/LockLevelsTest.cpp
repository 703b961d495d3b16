// The shipped levels' lock doors against the lock templates they build: each door's settings
// fit its lock (no more zones than pins, a type for every socket, no longer a code than the
// keypad has keys), and a level with lock doors names its lock runner.
#include "engine/anim/AnimationSystem.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/LocationsSettings.h"
#include "game/locks/BaseLockController.h"
#include "game/locks/LockController.h"
#include "game/locks/LockTriggers.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class LockLevelsTest : public CrowdTest {
 protected:
  LockLevelsTest() { world.GetOrAddSystem<eng::AnimationSystem>(); }

  // Builds the lock `path` and applies `settings` to it; the errors it logged.
  std::string TryLock(const std::string& path, const BaseLockSettings& settings) {
    eng::LogCapture log;
    eng::Node* node = Place(path, {0, 1000, 0});
    if (!node) return "no template " + path;
    node->GetComponent<BaseLockController>()->SetSettings(settings);
    Steps(1);
    std::string errors;
    for (const auto& line : log.Entries())
      if (line.level == eng::LogLevel::Error) errors += line.message + "\n";
    world.DestroyNow(node);
    return errors;
  }
};

TEST_F(LockLevelsTest, EveryLockDoorFitsItsLockAndItsLevelRunsLocks) {
  eng::Ref<LocationsSettings> locations = eng::Resources::Load<LocationsSettings>(LevelsManager::DefaultLocationsSettingsPath);
  ASSERT_TRUE(locations);
  std::vector<LevelInfo*> levels;
  for (auto* list : {&locations->TutorialLocationInfos(), &locations->LocationInfos()})
    for (LocationInfo& location : *list)
      for (LevelInfo& info : location.LocationLevels) levels.push_back(&info);
  bool anyLock = false;
  for (LevelInfo* info : levels) {
    SCOPED_TRACE(info->LevelTemplateAsset);
    eng::Node* built = nullptr;
    {
      eng::LogCapture quiet;  // the level's own set-up chatter is not what this checks
      built = Place(info->LevelTemplateAsset, {0, 0, 0});
    }
    ASSERT_TRUE(built);
    std::vector<LockTriggerBase*> doors;
    built->GetComponentsInChildren(doors, true);
    if (!doors.empty()) {
      anyLock = true;
      LevelBase* levelBase = built->GetComponent<LevelBase>();
      ASSERT_TRUE(levelBase);
      EXPECT_TRUE(levelBase->GetLockController()) << "lock doors but no lock runner";
    }
    for (LockTriggerBase* door : doors) {
      std::string errors;
      if (auto* simple = dynamic_cast<OpenSimpleLockTrigger*>(door))
        errors = TryLock("Locks/SimpleLock.prefab", simple->Settings());
      else if (auto* electro = dynamic_cast<OpenElectroLockTrigger*>(door))
        errors = TryLock("Locks/ElectroLock.prefab", electro->Settings());
      else if (auto* keypad = dynamic_cast<OpenFingerPrintLockTrigger*>(door))
        errors = TryLock("Locks/FingerPrintLock.prefab", keypad->Settings());
      EXPECT_EQ(errors, "") << door->GetNode().Path();
    }
    world.DestroyNow(built);
  }
  EXPECT_TRUE(anyLock);
}

}  // namespace
}  // namespace game::testing
